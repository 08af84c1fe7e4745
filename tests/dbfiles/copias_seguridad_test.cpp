// The backup and restore window, driven as a user drives it, on real files.
#include "dbfiles_fixture.h"
#include "handmade_archive.h"
#include "staging_steps.h"
#include <db/fresh_copy.h>
#include <db/integrity_check.h>
#include <dbfiles/copias_seguridad.h>
#include <dbfiles/database_backup.h>
#include <dbfiles/database_messages.h>
#include <dbfiles/database_replacement.h>
#include <dbfiles/login_restart.h>
#include <dbfiles/replacement_leftovers.h>
#include <dovra/build_config.h>
#include <foundation/ficheros.h>
#include <foundation/login.h>
#include <foundation/login_access.h>
#include <foundation/login_handover.h>
#include <foundation/login_tokens.h>
#include <foundation/parametros.h>
#include <foundation/startup.h>
#include <shell/sesion_principal.h>
#include <support/controls.h>
#include <support/folder_snapshot.h>
#include <support/small_disk.h>
#include <zip/compress.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

using namespace dovra;

namespace {

const QString kSuccess =
    QStringLiteral("Se ha restaurado la copia de seguridad correctamente. \r\rEl sistema ha "
                   "sido reiniciado.");
const QString kUndefined =
    QStringLiteral("Error indefinido. Se ha producido un error al restaurar la copia de seguridad.");
const QString kWrongPassword =
    QStringLiteral("Error de contraseña. Se ha producido un error al restaurar la copia "
                   "de seguridad, la contraseña introducida no es válida.");

ScriptedResponder::Action typePassword(const QString& password) {
    return [password](QDialog& dialog) {
        test::control<QLineEdit>(&dialog, QStringLiteral("txtContra"))->setText(password);
        test::control<QPushButton>(&dialog, QStringLiteral("BotAceptar"))->click();
    };
}

class BackupWindow : public test::DbFilesTest {
protected:
    BackupWindow() {
        QDir(folder.path()).mkdir(QStringLiteral("copias"));
        Login::cargar();
        window = new CopiasSeguridad;
    }
    ~BackupWindow() override { delete window; }

    QString backups() const { return path(QStringLiteral("copias")); }

    // Writes a backup into the backup folder through the window; the archive's path.
    QString backUp(const QString& password = {}) {
        window->seleccionarCarpeta(backups());
        if (!password.isEmpty()) {
            window->chkEncriptar->setChecked(true);
            window->txtContra->setText(password);
            window->txtRepetir->setText(password);
        }
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        window->botIniciar->click();
        return archivoCopiaSeguridad(backups());
    }

    // Chooses the archive, agrees, answers the password dialog when given an answer, and lets the program go
    // on once every window has closed.
    void restore(const QString& archive, const ScriptedResponder::Action& password = {}) {
        responder.answerFile(archive);
        responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        if (password) {
            responder.answer(password);
        }
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        window->botRestaurar->click();
        QCoreApplication::processEvents();
    }

    QString name() {
        return value(QStringLiteral("SELECT USUCNOM FROM ACCUSU WHERE USU1COD = 'mgarcia'")).toString();
    }
    void rename(const QString& newName) {
        ASSERT_TRUE(connect()
                        ->execute(QStringLiteral("UPDATE ACCUSU SET USUCNOM = ? WHERE USU1COD = 'mgarcia'"),
                                  {newName})
                        .ok());
    }

