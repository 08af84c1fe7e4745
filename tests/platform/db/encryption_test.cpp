#include <db/connection.h>
#include <db/derived_keys.h>
#include <db/recordset.h>
#include <db/rekey.h>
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
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    Connection wrong;
    ConnectionOptions options = database.options();
    options.password = QStringLiteral("WRONGPAS-SWORD");
    EXPECT_EQ(wrong.open(options).number(), errors::kAuthentication);

    Connection connection;
    database.open(connection);
    Recordset parameters;
    ASSERT_TRUE(parameters.open(connection, QStringLiteral("SELECT * FROM ACCPAR")).ok());
    ASSERT_EQ(parameters.recordCount(), 1);
    EXPECT_EQ(parameters.value(QStringLiteral("PARCVBD")).toString(), QStringLiteral("1.00"));
    EXPECT_EQ(parameters.value(QStringLiteral("PARCLEC")).toString(), QStringLiteral("A"));
    EXPECT_EQ(parameters.value(QStringLiteral("PARCNOM")).toString(), QStringLiteral("Dovra"));
    EXPECT_EQ(parameters.value(QStringLiteral("PARNALC")).toInt(), 2800);
    EXPECT_EQ(parameters.value(QStringLiteral("PARNMIN")).toInt(), 1500);
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateDatabase, testing::Values("Inicio.dat", "Prueba.dat"));

TEST(DatabaseFile, MissingFileIsReportedNotCreated) {
    test::TemporaryDatabase database;
    ConnectionOptions options = database.options();
    options.path = database.folder() + QStringLiteral("/Otra.dat");
    Connection connection;
    EXPECT_FALSE(connection.open(options).ok());
    EXPECT_FALSE(QFile::exists(options.path));
}

// The engine's handle of a file, opened and not keyed yet.
struct EngineFile {
    explicit EngineFile(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
    }
    ~EngineFile() { sqlite3_close(db); }
    // Whether the engine reads the file keyed with key (its key text or a password).
    int readWith(const QByteArray& key) {
        sqlite3_key_v2(db, "main", key.constData(), int(key.size()));
        return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3* db = nullptr;
};

TEST(DerivedKeys, AreTheKeysTheEngineDerivesFromThePassword) {
    const test::TemporaryDatabase database(QStringLiteral("Prueba.dat"));
    const QByteArray password = database.options().password.toUtf8();
    const derived_keys::RawKey right = derived_keys::keyFor(EngineFile(database.path()).db, password);
    ASSERT_TRUE(right.text.startsWith("x'")) << "the engine linked derives its keys as known here";
    EXPECT_EQ(EngineFile(database.path()).readWith(right.text), SQLITE_OK);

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
    const QString original = options.password;
    const QString changed = QStringLiteral("OTRA-CLAVE");
    const auto openWith = [&](const QString& password) {
        Connection connection;
        options.password = password;
        return connection.open(options).number();
    };

    EXPECT_EQ(openWith(original), 0);
    EXPECT_EQ(openWith(original + QStringLiteral("x")), errors::kAuthentication);
    EXPECT_EQ(openWith(original), 0);
    {
        Connection connection;
        options.password = original;
        ASSERT_TRUE(connection.open(options).ok());
        ASSERT_TRUE(changePassword(connection, changed).ok());
    }
    EXPECT_EQ(openWith(original), errors::kAuthentication) << "the key kept for the old password is refused";
    EXPECT_EQ(openWith(changed), 0);
    EXPECT_EQ(openWith(changed), 0);
}

} // namespace
