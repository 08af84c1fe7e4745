/*
 * Opens encrypted database files through Connection and, beside it, through bare sqlite3 handles,
 * so that the keys the connection layer uses are checked against the engine itself. Apart from the
 * wiping test, the tests start from a TemporaryDatabase and change its options, chiefly the
 * password or the path, before opening. The key tests rest on state that outlives a connection:
 * keys kept by derived_keys serve later opens until forget() empties the store. The copy tests
 * compare files by their first 16 bytes and by a listing read through a connection.
 */
#include <db/connection.h>
#include <db/derived_keys.h>
#include <db/fresh_copy.h>
#include <db/recordset.h>
#include <db/rekey.h>
#include <db/secrets.h>
#include <dovra/build_config.h>
#include <support/temporary_database.h>

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dovra;
using namespace dovra::db;

namespace {

class TemplateDatabase : public testing::TestWithParam<const char*> {};

TEST_P(TemplateDatabase, IsEncryptedAndOpensWithTheDefaultPassword) {
    test::TemporaryDatabase database(QString::fromLatin1(GetParam()));

    QFile file(database.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with this text and a zero byte, so any other start shows that
    // even the header is encrypted.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    Connection wrong;
    ConnectionOptions options = database.options();
    options.password = QStringLiteral("WRONGPAS-SWORD");
    // The refusal has to come from open() itself: the engine accepts any key when it is set, and
    // only reading a page shows that it is wrong.
    EXPECT_EQ(wrong.open(options).number(), errors::kAuthentication);

    Connection connection;
    database.open(connection);
    Recordset parameters;
    ASSERT_TRUE(parameters.open(connection, QStringLiteral("SELECT * FROM ACCPAR")).ok());
    // The values below come from the current row, so any other count ends the test here.
    ASSERT_EQ(parameters.recordCount(), 1);
    EXPECT_EQ(parameters.value(QStringLiteral("PARCVBD")).toString(), QStringLiteral("1.00"));
    EXPECT_EQ(parameters.value(QStringLiteral("PARCLEC")).toString(), QStringLiteral("A"));
    EXPECT_EQ(parameters.value(QStringLiteral("PARCNOM")).toString(), QStringLiteral("Dovra"));
    EXPECT_EQ(parameters.value(QStringLiteral("PARNALC")).toInt(), 2800);
    EXPECT_EQ(parameters.value(QStringLiteral("PARNMIN")).toInt(), 1500);
}

// Both templates run through the same checks, so a change to the ACCPAR row of one has to be made
// in the other too.
INSTANTIATE_TEST_SUITE_P(Templates, TemplateDatabase, testing::Values("Inicio.dat", "Prueba.dat"));

TEST(DatabaseFile, MissingFileIsReportedNotCreated) {
    test::TemporaryDatabase database;
    ConnectionOptions options = database.options();
    options.path = database.folder() + QStringLiteral("/Otra.dat");
    Connection connection;
    EXPECT_FALSE(connection.open(options).ok());
    // The folder exists, so an engine allowed to create files could make this one; an open that
    // failed but left a file behind is caught here.
    EXPECT_FALSE(QFile::exists(options.path));
}

// The engine's handle of a file, opened and not keyed yet.
struct EngineFile {
    explicit EngineFile(const QString& path) {
        // The create flag lets a path without a file still give a usable handle, which the
        // new-file check below needs.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
    }
    // sqlite3_close does nothing on a null handle, so a failed open needs no test here.
    ~EngineFile() { sqlite3_close(db); }
    // Whether the engine reads the file keyed with key (its key text or a password).
    int readWith(const QByteArray& key) {
        // Setting a key reads nothing from the file, so its result says little; the query forces
        // the first page to be decrypted and gives SQLITE_OK or, under a wrong key, SQLITE_NOTADB.
        sqlite3_key_v2(db, "main", key.constData(), int(key.size()));
        return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3* db = nullptr;
};

TEST(DerivedKeys, AreTheKeysTheEngineDerivesFromThePassword) {
    const test::TemporaryDatabase database(QStringLiteral("Prueba.dat"));
    const QByteArray password = database.options().password.ask().toUtf8();
    // The temporary EngineFile lives until the end of the full statement, so the handle stays open
    // during keyFor and is closed right after it.
    const derived_keys::RawKey right = derived_keys::keyFor(EngineFile(database.path()).db, password);
    ASSERT_TRUE(right.text.startsWith("x'")) << "the engine linked derives its keys as known here";
    EXPECT_EQ(EngineFile(database.path()).readWith(right.text), SQLITE_OK);

    // A wrong password still yields a well-formed key, as derivation cannot tell; only reading the
    // file shows the difference.
    const derived_keys::RawKey wrong = derived_keys::keyFor(EngineFile(database.path()).db, password + "x");
    EXPECT_NE(wrong.entry, right.entry);
    EXPECT_EQ(EngineFile(database.path()).readWith(wrong.text), SQLITE_NOTADB);

    const test::TemporaryDatabase other;
    EXPECT_NE(derived_keys::keyFor(EngineFile(other.path()).db, password).text, right.text)
        << "each file has its salt";
    EXPECT_TRUE(
        derived_keys::keyFor(EngineFile(database.folder() + QStringLiteral("/Nueva.dat")).db, password)
            .text.isEmpty())
        << "a new file has no salt yet";
}

// The keys kept for earlier connections never open a file under another password.
TEST(DerivedKeys, KeptKeysFollowThePassword) {
    const test::TemporaryDatabase database;
    ConnectionOptions options = database.options();
    const QString original = options.password.ask();
    const QString changed = QStringLiteral("OTRA-CLAVE");
    // Each call opens a connection of its own and drops it on return, so only the kept keys can
    // carry over from one call to the next. Success gives 0.
    const auto openWith = [&](const QString& password) {
        Connection connection;
        options.password = password;
        return connection.open(options).number();
    };

    // The first open leaves a key behind. The wrong password must neither be served that key nor
    // spoil it for the third open.
    EXPECT_EQ(openWith(original), 0);
    EXPECT_EQ(openWith(original + QStringLiteral("x")), errors::kAuthentication);
    EXPECT_EQ(openWith(original), 0);
    {
        // The scope closes this connection before the opens below try the old and the new
        // password.
        Connection connection;
        options.password = original;
        ASSERT_TRUE(connection.open(options).ok());
        ASSERT_TRUE(changePassword(connection, changed).ok());
    }
    EXPECT_EQ(openWith(original), errors::kAuthentication) << "the key kept for the old password is refused";
    // Opened twice, so that the second open meets whatever the first one kept.
    EXPECT_EQ(openWith(changed), 0);
    EXPECT_EQ(openWith(changed), 0);
}

// A kept key handed to a connection is shared with the store: wiping the connection's copy must leave the
// kept one whole, or the next connection's raw key would fail and raw keys would be given up.
TEST(DerivedKeys, KeptKeysStayWholeWhenTheCopiesHandedOutAreWiped) {
    const test::TemporaryDatabase database;
    // The first round derives the key and the later ones can be handed the kept one, so a store
    // damaged by an earlier connection's wipe would be met here.
    for (int i = 0; i < 3; ++i) {
        Connection connection;
        database.open(connection);
    }
    const QByteArray password = database.options().password.ask().toUtf8();
    const derived_keys::RawKey kept = derived_keys::keyFor(EngineFile(database.path()).db, password);
    ASSERT_TRUE(kept.text.startsWith("x'"));
    EXPECT_EQ(EngineFile(database.path()).readWith(kept.text), SQLITE_OK);

    // The count covers the whole process, keys from other tests included, so the store is emptied
    // before one open is expected to add exactly one.
    derived_keys::forget();
    EXPECT_EQ(derived_keys::keptCount(), 0U);
    Connection again;
    database.open(again);
    EXPECT_EQ(derived_keys::keptCount(), 1U) << "derived anew after the keys were wiped";
}

TEST(Secrets, WipingACopyThatSharesItsBytesLeavesTheOtherWhole) {
    QByteArray kept("x'00112233'");
    // Copying a QByteArray only shares its buffer, so a wipe that overwrote the bytes in place
    // here would clear kept as well.
    QByteArray copy = kept;
    wipe(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(kept, QByteArray("x'00112233'"));
    // With the copy gone, kept is the buffer's sole owner: the other case wipe has to handle.
    wipe(kept);
    EXPECT_TRUE(kept.isEmpty());
}

// Connections ask the password's holder each time they open; none keeps a copy of it.
TEST(PasswordHolder, ACompanionAsksTheHolderAgainAndAGivenPasswordIsNotKept) {
    const test::TemporaryDatabase database;
    QString held = QString::fromLatin1(build::kDefaultDatabasePassword);
    ConnectionOptions options = database.options();
    // The holder reads held by reference, so assigning to held changes the next answer; held is
    // declared first and so outlives the options and the connection.
    options.password = PasswordSource::Holder([&held] { return held; });
    Connection owner;
    ASSERT_TRUE(owner.open(options).ok());
    Status status;
    held = QStringLiteral("otra contraseña");
    EXPECT_EQ(owner.companion(status), nullptr);
    EXPECT_EQ(status.number(), errors::kAuthentication) << "the holder was asked, not a copy kept";
    held = QString::fromLatin1(build::kDefaultDatabasePassword);
    EXPECT_NE(owner.companion(status), nullptr) << status.description().toStdString();

    // A password given as plain text serves this open only. The companion then has nobody to ask,
    // which is reported as kUnspecified and not as a wrong password.
    options.password = QString::fromLatin1(build::kDefaultDatabasePassword);
    Connection given;
    ASSERT_TRUE(given.open(options).ok());
    EXPECT_EQ(given.companion(status), nullptr);
    EXPECT_EQ(status.number(), errors::kUnspecified);
}

// The encrypted file carries its salt in the first 16 bytes, unencrypted, so it can be compared
// without a key.
QByteArray fileSalt(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.read(16);
}

// What a database holds, to compare a copy with its original: every object's definition and every
// table's row count.
QStringList contents(const QString& path, const QString& password) {
    // The password is passed separately because a copy may have another one than its original.
    ConnectionOptions options = test::databaseOptions(path);
    options.password = password;
    Connection connection;
    const Status opened = connection.open(options);
    EXPECT_TRUE(opened.ok()) << opened.description().toStdString();
    QStringList lines;
    Recordset objects;
    EXPECT_TRUE(objects
                    .open(connection, QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                                     "ORDER BY type, name"))
                    .ok());
    // A default Status counts as ok, so the first row is read before any move; a failed move ends
    // the loop as the end of the rows does.
    for (Status moved; moved.ok() && !objects.eof(); moved = objects.moveNext()) {
        const QString name = objects.value(1).toString();
        // A table gives two lines, its definition and then its count, such as "ACCPAR: 1"; other
        // objects give one. Automatic indexes have no sql, so their line ends after the name.
        lines << objects.value(0).toString() + u' ' + name + u' ' + objects.value(2).toString();
        if (objects.value(0).toString() == QLatin1String("table")) {
            Recordset count;
            EXPECT_TRUE(count.open(connection, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(name)).ok());
            lines << name + QStringLiteral(": ") + count.value(0).toString();
        }
    }
    return lines;
}

class FreshCopy : public testing::TestWithParam<const char*> {};

TEST_P(FreshCopy, HasASaltOfItsOwnAndEverythingItsOriginalHolds) {
    const test::TemporaryDatabase database(QStringLiteral("Prueba.dat"));
    const QString password = QString::fromUtf8(GetParam());
    const QString first = database.folder() + QStringLiteral("/Primera.dat");
    const QString second = database.folder() + QStringLiteral("/Segunda.dat");
    // Two copies of one original under one password can differ in their first bytes only if each
    // gets a new salt.
    for (const QString& copy : {first, second}) {
        const Status written = writeFreshCopy(database.options(), copy, password);
        ASSERT_TRUE(written.ok()) << written.description().toStdString();
    }
    EXPECT_NE(fileSalt(first), fileSalt(second));
    EXPECT_NE(fileSalt(first), fileSalt(database.path()));

    const QStringList original = contents(database.path(), database.options().password.ask());
    // contents() notes a failure and carries on, so two short lists could match; the minimum size
    // rules that out.
    EXPECT_GT(original.size(), 100);
    EXPECT_EQ(contents(first, password), original);
    EXPECT_EQ(contents(second, password), original);
    Connection wrong;
    ConnectionOptions options = test::databaseOptions(first);
    options.password = password + QStringLiteral("x");
    EXPECT_EQ(wrong.open(options).number(), errors::kAuthentication);
}

// One run keeps the default password, the other changes it to one with spaces and a non-ASCII
// letter, which is why the parameter is read as UTF-8.
INSTANTIATE_TEST_SUITE_P(Passwords, FreshCopy,
                         testing::Values(build::kDefaultDatabasePassword, "otra contraseña, más larga"));

TEST(FreshCopy, RefusesAnExistingCopyAndAMissingOriginal) {
    const test::TemporaryDatabase database;
    const QString other = database.folder() + QStringLiteral("/Otra.dat");
    ASSERT_TRUE(QFile::copy(database.path(), other));
    // The refused call must leave the existing file alone; a database written over it would bring
    // another salt.
    const QByteArray before = fileSalt(other);
    EXPECT_FALSE(writeFreshCopy(database.options(), other, database.options().password).ok());
    EXPECT_EQ(fileSalt(other), before);

    const QString missing = database.folder() + QStringLiteral("/NoExiste.dat");
    const QString copy = database.folder() + QStringLiteral("/Copia.dat");
    EXPECT_FALSE(writeFreshCopy(test::databaseOptions(missing), copy, database.options().password).ok());
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(copy));
}

} // namespace