    QPointer<CopiasSeguridad> window;
};

class BackupRoundTrip : public BackupWindow, public testing::WithParamInterface<const char*> {};

TEST_P(BackupRoundTrip, RestoresTheDataAsTheBackupHadThem) {
    const QString password = QString::fromUtf8(GetParam());
    const QString original = name();
    // A login remembered on this computer when the backup was made: the restore ends it all the same.
    db::Status status;
    const QString token = LoginTokens::issue(*connect(), QStringLiteral("mgarcia"), status);
    ASSERT_TRUE(status.ok());
    for (const auto& [key, text] : {std::pair{"COD", QStringLiteral("mgarcia")}, std::pair{"PAS", token},
                                    std::pair{"SER", computerIdentifier()}}) {
        ASSERT_TRUE(Parametros::writeSetting(QStringLiteral("USUARIO"), QString::fromLatin1(key), text));
    }
    const QString archive = backUp(password);
    ASSERT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).endsWith(QStringLiteral("\r\r") + archive));
    EXPECT_TRUE(QFileInfo(archive).fileName().startsWith(QStringLiteral("DovraPrueba")));
    rename(QStringLiteral("Cambiado después de la copia"));

    restore(archive, password.isEmpty() ? ScriptedResponder::Action() : typePassword(password));
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kSuccess);
    EXPECT_EQ(name(), original);
    ASSERT_NE(Login::cargado(), nullptr) << "the program is back at the login window";
    EXPECT_TRUE(Login::cargado()->isVisible());
    EXPECT_FALSE(Login::cargado()->chkRecordar->isChecked());
    EXPECT_TRUE(Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("PAS")).isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ACCREC")).toInt(), 0);
    EXPECT_EQ(folderEntries().filter(QStringLiteral("sustitucion")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Passwords, BackupRoundTrip, testing::Values("", "clave secreta ñ"));

TEST_F(BackupWindow, TheArchiveOpensWithTheStandardUnzipTool) {
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        GTEST_SKIP() << "unzip is not installed";
    }
    const QString archive = backUp(QStringLiteral("clave"));
    QProcess list;
    list.start(unzip, {QStringLiteral("-Z1"), archive});
    ASSERT_TRUE(list.waitForFinished());
    EXPECT_EQ(list.readAllStandardOutput().trimmed(), QByteArray("DovraPrueba.dat"));

    QProcess extract;
    extract.start(unzip, {QStringLiteral("-P"), QStringLiteral("clave"), QStringLiteral("-p"), archive});
    ASSERT_TRUE(extract.waitForFinished());
    EXPECT_EQ(extract.exitCode(), 0);
    const QString copy = path(QStringLiteral("extraida.dat"));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(extract.readAllStandardOutput());
    file.close();
    EXPECT_TRUE(checkDatabaseFile(copy, Parametros::strContrasenaBD).ok());
    EXPECT_EQ(users(copy), users());
}

TEST_F(BackupWindow, ABackupIsTakenWhileAnotherWorkstationHasTheDatabaseOpen) {
    const auto writer = holdDatabase(QStringLiteral("puesto"));
    const QString archive = backUp();
    test::release(*writer);
    EXPECT_EQ(responder.last().window, QStringLiteral("Informacion"));
    rename(QStringLiteral("otro"));
    restore(archive);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kSuccess);
    EXPECT_TRUE(checkDatabaseFile(database(), Parametros::strContrasenaBD).ok());
}

// A database that now lies on a share whose computers do not see each other's locks (an sshfs mount, reached
// through a link): a backup and a restore of a sound backup are refused in the share's own words, and nothing
// is written there.
class BackupOnALocklessShare : public BackupWindow {
protected:
    void SetUp() override {
        if (!test::FuseShare::available()) {
            GTEST_SKIP() << "this machine offers no FUSE";
        }
        archive = backUp();
        ASSERT_TRUE(QFileInfo::exists(archive));
        share = std::make_unique<test::LocklessShareCopy>(database());
        ASSERT_TRUE(share->ready()) << "the share could not be mounted";
        Parametros::strRutaBD = share->database();
        before = untouched();
    }
    void TearDown() override { share.reset(); }

    // The share's folder and the backups.
    std::string untouched() const { return share->snapshot() + test::folderSnapshot(backups()); }

    void expectRefusedInTheSharesWords() const {
        ASSERT_TRUE(test::toldTheSshfsRefusal(responder));
        EXPECT_EQ(responder.last().window, QStringLiteral("Error"));
        EXPECT_EQ(untouched(), before);
    }

    QString archive;
    std::unique_ptr<test::LocklessShareCopy> share;
    std::string before;
};

TEST_F(BackupOnALocklessShare, ABackupIsRefused) {
    window->seleccionarCarpeta(backups());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    window->botIniciar->click();
    expectRefusedInTheSharesWords();
}

// Before the backup is chosen and before the user is asked to give up the data.
TEST_F(BackupOnALocklessShare, ARestoreIsRefusedBeforeAnythingIsWrittenOrAsked) {
    const qsizetype shown = responder.shown().size();
    responder.answerFile(archive);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    window->botRestaurar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(responder.shown().size(), shown + 1) << "the refusal alone, no question first";
    expectRefusedInTheSharesWords();
}

struct InputCase {
    bool encrypt;
    const char* password;
    const char* repeated;
    const char* message;
};

class BackupInput : public BackupWindow, public testing::WithParamInterface<InputCase> {};

TEST_P(BackupInput, IsRefusedWithoutWritingAnArchive) {
    const InputCase& c = GetParam();
    window->seleccionarCarpeta(backups());
    window->chkEncriptar->setChecked(c.encrypt);
    window->txtContra->setText(QString::fromUtf8(c.password));
    window->txtRepetir->setText(QString::fromUtf8(c.repeated));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    window->botIniciar->click();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), QString::fromUtf8(c.message));
    EXPECT_EQ(QDir(backups()).entryList(QDir::Files), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupInput,
    testing::Values(InputCase{true, "", "",
                              "No ha introducido una contraseña. Por favor, introduzca la contraseña "
                              "o deshabilite el cajetín de encriptar."},
                    InputCase{true, "una", "otra",
                              "Las contraseñas introducidas no coinciden. Por favor introduzca "
                              "la misma contraseña en ambos campos."}));

TEST_F(BackupWindow, UntickingTheBoxEmptiesAndLocksThePasswords) {
    EXPECT_FALSE(window->txtContra->isEnabled());
    window->chkEncriptar->setChecked(true);
    window->txtContra->setText(QStringLiteral("x"));
    window->txtRepetir->setText(QStringLiteral("x"));
    EXPECT_TRUE(window->txtRepetir->isEnabled());
    EXPECT_EQ(window->txtContra->maxLength(), 30);
    window->chkEncriptar->setChecked(false);
    EXPECT_TRUE(window->txtContra->text().isEmpty());
    EXPECT_TRUE(window->txtRepetir->text().isEmpty());
    EXPECT_FALSE(window->txtRepetir->isEnabled());
}

TEST_F(BackupWindow, OpensOnTheDatabasesFolder) {
    EXPECT_EQ(QFileInfo(window->carpetaDestino()), QFileInfo(folder.path()));
}

// The restore's file chooser starts where the window stands: the database's folder at first, then the
// folder chosen for the backups.
TEST_F(BackupWindow, TheRestoreChooserOpensOnTheFolderShown) {
    window->botRestaurar->click();
    window->seleccionarCarpeta(backups());
    window->botRestaurar->click();
    ASSERT_EQ(responder.fileFolders().size(), 2);
    EXPECT_EQ(QFileInfo(responder.fileFolders().at(0)), QFileInfo(folder.path()));
    EXPECT_EQ(QFileInfo(responder.fileFolders().at(1)), QFileInfo(backups()));
    EXPECT_EQ(responder.unanswered(), 2) << "both choices cancelled";
}

// Archives that are no backup of this program, or hostile ones: nothing is touched and the session goes on.
struct HostileArchive {
    const char* label;
    QList<test::HandmadeEntry> entries;
};

void PrintTo(const HostileArchive& c, std::ostream* out) {
    *out << c.label;
}

class RefusedArchive : public BackupWindow, public testing::WithParamInterface<HostileArchive> {};

TEST_P(RefusedArchive, LeavesEverythingAsItWas) {
    const QString archive = path(QStringLiteral("copias/hostil.zip"));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::handmadeArchive(GetParam().entries));
    file.close();
    const QString original = name();
    const QStringList before = folderEntries();
    const QPointer<Login> session = Login::cargado();

    restore(archive);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kUndefined);
    EXPECT_EQ(name(), original);
    EXPECT_EQ(folderEntries(), before);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x"))));
    EXPECT_EQ(Login::cargado(), session.data()) << "the user is still logged in";
}

INSTANTIATE_TEST_SUITE_P(
    Archives, RefusedArchive,
    testing::Values(HostileArchive{"outside", {{"../x", "fuera"}}},
                    HostileArchive{"several", {{"DovraPrueba.dat", "uno"}, {"otro.dat", "dos"}}},
                    HostileArchive{"huge", {{"DovraPrueba.dat", "pequeño", std::nullopt, quint64(1) << 40}}},
                    HostileArchive{"notADatabase", {{"DovraPrueba.dat", "esto no es una base de datos"}}},
                    HostileArchive{"empty", {}}));

// What the only entry of an archive chosen for a restore holds, under the database's own name.
enum class Entry {
    Bytes,             // so many bytes of anything: under a page, the engine reads an empty database
    Text,              // a text file
    OtherProgram,      // a database of another program, not encrypted
    OtherTablesOnly,   // encrypted with this installation's password, with another program's tables
    OtherProgramsMark, // the program's tables, but another program's mark in the header
    WithoutVersionRow, // the program's tables, the parameter row deleted
    OtherPassword,     // a database of this program under another password
    Truncated,         // a database of this program cut at half its length
    GoodBackup,        // a backup made by this window
};

struct EntryCase {
    const char* label;
    Entry entry;
    int size = 0;
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.label;
}

class RestoredEntry : public BackupWindow, public testing::WithParamInterface<EntryCase> {
protected:
    QByteArray databaseBytes() const {
        QFile file(database());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A connection on a file of the test's own, keyed with password, in the rollback journal so that the
    // file alone holds everything when it is archived.
    static void run(const QString& file, const QString& script,
                    const QString& password = QString::fromLatin1(build::kDefaultDatabasePassword)) {
        db::Connection connection;
        db::ConnectionOptions options;
        options.path = file;
        options.password = password;
        options.createIfMissing = true;
        options.journalMode = db::JournalMode::Delete;
        ASSERT_TRUE(connection.open(options).ok());
        const db::Status status = connection.executeScript(script);
        ASSERT_TRUE(status.ok()) << status.description().toStdString();
    }

    QString sampleCopy(const QString& file) const {
        EXPECT_TRUE(QFile::copy(path(QString::fromLatin1(build::kSampleTemplateName)), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        return file;
    }

    // Writes the entry as DovraPrueba.dat and archives it alone, without a password.
    QString archiveOf(const EntryCase& c) {
        QDir(folder.path()).mkdir(QStringLiteral("entrada"));
        const QString entry = path(QStringLiteral("entrada/DovraPrueba.dat"));
        const auto write = [&](const QByteArray& bytes) {
            QFile file(entry);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        switch (c.entry) {
        case Entry::Bytes: {
            QByteArray bytes(c.size, '\0');
            for (int i = 0; i < c.size; ++i) {
                bytes[i] = char('A' + i % 26);
            }
            write(bytes);
            break;
        }
        case Entry::Text:
            write("Copia de seguridad del mes de marzo:\r\n- clientes\r\n- proveedores\r\n");
            break;
        case Entry::OtherProgram:
            run(path(QStringLiteral("otro.db")),
                QStringLiteral("CREATE TABLE notas (texto TEXT); INSERT INTO notas VALUES ('hola'); ATTACH "
                               "DATABASE '%1' AS plano KEY ''; SELECT sqlcipher_export('plano'); DETACH "
                               "DATABASE plano;")
                    .arg(entry));
            break;
        case Entry::OtherTablesOnly:
            run(entry, QStringLiteral("CREATE TABLE notas (texto TEXT); INSERT INTO notas VALUES ('hola');"));
            break;
        case Entry::OtherProgramsMark:
            run(sampleCopy(entry), QStringLiteral("PRAGMA application_id = 1179602757;"));
            break;
        case Entry::WithoutVersionRow:
            run(sampleCopy(entry), QStringLiteral("DELETE FROM ACCPAR;"));
            break;
        case Entry::OtherPassword: {
            db::ConnectionOptions source;
            source.path = sampleCopy(path(QStringLiteral("origen.dat")));
            source.password = build::kDefaultDatabasePassword;
            EXPECT_TRUE(db::writeFreshCopy(source, entry, QStringLiteral("otra contraseña")).ok());
            break;
        }
        case Entry::Truncated: {
            QFile file(sampleCopy(entry));
            EXPECT_TRUE(file.resize(file.size() / 2));
            break;
        }
        case Entry::GoodBackup:
            return backUp();
        }
        const QString archive = path(QStringLiteral("copias/entrada.zip"));
        EXPECT_TRUE(zip::compressFile(entry, archive, {}).ok());
        return archive;
    }
};

// Only a database of this program takes the current one's place: anything else is refused before the session
// ends, with the restore's failure and why in its details, and the current database stays byte for byte.
TEST_P(RestoredEntry, OnlyADatabaseOfThisProgramIsRestored) {
    const EntryCase& c = GetParam();
    const QString original = name();
    const QString archive = archiveOf(c);
    ASSERT_FALSE(HasFailure());
    rename(QStringLiteral("antes de restaurar"));
    const QByteArray before = databaseBytes();
    const QPointer<Login> session = Login::cargado();

    restore(archive);
    if (c.entry == Entry::GoodBackup) {
        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kSuccess);
        EXPECT_EQ(name(), original);
        return;
    }
    EXPECT_FALSE(responder.messages().contains(kSuccess));
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kUndefined);
    EXPECT_TRUE(
        responder.last()
            .text(QStringLiteral("LabDetalle"))
            .startsWith(QStringLiteral("La copia de seguridad no contiene una base de datos de Dovra.")))
        << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    EXPECT_EQ(Login::cargado(), session.data()) << "the user is still logged in";
    EXPECT_EQ(databaseBytes(), before);
    EXPECT_EQ(name(), QStringLiteral("antes de restaurar"));
    EXPECT_EQ(folderEntries().filter(QStringLiteral("sustitucion")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RestoredEntry,
    testing::Values(EntryCase{"empty", Entry::Bytes, 0}, EntryCase{"oneByte", Entry::Bytes, 1},
                    EntryCase{"shorterThanTheSalt", Entry::Bytes, 15}, EntryCase{"aSalt", Entry::Bytes, 16},
                    EntryCase{"bytes22", Entry::Bytes, 22}, EntryCase{"bytes600", Entry::Bytes, 600},
                    EntryCase{"text", Entry::Text}, EntryCase{"otherProgram", Entry::OtherProgram},
                    EntryCase{"otherTablesOnly", Entry::OtherTablesOnly},
                    EntryCase{"otherProgramsMark", Entry::OtherProgramsMark},
                    EntryCase{"withoutVersionRow", Entry::WithoutVersionRow},
                    EntryCase{"otherPassword", Entry::OtherPassword},
                    EntryCase{"truncated", Entry::Truncated}, EntryCase{"goodBackup", Entry::GoodBackup}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.label); });

class PasswordAnswer : public BackupWindow, public testing::WithParamInterface<int> {};

TEST_P(PasswordAnswer, WrongOrMissingIsTheStatusOfABadPassword) {
    const QString archive = backUp(QStringLiteral("correcta"));
    const QString original = name();
    rename(QStringLiteral("después"));
    const ScriptedResponder::Action answers[] = {typePassword(QStringLiteral("incorrecta")),
                                                 ScriptedResponder::click(QStringLiteral("BotCancelar")),
                                                 ScriptedResponder::closeBox()};
    restore(archive, answers[GetParam()]);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kWrongPassword);
    EXPECT_EQ(name(), QStringLiteral("después"));
    EXPECT_NE(name(), original);
}

INSTANTIATE_TEST_SUITE_P(Answers, PasswordAnswer, testing::Values(0, 1, 2));

TEST_F(BackupWindow, APasswordOfAnyLengthIsTakenWhole) {
    const QString password = QString(5000, QChar(u'ñ')) + QStringLiteral("fin");
    const QString copy = path(QStringLiteral("copias/larga.dat"));
    ASSERT_TRUE(QFile::copy(database(), copy));
    const QString archive = path(QStringLiteral("copias/larga.zip"));
    ASSERT_TRUE(zip::compressFile(copy, archive, password).ok());
    rename(QStringLiteral("antes de restaurar"));

    restore(archive, typePassword(password));
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kSuccess);
    EXPECT_NE(name(), QStringLiteral("antes de restaurar"));
}

TEST_F(BackupWindow, RestoringIsRefusedWhileAnotherWorkstationHoldsTheDatabase) {
    const QString archive = backUp();
    rename(QStringLiteral("en uso"));
    const auto other = holdDatabase(QStringLiteral("puesto-red"));
    restore(archive);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), mensajeBaseDatosEnUso());
    ASSERT_NE(Login::cargado(), nullptr) << "the login window comes back on the database as it was";
    test::release(*other);
    EXPECT_EQ(name(), QStringLiteral("en uso"));
    EXPECT_EQ(folderEntries().filter(QStringLiteral("sustitucion")), QStringList());
}

// A new file that fails once in place, and the earlier one cannot go back: the message naming where the
// earlier one is kept is the first window the user meets, before anything the file in its place leads to.
TEST_F(BackupWindow, AnEarlierDatabaseThatCannotGoBackIsNamedFirst) {
    auto staged = std::make_unique<StagedDatabase>(database());
    QFile broken(staged->file());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(8192, 'x'));
    broken.close();
    const int shownBefore = int(responder.shown().size());
    test::failRenamesOutOfStaging(true);
    sustituirBaseDatos(*staged, [](const Replacement& replacement) {
        Ficheros::MostrarErrorGeneral(true, kUndefined, replacement.error);
    });
    test::failRenamesOutOfStaging(false);
    staged.reset();

    const QList<ScriptedResponder::Shown> shown = responder.shown().mid(shownBefore);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first().text(QStringLiteral("LabMensaje")), kUndefined);
    EXPECT_TRUE(shown.first().text(QStringLiteral("LabDetalle")).contains(QStringLiteral(".conservada-")))
        << shown.first().text(QStringLiteral("LabDetalle")).toStdString();
    int named = 0;
    for (const ScriptedResponder::Shown& window : shown) {
        named += window.text(QStringLiteral("LabDetalle")).contains(QStringLiteral(".conservada-"));
    }
    EXPECT_EQ(named, 1) << "told once";
    EXPECT_EQ(folderEntries().filter(QStringLiteral(".conservada-")).size(), 1);
}

// The same, with the program's own end-of-program check running, as in the program: the login that held
// the session is unloaded before the message shows, and no other is loaded until it has been answered. The
// message runs its own loop there, in which the check would have ended the program under it.
TEST_F(BackupWindow, AnEarlierDatabaseThatCannotGoBackIsAnsweredBeforeTheProgramCanEnd) {
    int ended = 0;
    const auto uninstalled = qScopeGuard([steps = startupSteps(), handOver = loginHandOver()] {
        instalarPrincipal({});
        startupSteps() = steps;
        loginHandOver() = handOver;
    });
    instalarPrincipal([&ended] { ++ended; });
    startupSteps().showLogin = [] { mostrarLogin(false); };
    mostrarLogin(false);
    auto staged = std::make_unique<StagedDatabase>(database());
    QFile broken(staged->file());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(8192, 'x'));
    broken.close();
    ScriptedResponder inLoop(ScriptedResponder::Showing::Exec);
    int endedUnderTheMessage = -1;
    inLoop.answer([&](QDialog& message) {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
        endedUnderTheMessage = ended;
        ScriptedResponder::click(QStringLiteral("BotAceptar"))(message);
    });
    test::failRenamesOutOfStaging(true);
    sustituirBaseDatos(*staged, [](const Replacement& replacement) {
        Ficheros::MostrarErrorGeneral(true, kUndefined, replacement.error);
    });
    test::failRenamesOutOfStaging(false);
    staged.reset();

    ASSERT_FALSE(inLoop.shown().isEmpty());
    EXPECT_TRUE(
        inLoop.shown().first().text(QStringLiteral("LabDetalle")).contains(QStringLiteral(".conservada-")));
    EXPECT_EQ(endedUnderTheMessage, 0) << "the program ended while its message was up";
}

// A disk that fails once the restored database is in place: the new file's proof fails, the earlier one
// cannot be put back, and its folder can be neither renamed out of the staging form nor marked. The message
// says where the earlier database is, and no later start removes it.
TEST_F(BackupWindow, AnEarlierDatabaseThatCannotGoBackOrBeMarkedStaysWhereTheMessageSays) {
    const QString archive = backUp();
    rename(QStringLiteral("antes de la avería"));
    test::failDiskOnceSwapped(true);
    responder.answerFile(archive);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    // The disk works again once the user has read the failure.
    responder.answer([](QDialog& message) {
        test::failDiskOnceSwapped(false);
        ScriptedResponder::click(QStringLiteral("BotAceptar"))(message);
    });
    window->botRestaurar->click();
    QCoreApplication::processEvents();
    test::failDiskOnceSwapped(false);

    const QStringList kept = folderEntries().filter(stagingFolderPrefix(database()));
    ASSERT_EQ(kept.size(), 1) << folderEntries().join(u' ').toStdString();
    const QString earlier = path(kept.first() + QStringLiteral("/anterior-DovraPrueba.dat"));
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")).toStdString(),
              (kUndefined + QStringLiteral(" La base de datos anterior se ha conservado en \"%1\".")
                                .arg(QDir::toNativeSeparators(earlier)))
                  .toStdString());
    EXPECT_TRUE(responder.last()
                    .text(QStringLiteral("LabDetalle"))
                    .contains(QStringLiteral("no se ha podido marcar como conservada")))
        << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    const std::string before = test::folderSnapshot(path(kept.first()));
    for (int start = 0; start < 2; ++start) {
        EXPECT_TRUE(nextStart()) << "start " << start;
        EXPECT_EQ(test::folderSnapshot(path(kept.first())), before) << "start " << start;
    }
    EXPECT_EQ(
        value(QStringLiteral("SELECT USUCNOM FROM ACCUSU WHERE USU1COD = 'mgarcia'"), earlier).toString(),
        QStringLiteral("antes de la avería"));
}

// A restore on a disk that fills at any of its steps, by its bytes or by its entries for files and folders:
// the message leads with the want of room on the database's disk, and the database is as it was.
TEST_F(BackupWindow, ARestoreOnAFullDiskLeadsWithTheWantOfRoom) {
    const QString archive = backUp();
    const QString noRoom = QStringLiteral("No queda espacio en el disco que guarda el fichero (%1).")
                               .arg(QDir::toNativeSeparators(database()));
    const QList<std::pair<const char*, void (*)(int)>> disks{
        {"bytes", &test::fillDiskAtStagingStep}, {"entradas", &test::exhaustEntriesAtStagingStep}};
    for (const auto& [disk, fill] : disks) {
        rename(QStringLiteral("antes de llenarse"));
        int full = 0;
        for (int step = 1; step < 100; ++step) {
            fill(step);
            restore(archive);
            fill(0);
            const QString said = responder.last().text(QStringLiteral("LabMensaje"));
            if (said == kSuccess) {
                break;
            }
            ++full;
            EXPECT_EQ(said, noRoom) << disk << " step " << step << ": "
                                    << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
            EXPECT_EQ(name(), QStringLiteral("antes de llenarse")) << disk << " step " << step;
            if (!window) {
                window = new CopiasSeguridad;
            }
        }
        EXPECT_GE(full, 2) << disk;
    }
}

// A backup onto a disk that has no room for the archive, by its bytes or by its entries for files: the
// backup's own failure, its details led by the want of room on the archive's disk, and no archive left.
TEST_F(BackupWindow, ABackupOntoAFullDiskLeadsItsDetailsWithTheWantOfRoom) {
    const QList<std::pair<const char*, const char*>> disks{{"bytes", "size=16k,nr_inodes=64"},
                                                           {"entradas", "size=8m,nr_inodes=1"}};
    for (const auto& [name, options] : disks) {
        const QString small = path(QStringLiteral("disco-") + QString::fromLatin1(name));
        const test::SmallDisk disk(small, options);
        if (!disk.mounted()) {
            GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
        }
        window->seleccionarCarpeta(small);
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        window->botIniciar->click();

        EXPECT_EQ(
            responder.last().text(QStringLiteral("LabMensaje")),
            QStringLiteral("Error de zip32.dll. Se ha producido un error al realizar la copia de seguridad."))
            << name;
        const QString details = responder.last().text(QStringLiteral("LabDetalle"));
        EXPECT_TRUE(
            details.startsWith(QStringLiteral("No queda espacio en el disco que guarda el fichero (%1).")
                                   .arg(QDir::toNativeSeparators(archivoCopiaSeguridad(small)))))
            << name << ": " << details.toStdString();
        EXPECT_EQ(QDir(small).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList())
            << name;
    }
}

TEST_F(BackupWindow, AWindowThatRefusesToCloseEndsTheRestoreSilently) {
    const QString archive = backUp();
    rename(QStringLiteral("sin cambios"));
    // A main window whose editor keeps its unsaved changes: nothing closes.
    loginHandOver().unloadForLogOff = [] { return false; };
    const int shownBefore = int(responder.shown().size());
    responder.answerFile(archive);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    window->botRestaurar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(responder.shown().size(), shownBefore + 1) << "nothing after the question";
    EXPECT_EQ(name(), QStringLiteral("sin cambios"));
    EXPECT_EQ(folderEntries().filter(QStringLiteral("sustitucion")), QStringList());
}

} // namespace
