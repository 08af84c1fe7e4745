#include <db/exclusive_hold.h>
#include <db/journal_decision.h>
#include <db/presence.h>
#include <db/recordset.h>
#include <dovra/build_config.h>
#include <foundation/cambiar_contra.h>
#include <foundation/login.h>
#include <foundation/login_access.h>
#include <foundation/login_handover.h>
#include <foundation/login_tokens.h>
#include <foundation/parametros.h>
#include <foundation/password_digest.h>
#include <foundation/program.h>
#include <support/blinking_journal.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/fuse_share.h>
#include <support/held_write.h>
#include <support/patience.h>
#include <support/scripted_responder.h>
#include <support/small_disk.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace dovra;

namespace {

class LoginTest : public testing::Test {
public:
    explicit LoginTest(const QString& templateName = QStringLiteral("Prueba.dat"))
        : database(templateName), location(database.folder(), QStringLiteral("Dovra")) {}

    void SetUp() override {
        Parametros::strRutaBD = database.path();
        Parametros::booRutaConfigurada = true;
        Parametros::strContrasenaBD = QString::fromLatin1(build::kDefaultDatabasePassword);
        Parametros::intEspera = 3;
        loginHandOver() = {};
        loginHandOver().startSession = [this](Session& session) { startedUser = session.strUsuario; };
        loginHandOver().openConnectionAssistant = [this] { ++assistantOpened; };
    }

    void TearDown() override {
        if (Login* login = Login::cargado()) {
            login->close();
            test::flushDeferredDeletes();
        }
        loginHandOver() = {};
        db::setFileSystemProbe({});
    }

    Login& load() { return Login::cargar(); }

    void logIn(const QString& code, const QString& password) {
        Login& login = Login::cargar();
        login.TxtUsuario->setText(code);
        login.TxtContra->setText(password);
        login.botAceptar->click();
    }

    QVariant column(const QString& sql, const QVariantList& params = {}) {
        db::Connection connection;
        database.open(connection);
        db::Recordset rows;
        EXPECT_TRUE(rows.open(connection, sql, params).ok());
        return rows.value(0);
    }

    void execute(const QString& sql, const QVariantList& params = {}) {
        db::Connection connection;
        database.open(connection);
        ASSERT_TRUE(connection.execute(sql, params).ok());
    }

    // A typed login with the remember box ticked, then the program's end. Each user starts from a settings
    // file of his own, as users of one computer do.
    void remember(const QString& code, const QString& password) {
        writeRemembered({}, {}, {});
        Login& login = load();
        login.chkRecordar->setChecked(true);
        logIn(code, password);
        ASSERT_EQ(startedUser, code);
        login.close();
        test::flushDeferredDeletes();
        startedUser.clear();
    }

    static QString setting(const char* key) {
        return Parametros::readSetting(QStringLiteral("USUARIO"), QString::fromLatin1(key));
    }

    static void writeRemembered(const QString& code, const QString& pas, const QString& computer) {
        Parametros::writeSetting(QStringLiteral("USUARIO"), QStringLiteral("COD"), code);
        Parametros::writeSetting(QStringLiteral("USUARIO"), QStringLiteral("PAS"), pas);
        Parametros::writeSetting(QStringLiteral("USUARIO"), QStringLiteral("SER"), computer);
    }

    // Starts the program's login as the settings file stands and presses the accept button: the user who
    // entered, or empty after a refusal (whose message is answered).
    QString startLogin() {
        Parametros::intEspera = -1;
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        Login& login = load();
        login.botAceptar->click();
        const QString entered = startedUser;
        login.close();
        test::flushDeferredDeletes();
        startedUser.clear();
        return entered;
    }

    int rememberedRows(const QString& code) {
        return column(QStringLiteral("SELECT COUNT(*) FROM ACCREC WHERE USU3COD = ?"), {code}).toInt();
    }

    test::TemporaryDatabase database;
    program::ScopedLocation location;
    ScriptedResponder responder;
    QString startedUser;
    int assistantOpened = 0;
};

struct RefusalCase {
    const char* code;
    const char* password;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.code << "/" << c.password;
}

class LoginRefusal : public LoginTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(LoginRefusal, KeepsTheWindowWithBothBoxesEnabled) {
    execute(QStringLiteral("UPDATE ACCUSU SET USUCCON = '3363220580' WHERE USU1COD = 'asanz'"));
    execute(QStringLiteral("UPDATE ACCUSU SET USUDBAJ = '2026-01-01' WHERE USU1COD = 'jlopez'"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    logIn(QString::fromUtf8(GetParam().code), QString::fromUtf8(GetParam().password));

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(startedUser.isEmpty());
    EXPECT_TRUE(Login::cargado()->TxtUsuario->isEnabled());
    EXPECT_TRUE(Login::cargado()->session().strUsuario.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginRefusal,
    testing::Values(
        RefusalCase{"admin", "otra", "Acceso denegado. La contraseña introducida no es correcta."},
        RefusalCase{"nadie", "admin", "Acceso denegado. El usuario introducido no existe."},
        RefusalCase{"", "", "Acceso denegado. El usuario introducido no existe."},
        RefusalCase{"jlopez", "empleado", "Acceso denegado. El usuario introducido no existe."},
        RefusalCase{"asanz", "empleado", "Acceso denegado. El usuario introducido no existe."},
        RefusalCase{"ana' OR USU1COD='admin", "", "Acceso denegado. El usuario introducido no existe."}));

TEST_F(LoginTest, TypedLoginEntersAsStoredAndReplacesTheOldDigest) {
    // An older database: the digest that can be turned back into the password.
    execute(QStringLiteral("UPDATE ACCUSU SET USUCCON = '4333095425' WHERE USU1COD = 'admin'"));
    logIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
    EXPECT_EQ(startedUser, QStringLiteral("admin")) << "the code as stored, not as typed";
    EXPECT_EQ(responder.shown().size(), 0);
    EXPECT_TRUE(Login::cargado()->TxtUsuario->text().isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'")).toString(),
              QStringLiteral("T"));
    EXPECT_TRUE(column(QStringLiteral("SELECT USUCCON FROM ACCUSU WHERE USU1COD = 'admin'"))
                    .toString()
                    .startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("COD")).isEmpty())
        << "nothing remembered without the tick";

    Login::cargado()->close();
    test::flushDeferredDeletes();
    EXPECT_EQ(column(QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'")).toString(),
              QStringLiteral("F"));

    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(startedUser, QStringLiteral("admin")) << "the new hash checks the same password";
}

// The connected mark and the remembered login change nothing on screen: they wait for the main window's
// first paint, and a session that ends before it still writes them before it marks the user gone.
class LoginWrites : public LoginTest, public testing::WithParamInterface<bool> {};

TEST_P(LoginWrites, WaitForTheMainWindowsPaintAndComeBeforeTheEnd) {
    const bool endsBeforeThePaint = GetParam();
    QWidget mainWindow;
    mainWindow.resize(300, 200);
    loginHandOver().startSession = [&](Session& session) {
        startedUser = session.strUsuario;
        mainWindow.show();
    };
    const auto connected = [this] {
        return column(QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'")).toString();
    };
    load().chkRecordar->setChecked(true);
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_EQ(startedUser, QStringLiteral("admin"));
    EXPECT_EQ(connected(), QStringLiteral("F")) << "written before the main window painted";
    EXPECT_TRUE(setting("COD").isEmpty()) << "written before the main window painted";

    if (endsBeforeThePaint) {
        Login::cargado()->close();
        test::flushDeferredDeletes();
        EXPECT_EQ(connected(), QStringLiteral("F")) << "the end of the session marks the user gone last";
    } else {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return connected() == QLatin1String("T"); }, dovra::test::kPatienceMs));
    }
    EXPECT_EQ(setting("COD"), QStringLiteral("admin"));
    EXPECT_TRUE(LoginTokens::looksLikeToken(setting("PAS")));
    EXPECT_EQ(rememberedRows(QStringLiteral("admin")), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginWrites, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "SessionEndsFirst" : "MainWindowPaints";
});

// The settings file then holds the token beside the database's password: whatever mode it had, the login
// leaves it readable by its owner alone.
TEST_F(LoginTest, ALoginThatRemembersTheUserLeavesTheSettingsFileToItsOwner) {
    Parametros::writeSetting(QStringLiteral("CONEXION"), QStringLiteral("CLA"), QString());
    const QByteArray file = QFile::encodeName(Parametros::settingsFilePath());
    ASSERT_EQ(::chmod(file.constData(), 0644), 0);
    Login& login = load();
    login.chkRecordar->setChecked(true);
    logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    ASSERT_EQ(startedUser, QStringLiteral("mgarcia"));
    login.close();
    test::flushDeferredDeletes();
    ASSERT_TRUE(LoginTokens::looksLikeToken(setting("PAS")));
    struct stat info {};
    ASSERT_EQ(::stat(file.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(LoginTest, RememberedLoginEntersByItselfOnThisComputerOnly) {
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    const QString token = setting("PAS");
    EXPECT_TRUE(LoginTokens::looksLikeToken(token)) << token.toStdString();
    EXPECT_EQ(setting("COD"), QStringLiteral("mgarcia"));
    EXPECT_EQ(setting("SER"), computerIdentifier());
    EXPECT_EQ(rememberedRows(QStringLiteral("mgarcia")), 1);
    for (const char* value : {"RECCHUE", "RECCORD"}) {
        const QString stored =
            column(QStringLiteral("SELECT %1 FROM ACCREC").arg(QLatin1String(value))).toString();
        EXPECT_FALSE(stored.isEmpty());
        for (const char* key : {"PAS", "SER"}) {
            EXPECT_NE(stored, setting(key)) << "the database never holds what the settings file holds";
        }
    }

    Parametros::intEspera = 0;
    Login& second = load();
    EXPECT_TRUE(second.chkRecordar->isChecked());
    EXPECT_FALSE(second.TxtUsuario->isEnabled());
    EXPECT_TRUE(second.Timer1->isActive());
    EXPECT_EQ(second.Timer1->interval(), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !startedUser.isEmpty(); }, dovra::test::kPatienceMs));
    EXPECT_EQ(startedUser, QStringLiteral("mgarcia"));
    EXPECT_EQ(setting("PAS"), token) << "a remembered login writes nothing";
    second.close();
    test::flushDeferredDeletes();
    startedUser.clear();

    Parametros::writeSetting(QStringLiteral("USUARIO"), QStringLiteral("SER"),
                             QStringLiteral("otro-ordenador"));
    EXPECT_TRUE(startLogin().isEmpty());
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Acceso denegado. La contraseña introducida no es correcta."));
}

// A remembered login that no longer opens is refused; the password the user then types is checked as typed,
// and the ticked box remembers that login afresh.
struct StaleToken {
    const char* name;
    const char* sql; // ends the token in the database, or nullptr
    const char* computer;
};

void PrintTo(const StaleToken& stale, std::ostream* out) {
    *out << stale.name;
}

class RefusedRememberedLogin : public LoginTest, public testing::WithParamInterface<StaleToken> {};

TEST_P(RefusedRememberedLogin, ThenTheTypedPasswordIsChecked) {
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    const QString stale = setting("PAS");
    if (GetParam().sql) {
        execute(QString::fromLatin1(GetParam().sql));
    }
    if (GetParam().computer) {
        Parametros::writeSetting(QStringLiteral("USUARIO"), QStringLiteral("SER"),
                                 QString::fromLatin1(GetParam().computer));
    }
    Parametros::intEspera = -1;
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login& login = load();
    login.botAceptar->click();
    ASSERT_TRUE(startedUser.isEmpty());
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Acceso denegado. La contraseña introducida no es correcta."));
    EXPECT_TRUE(login.TxtContra->isEnabled());
    EXPECT_TRUE(login.TxtContra->text().isEmpty()) << "the box held the remembered login, not a password";
    EXPECT_TRUE(login.chkRecordar->isChecked());
    // Gone from the settings file at once, or every start would refuse it again; the code stays for the user.
    EXPECT_TRUE(setting("PAS").isEmpty());
    EXPECT_TRUE(setting("SER").isEmpty());
    EXPECT_EQ(setting("COD"), QStringLiteral("mgarcia"));

    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    login.TxtContra->setText(QStringLiteral("otra"));
    login.botAceptar->click();
    EXPECT_TRUE(startedUser.isEmpty()) << "a wrong password is refused";
    login.TxtContra->setText(QStringLiteral("calidad"));
    login.botAceptar->click();
    EXPECT_EQ(startedUser, QStringLiteral("mgarcia"));
    login.close();
    test::flushDeferredDeletes();
    EXPECT_TRUE(LoginTokens::looksLikeToken(setting("PAS")));
    EXPECT_NE(setting("PAS"), stale);
    EXPECT_EQ(setting("SER"), computerIdentifier());
    startedUser.clear();
    EXPECT_EQ(startLogin(), QStringLiteral("mgarcia")) << "remembered afresh";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRememberedLogin,
    testing::Values(StaleToken{"her password changed elsewhere", "DELETE FROM ACCREC", nullptr},
                    StaleToken{"a settings file of another computer", nullptr, "otro-ordenador"}));

// A remembered login whose check could not be made (the database failed under it) was not refused: it stays
// in the settings file for the next start.
TEST_F(LoginTest, ARememberedLoginThatCouldNotBeCheckedIsKept) {
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    const QString token = setting("PAS");
    Parametros::intEspera = -1;
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login& login = load();
    execute(QStringLiteral("DROP TABLE ACCREC"));
    login.botAceptar->click();
    EXPECT_TRUE(startedUser.isEmpty());
    EXPECT_EQ(setting("PAS"), token);
    EXPECT_EQ(setting("SER"), computerIdentifier());
    EXPECT_EQ(setting("COD"), QStringLiteral("mgarcia"));
}

// Whoever reads the whole database and writes his own settings file tries to enter as the administrator.
enum class Pas { FromDatabase, HerToken, AdministratorsToken };

struct Forgery {
    const char* name;
    const char* before; // run on the database first, or nullptr
    Pas pas;            // what the settings file's PAS takes
    const char* query;  // for FromDatabase: the value read
};

void PrintTo(const Forgery& forgery, std::ostream* out) {
    *out << forgery.name;
}

class RememberedLoginForgery : public LoginTest, public testing::WithParamInterface<Forgery> {};

TEST_P(RememberedLoginForgery, IsRefused) {
    const Forgery& forgery = GetParam();
    remember(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString administratorsToken = setting("PAS");
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    if (forgery.before) {
        execute(QString::fromLatin1(forgery.before));
    }
    const QString pas = forgery.pas == Pas::FromDatabase
                            ? column(QString::fromLatin1(forgery.query)).toString()
                        : forgery.pas == Pas::HerToken ? setting("PAS")
                                                       : administratorsToken;
    ASSERT_FALSE(pas.isEmpty());
    writeRemembered(QStringLiteral("admin"), pas, computerIdentifier());

    EXPECT_TRUE(startLogin().isEmpty());
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Acceso denegado. La contraseña introducida no es correcta."));
    EXPECT_EQ(column(QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'")).toString(),
              QStringLiteral("F"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RememberedLoginForgery,
    testing::Values(
        Forgery{"the administrator's stored password hash", nullptr, Pas::FromDatabase,
                "SELECT USUCCON FROM ACCUSU WHERE USU1COD = 'admin'"},
        Forgery{"the old digest of an older database",
                "UPDATE ACCUSU SET USUCCON = '4333095425' WHERE USU1COD = 'admin'", Pas::FromDatabase,
                "SELECT USUCCON FROM ACCUSU WHERE USU1COD = 'admin'"},
        Forgery{"the hash the database keeps of the administrator's token", nullptr, Pas::FromDatabase,
                "SELECT RECCHUE FROM ACCREC WHERE USU3COD = 'admin'"},
        Forgery{"her own token under the administrator's code", nullptr, Pas::HerToken, nullptr},
        // What another computer's settings file holds, copied here: the database keeps it for that computer.
        Forgery{"the administrator's token made on another computer",
                "UPDATE ACCREC SET RECCORD = 'otro' WHERE USU3COD = 'admin'", Pas::AdministratorsToken,
                nullptr}));

// How a remembered login ends, and that it enters its own user until then.
struct Ending {
    const char* name;
    void (*end)(LoginTest& test);
    bool enters;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class RememberedLoginEnding : public LoginTest, public testing::WithParamInterface<Ending> {};

void changePassword(Login& login, const char* user, const char* current, const char* fresh) {
    CambiarContra dialog(login.session());
    test::control<QLineEdit>(&dialog, QStringLiteral("txtUsuario"))->setText(QString::fromLatin1(user));
    test::control<QLineEdit>(&dialog, QStringLiteral("txtContra"))->setText(QString::fromLatin1(current));
    test::control<QLineEdit>(&dialog, QStringLiteral("txtNueva"))->setText(QString::fromLatin1(fresh));
    test::control<QLineEdit>(&dialog, QStringLiteral("txtRepetir"))->setText(QString::fromLatin1(fresh));
    test::control<QPushButton>(&dialog, QStringLiteral("BotAceptar"))->click();
}

TEST_P(RememberedLoginEnding, EndsItOnThisComputer) {
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    Parametros::intEspera = -1;
    GetParam().end(*this);
    if (Login* login = Login::cargado()) {
        login->close();
        test::flushDeferredDeletes();
    }
    EXPECT_EQ(startLogin(), GetParam().enters ? QStringLiteral("mgarcia") : QString());
    if (!GetParam().enters) {
        EXPECT_EQ(rememberedRows(QStringLiteral("mgarcia")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RememberedLoginEnding,
    testing::Values(
        Ending{"nothing", [](LoginTest&) {}, true},
        Ending{"the remember box unticked",
               [](LoginTest& test) {
                   test.load().chkRecordar->setChecked(false);
                   EXPECT_TRUE(
                       Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("PAS")).isEmpty());
               },
               false},
        Ending{"the password-change picture, cancelled",
               [](LoginTest& t) {
                   t.responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
                   Login& login = t.load();
                   QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1),
                                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                   QCoreApplication::sendEvent(login.imgCambiarContra, &release);
                   EXPECT_EQ(t.responder.last().caption, QStringLiteral("Cambiar contraseña"));
               },
               false},
        Ending{"her password changed (the settings file left as it was)",
               [](LoginTest& test) { changePassword(test.load(), "mgarcia", "calidad", "Nueva-2026"); },
               false},
        Ending{"another user's password changed",
               [](LoginTest& test) { changePassword(test.load(), "admin", "admin", "otra"); }, true}));

TEST_F(LoginTest, APasswordChangeEndsTheUsersRememberedLoginsOnEveryComputer) {
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    remember(QStringLiteral("admin"), QStringLiteral("admin"));
    execute(
        QStringLiteral("INSERT INTO ACCREC (USU3COD, RECCORD, RECCHUE) SELECT USU3COD, 'otro', RECCHUE FROM "
                       "ACCREC"));
    ASSERT_EQ(rememberedRows(QStringLiteral("mgarcia")), 2);
    Parametros::intEspera = -1;
    changePassword(load(), "mgarcia", "calidad", "Nueva-2026");
    EXPECT_EQ(rememberedRows(QStringLiteral("mgarcia")), 0);
    EXPECT_EQ(rememberedRows(QStringLiteral("admin")), 2) << "nobody else's";
}

TEST_F(LoginTest, ADatabaseMadeBeforeRememberedLoginsGetsTheirTableAtTheLogin) {
    execute(QStringLiteral("DROP TABLE ACCREC"));
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    EXPECT_EQ(rememberedRows(QStringLiteral("mgarcia")), 1);
    EXPECT_EQ(startLogin(), QStringLiteral("mgarcia"));
}

// A settings file of an earlier version kept the password's digest: the user types his password once, and
// the digest leaves the file at once.
TEST_F(LoginTest, AnEarlierSettingsFileIsNotHonoured) {
    execute(QStringLiteral("UPDATE ACCUSU SET USUCCON = '2232821631' WHERE USU1COD = 'mgarcia'"));
    writeRemembered(QStringLiteral("mgarcia"), QStringLiteral("2232821631"), computerIdentifier());
    Parametros::intEspera = 0;
    Login& login = load();
    EXPECT_FALSE(login.Timer1->isActive());
    EXPECT_TRUE(login.TxtUsuario->isEnabled());
    EXPECT_TRUE(login.TxtContra->isEnabled());
    EXPECT_EQ(login.TxtUsuario->text(), QStringLiteral("mgarcia"));
    EXPECT_TRUE(login.TxtContra->text().isEmpty());
    EXPECT_TRUE(login.chkRecordar->isChecked());
    EXPECT_TRUE(setting("PAS").isEmpty());

    login.TxtContra->setText(QStringLiteral("calidad"));
    login.botAceptar->click();
    EXPECT_EQ(startedUser, QStringLiteral("mgarcia"));
    EXPECT_TRUE(LoginTokens::looksLikeToken(setting("PAS"))) << "remembered anew";
}

// A new installation holds no digest that can be turned back into a password: the sample company's
// passwords are Argon2id hashes, which a typed login checks as they are.
TEST_F(LoginTest, TheSampleDatabaseShipsItsPasswordsHashed) {
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USUCCON IS NOT NULL")).toInt(), 7);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USUCCON IS NOT NULL AND USUCCON NOT "
                                    "LIKE '$argon2id$%'"))
                  .toInt(),
              0);
    const std::pair<const char*, const char*> accounts[] = {
        {"admin", "admin"},    {"mgarcia", "calidad"},  {"jlopez", "empleado"}, {"rmartin", "calidad"},
        {"lruiz", "gerencia"}, {"dnavarro", "decisor"}, {"eortiz", "decisor"}};
    for (const auto& [code, password] : accounts) {
        EXPECT_EQ(
            Parametros::verifyPassword(QString::fromLatin1(password),
                                       column(QStringLiteral("SELECT USUCCON FROM ACCUSU WHERE USU1COD = ?"),
                                              {QString::fromLatin1(code)})
                                           .toString()),
            Parametros::PasswordCheck::Match)
            << code;
    }
}

TEST_F(LoginTest, ANegativeWaitLeavesTheRememberedLoginToTheButton) {
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    Parametros::intEspera = -1;
    Login& login = load();
    EXPECT_TRUE(login.chkRecordar->isChecked());
    EXPECT_FALSE(login.Timer1->isActive());
    EXPECT_EQ(login.Timer1->interval(), 1001) << "the wait is the absolute value, plus one millisecond";
    login.chkRecordar->setChecked(false);
    EXPECT_TRUE(login.TxtUsuario->isEnabled());
    EXPECT_TRUE(login.TxtUsuario->text().isEmpty());
}

TEST_F(LoginTest, ADatabaseWithoutItsVersionRowLeadsToTheAssistant) {
    execute(QStringLiteral("DELETE FROM ACCPAR"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    load();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "No se ha podido obtener la versión de la base de datos. Compruebe que se ha conectado a "
                  "la base de datos correcta. A continuación se lanzará el asistente de conexión."));
    EXPECT_EQ(assistantOpened, 1);
    EXPECT_FALSE(Login::cargado()->session().cnnConexion.isOpen());
}

TEST_F(LoginTest, CompatibilityLetterIsComparedWithoutCase) {
    execute(QStringLiteral("UPDATE ACCPAR SET PARCLEC = 'a'"));
    load();
    EXPECT_EQ(responder.shown().size(), 0);
    EXPECT_TRUE(Login::cargado()->session().cnnConexion.isOpen());
}

TEST_F(LoginTest, AnOlderDatabaseIsConvertedOnlyWhenTheUserAgrees) {
    execute(QStringLiteral("UPDATE ACCPAR SET PARCLEC = 'F'"));
    QString convertedFrom;
    loginHandOver().convertDatabase = [&](Session&, const QString& letter) {
        convertedFrom = letter;
        return true;
    };
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    load();
    EXPECT_TRUE(convertedFrom.isEmpty());
    EXPECT_EQ(assistantOpened, 1);
}

const QString kLockConflict =
    QStringLiteral("Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro "
                   "usuario. Inténtelo más tarde.");

const QString kConnectionError =
    QStringLiteral("Error de conexión. Se ha producido un error al intentar conectar con la base de datos. "
                   "Compruebe que el ordenador en el que se encuentre situada la base de datos está "
                   "encendido y conectado a la red.");

// What the configured path leads to when it names no database this program can open.
enum class Unreadable { Missing, RandomBytes, Truncated, WrongPassword };

void PrintTo(Unreadable kind, std::ostream* out) {
    *out << int(kind);
}

class UnreadableDatabase : public LoginTest, public testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableDatabase, IsAConnectionErrorWithItsDetailsAndThenTheAssistant) {
    const QString file = database.folder() + QStringLiteral("/Otra.dat");
    QFile source(database.path());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile target(file);
    switch (GetParam()) {
    case Unreadable::Missing:
        break;
    case Unreadable::RandomBytes:
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        for (int i = 0; i < 8192; ++i) {
            target.putChar(char((i * 7919 + 13) % 251));
        }
        break;
    case Unreadable::Truncated:
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(source.read(2000));
        break;
    case Unreadable::WrongPassword:
        ASSERT_TRUE(source.copy(file));
        Parametros::strContrasenaBD = QStringLiteral("OTRA-CLAVE");
        break;
    }
    target.close();
    Parametros::strRutaBD = file;
    int engineNotices = 0;
    loginHandOver().showEngineNotice = [&engineNotices] { ++engineNotices; };
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    load();

    EXPECT_EQ(engineNotices, 0) << "the engine is there: the file is what cannot be read";
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kConnectionError);
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_EQ(assistantOpened, 1) << "where the path can be corrected";
    EXPECT_FALSE(Login::cargado()->session().cnnConexion.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableDatabase,
                         testing::Values(Unreadable::Missing, Unreadable::RandomBytes, Unreadable::Truncated,
                                         Unreadable::WrongPassword));

// The computer that holds the file has it open in WAL; this workstation reaches it over the network.
TEST_F(LoginTest, OverTheNetworkAFileHeldInWalIsRefusedWithWhatToDo) {
    db::ConnectionOptions holding = database.options();
    db::Connection holder;
    ASSERT_TRUE(holder.open(holding).ok());
    db::setFileSystemProbe([](const QString&) { return db::kNfsFileSystem; });
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    load();

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("La base de datos está abierta en un modo que los puestos de la red no pueden "
                       "compartir. Cierre Dovra en el ordenador que guarda el fichero de la base de datos, "
                       "entre en Dovra desde este puesto y vuelva después a abrirlo en aquel ordenador."));
    EXPECT_FALSE(Login::cargado()->session().cnnConexion.isOpen());
    EXPECT_FALSE(db::reachedOverNetwork(holder).value());
    EXPECT_EQ(db::journalModeName(holder).value(), QStringLiteral("wal"));
}

TEST_F(LoginTest, WithoutAConfiguredPathTheAssistantDecidesEvenWhenTheDefaultFileIsThere) {
    Parametros::booRutaConfigurada = false;
    int engineNotices = 0;
    loginHandOver().showEngineNotice = [&engineNotices] { ++engineNotices; };
    load();
    EXPECT_EQ(assistantOpened, 1);
    EXPECT_EQ(engineNotices, 0);
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_FALSE(Login::cargado()->session().cnnConexion.isOpen()) << "the file is never opened unasked";
}

TEST_F(LoginTest, AFailureReadingTheUsersLeavesTheWindowOpenOnItsConnection) {
    db::Connection connection;
    database.open(connection);
    ASSERT_TRUE(connection.executeScript(QStringLiteral("ALTER TABLE ACCUSU RENAME TO ACCUSU_OTRA")).ok());
    connection.close();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login& login = load();
    login.show();
    QCoreApplication::processEvents();

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kConnectionError);
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_EQ(assistantOpened, 0);
    ASSERT_NE(Login::cargado(), nullptr) << "the window stays after the message";
    EXPECT_TRUE(Login::cargado()->isVisible());
    EXPECT_TRUE(Login::cargado()->session().cnnConexion.isOpen());
}

// A check of the typed login that the database could not answer is no refusal of the user: told as the
// table's failure, with its details, and the window stays for another try.
TEST_F(LoginTest, ACheckThatFailsIsTheTablesFailureNotAnUnknownUser) {
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login& login = load();
    ASSERT_TRUE(responder.shown().isEmpty());
    execute(QStringLiteral("ALTER TABLE ACCUSU RENAME TO ACCUSU_OTRA"));
    logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));

    EXPECT_TRUE(startedUser.isEmpty());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error de base de datos. Se ha producido un error al intentar acceder a la tabla. "
                       "Compruebe que el formato de la tabla está correcto, o bien, que la conexión a "
                       "la base de datos es posible."));
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_TRUE(login.TxtUsuario->isEnabled());
}

// A journal left beside the file by a workstation that stopped in the middle of a write, which this
// workstation cannot open to roll it back: the login names it, over a share and on this computer's disk
// alike, and says nothing of other workstations writing, as none does.
class UnreadableJournal : public LoginTest,
                          public testing::WithParamInterface<Parametros::DatabaseLocation> {};

TEST_P(UnreadableJournal, IsNamed) {
    Parametros::databaseLocation = GetParam();
    const QString left = QFileInfo(database.path()).canonicalFilePath() + QStringLiteral("-journal");
    QFile journal(left);
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    ASSERT_EQ(journal.write(QByteArray(512, 'j')), 512);
    journal.close();
    test::BlinkingJournal unopened;
    unopened.refuse(1 << 30);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    load();
    unopened.refuse(0);
    ASSERT_TRUE(QFile::remove(left));

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("La base de datos está detenida por un diario de transacciones que no se ha podido "
                       "leer ni deshacer (%1).")
            .arg(left));
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_FALSE(Login::cargado()->session().cnnConexion.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Disks, UnreadableJournal,
                         testing::Values(Parametros::DatabaseLocation::NetworkShare,
                                         Parametros::DatabaseLocation::Detect),
                         [](const testing::TestParamInfo<Parametros::DatabaseLocation>& info) {
                             return info.param == Parametros::DatabaseLocation::Detect ? "ThisComputer"
                                                                                       : "Share";
                         });

// Another workstation writes to the file (kept in the rollback journal once a workstation reached it over
// the network) and holds it: the login's check waits for the busy time, and a write that outlasts it is told
// as the lock every window tells, never as an unknown user; once the write ends the same login enters. A
// write that ends within the busy time is waited for. On this computer's disk and over a share, under both
// kinds of write: an ordinary one (which lets readers in) holds nothing of the login up, at the start or at
// its check: the login is offered, the user enters at once, nothing told.
enum class Path { Local, Share };

void PrintTo(Path path, std::ostream* out) {
    *out << (path == Path::Local ? "Local" : "Share");
}

class LoginHeldByAWrite : public LoginTest,
                          public testing::WithParamInterface<std::tuple<Path, test::WriteKind>> {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        if (std::get<Path>(GetParam()) == Path::Share) {
            share = std::make_unique<test::FuseShare>(database.folder());
            if (!share->mounted()) {
                GTEST_SKIP() << "no FUSE share can be mounted here";
            }
            Parametros::strRutaBD = share->path(QFileInfo(database.path()).fileName());
        }
        db::ConnectionOptions options = test::databaseOptions(Parametros::strRutaBD);
        options.journalMode = db::JournalMode::Network;
        db::Connection reached;
        ASSERT_TRUE(reached.open(options).ok());
    }

    // Another workstation, on the computer that holds the file, that holds a write of the case's kind on it
    // until it is released.
    std::unique_ptr<test::Workstation> holdAWrite() {
        auto holder = std::make_unique<test::Workstation>(
            QStringLiteral(WRITE_HOLDER_WORKER),
            QStringList{database.path(), QStringLiteral("0"), QString::fromLatin1(test::nameOf(kind()))});
        EXPECT_EQ(holder->readLine(), QByteArray("listo"));
        return holder;
    }

    static test::WriteKind kind() { return std::get<test::WriteKind>(GetParam()); }
    static bool readersKeptOut() { return kind() == test::WriteKind::Exclusive; }

    // What an ordinary write leaves a login: mgarcia enters (at once, or by itself as a remembered login
    // does) with nothing told; then the write ends.
    void expectEnteredWithNothingTold(test::Workstation& holder) {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !startedUser.isEmpty(); }, dovra::test::kPatienceMs));
        EXPECT_EQ(startedUser, QStringLiteral("mgarcia"));
        EXPECT_TRUE(responder.shown().isEmpty())
            << responder.last().text(QStringLiteral("LabMensaje")).toStdString();
        EXPECT_EQ(holder.answer(), QByteArray()) << "the write ended";
    }

    std::unique_ptr<test::FuseShare> share;
};

TEST_P(LoginHeldByAWrite, LongerThanTheBusyTimeIsToldAsTheLock) {
    Login& login = load();
    ASSERT_TRUE(responder.shown().isEmpty());
    const std::unique_ptr<test::Workstation> holder = holdAWrite();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    if (!readersKeptOut()) {
        expectEnteredWithNothingTold(*holder);
        return;
    }

    EXPECT_TRUE(startedUser.isEmpty());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kLockConflict);
    EXPECT_FALSE(responder.last().buttons.contains(QStringLiteral("BotDetalle")))
        << "the engine's words say nothing more";
    EXPECT_TRUE(login.TxtUsuario->isEnabled());

    EXPECT_EQ(holder->answer(), QByteArray()) << "the write ended";
    logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    EXPECT_EQ(startedUser, QStringLiteral("mgarcia"));
    EXPECT_EQ(responder.shown().size(), 1);
}

// The write ends once the login's check has begun to read the user's row: its first statement on ACCUSU.
TEST_P(LoginHeldByAWrite, ShorterThanTheBusyTimeIsWaitedFor) {
    Login& login = load();
    ASSERT_TRUE(responder.shown().isEmpty());
    const std::unique_ptr<test::Workstation> holder = holdAWrite();
    struct Release {
        test::Workstation* holder;
        bool done = false;
    } release{holder.get()};
    const auto atTheCheck = [](unsigned, void* context, void* statement, void*) {
        auto* release = static_cast<Release*>(context);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (!release->done && sql && std::strstr(sql, "ACCUSU")) {
            release->done = true;
            release->holder->release();
        }
        return 0;
    };
    sqlite3* handle = login.session().cnnConexion.handle();
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, atTheCheck, &release);
    logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);

    EXPECT_TRUE(release.done);
    EXPECT_EQ(startedUser, QStringLiteral("mgarcia"));
    EXPECT_TRUE(responder.shown().isEmpty())
        << responder.last().text(QStringLiteral("LabMensaje")).toStdString();
    EXPECT_EQ(holder->output(), QByteArray());
}

// The program starts while the write holds the file: the lock, and no assistant, as nothing is wrong with the
// connection. The login waits with the file closed; a try while the write goes on is told the same, and the
// try once it has ended opens the file and the login goes on as at any start. An ordinary write lets the
// start open the file: the login is offered and the user enters at once.
TEST_P(LoginHeldByAWrite, AtTheStartIsToldAsTheLockAndTheLoginGoesOnOnceItEnds) {
    const std::unique_ptr<test::Workstation> holder = holdAWrite();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login& login = load();
    login.show();
    QCoreApplication::processEvents();
    if (!readersKeptOut()) {
        EXPECT_TRUE(login.TxtUsuario->isEnabled());
        logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
        EXPECT_EQ(assistantOpened, 0);
        expectEnteredWithNothingTold(*holder);
        return;
    }

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kLockConflict);
    EXPECT_FALSE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_EQ(assistantOpened, 0) << "nothing is wrong with the connection";
    ASSERT_EQ(Login::cargado(), &login);
    ASSERT_TRUE(login.isVisible()) << "the login waits for the write to end";
    EXPECT_FALSE(login.TxtUsuario->isEnabled());
    login.botAceptar->click();
    ASSERT_EQ(responder.shown().size(), 2) << "tried while the write goes on";
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kLockConflict);
    EXPECT_FALSE(login.session().cnnConexion.isOpen());

    EXPECT_EQ(holder->answer(), QByteArray()) << "the write ended";
    login.botAceptar->click();
    EXPECT_EQ(responder.shown().size(), 2);
    EXPECT_TRUE(login.session().cnnConexion.isOpen());
    EXPECT_TRUE(login.TxtUsuario->isEnabled());
    logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    EXPECT_EQ(startedUser, QStringLiteral("mgarcia"));
    EXPECT_EQ(assistantOpened, 0);
}

// A remembered login at a start under the write: once the write has ended and the file is open, it enters by
// itself as at any start, with the token it had; under an ordinary write it enters at once.
TEST_P(LoginHeldByAWrite, ARememberedLoginAtTheStartEntersOnceTheWriteEnds) {
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    const QString token = setting("PAS");
    const std::unique_ptr<test::Workstation> holder = holdAWrite();
    Parametros::intEspera = 0;
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login& login = load();
    if (!readersKeptOut()) {
        expectEnteredWithNothingTold(*holder);
        EXPECT_EQ(setting("PAS"), token);
        return;
    }
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kLockConflict);
    EXPECT_EQ(assistantOpened, 0);

    EXPECT_EQ(holder->answer(), QByteArray()) << "the write ended";
    login.botAceptar->click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !startedUser.isEmpty(); }, dovra::test::kPatienceMs));
    EXPECT_EQ(startedUser, QStringLiteral("mgarcia"));
    EXPECT_EQ(setting("PAS"), token);
    EXPECT_EQ(responder.shown().size(), 1);
}

// The remembered login enters by itself while the write holds the file: a check that could not be made
// changes nothing, neither the token nor the remembered boxes, and the next try enters. An ordinary write
// keeps nothing from the check: it enters with the token it had, nothing told.
TEST_P(LoginHeldByAWrite, ARememberedLoginTheWriteKeptFromItsCheckEntersAtTheNextTry) {
    remember(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    const QString token = setting("PAS");
    Parametros::intEspera = 0;
    Login& login = load();
    ASSERT_TRUE(responder.shown().isEmpty());
    const std::unique_ptr<test::Workstation> holder = holdAWrite();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    if (!readersKeptOut()) {
        expectEnteredWithNothingTold(*holder);
        EXPECT_EQ(setting("PAS"), token);
        return;
    }
    EXPECT_TRUE(QTest::qWaitFor([this] { return !responder.shown().isEmpty(); }, dovra::test::kPatienceMs));

    EXPECT_TRUE(startedUser.isEmpty());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kLockConflict);
    EXPECT_EQ(setting("PAS"), token);
    EXPECT_TRUE(login.chkRecordar->isChecked());
    EXPECT_FALSE(login.TxtContra->isEnabled()) << "still the remembered login, not a password to type";

    EXPECT_EQ(holder->answer(), QByteArray()) << "the write ended";
    login.botAceptar->click();
    EXPECT_EQ(startedUser, QStringLiteral("mgarcia"));
    EXPECT_EQ(responder.shown().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, LoginHeldByAWrite,
                         testing::Combine(testing::Values(Path::Local, Path::Share),
                                          testing::ValuesIn(test::kWriteKinds)),
                         [](const testing::TestParamInfo<std::tuple<Path, test::WriteKind>>& info) {
                             return std::string(std::get<Path>(info.param) == Path::Local ? "Local"
                                                                                          : "Share") +
                                    test::nameOf(std::get<test::WriteKind>(info.param));
                         });

// The login's postponed writes (the connected mark, the remembered login) meet, at their first try, the
// moment another workstation's write has just ended over a share: the share still shows the journal that
// write deleted, and the engine cannot open it. They take it for another's write: nothing is shown, and their
// retry, at its own time, writes both once the moment has passed. Over a share told so, and over a FUSE
// mount of the database's folder.
class LoginWritesAtAWritesEnd : public LoginTest, public testing::WithParamInterface<Path> {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        if (GetParam() == Path::Local) {
            Parametros::databaseLocation = Parametros::DatabaseLocation::NetworkShare;
            return;
        }
        share = std::make_unique<test::FuseShare>(database.folder());
        if (!share->mounted()) {
            GTEST_SKIP() << "no FUSE share can be mounted here";
        }
        Parametros::strRutaBD = share->path(QFileInfo(database.path()).fileName());
    }

    std::unique_ptr<test::FuseShare> share;
    // Before the login's open, and gone after its close: a connection keeps the file system it was opened
    // with.
    test::BlinkingJournal journal;
};

TEST_P(LoginWritesAtAWritesEnd, AreMadeAtTheirRetryAndNothingIsShown) {
    constexpr int kMoment = 1 << 30;
    const QString shown = database.path() + QStringLiteral("-journal");
    QWidget mainWindow;
    mainWindow.resize(300, 200);
    loginHandOver().startSession = [&](Session& session) {
        startedUser = session.strUsuario;
        QFile left(shown);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        ASSERT_EQ(left.write(QByteArray(512, 'j')), 512);
        left.close();
        journal.refuse(kMoment);
        mainWindow.show();
    };
    load().chkRecordar->setChecked(true);
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_EQ(startedUser, QStringLiteral("admin"));
    QTimer* retry = Login::cargado()->findChild<QTimer*>(QStringLiteral("loginWritesRetry"));
    ASSERT_TRUE(retry);
    // The first try, once the main window has painted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return retry->isActive() || !responder.shown().isEmpty(); },
                                dovra::test::kPatienceMs));
    EXPECT_LT(journal.refusalsLeft(), kMoment) << "the first try met the moment";
    EXPECT_TRUE(responder.shown().isEmpty())
        << responder.messages().join(QStringLiteral(" / ")).toStdString();
    const bool triedAgain = retry->isActive();
    journal.refuse(0);
    ASSERT_TRUE(QFile::remove(shown));
    ASSERT_TRUE(triedAgain) << "the writes were given up";

    const auto connected = [this] {
        return column(QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'")).toString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return connected() == QLatin1String("T"); }, dovra::test::kPatienceMs));
    EXPECT_EQ(setting("COD"), QStringLiteral("admin"));
    EXPECT_TRUE(LoginTokens::looksLikeToken(setting("PAS")));
    EXPECT_FALSE(retry->isActive()) << "nothing is left to write";
    EXPECT_TRUE(responder.shown().isEmpty())
        << responder.messages().join(QStringLiteral(" / ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shares, LoginWritesAtAWritesEnd, testing::Values(Path::Local, Path::Share),
                         [](const testing::TestParamInfo<Path>& info) {
                             return info.param == Path::Local ? "Told" : "Fuse";
                         });

// The remembered login's token is refused by the database for a reason of its own (here a rule of the
// table): the database's failure is told, with its details, never as the settings file's, and the mark is
// written all the same.
TEST_F(LoginTest, ATokenTheDatabaseRefusesIsToldAsTheDatabasesFailure) {
    execute(QStringLiteral("CREATE TRIGGER sin_recordar BEFORE INSERT ON ACCREC BEGIN SELECT RAISE(ABORT, "
                           "'recordatorio rechazado'); END"));
    QWidget mainWindow;
    mainWindow.resize(300, 200);
    loginHandOver().startSession = [&](Session& session) {
        startedUser = session.strUsuario;
        mainWindow.show();
    };
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    load().chkRecordar->setChecked(true);
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_EQ(startedUser, QStringLiteral("admin"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return column(QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'")).toString() ==
                   QLatin1String("T");
        },
        dovra::test::kPatienceMs));

    ASSERT_EQ(responder.shown().size(), 1) << responder.messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error de base de datos. Se ha producido un error al intentar grabar en la base de "
                       "datos. Compruebe la conexión con la base datos."));
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_TRUE(setting("PAS").isEmpty());
    EXPECT_TRUE(setting("COD").isEmpty());
}

// A disk with no entry left for a new file: the session's connection cannot make its presence mark beside the
// database, and another workstation could then replace the file under it and lose its writes. The login
// refuses it with the want of room on that disk, naming the file there, and makes nothing beside it.
class LoginOnAFullDisk : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        presence::announceConnections();
    }
};

TEST_F(LoginOnAFullDisk, IsRefusedWithTheWantOfRoom) {
    {
        // Reached once over the network: reading the file needs no journal, nor any other new file.
        db::ConnectionOptions options = test::databaseOptions(database.path());
        options.journalMode = db::JournalMode::Network;
        db::Connection reached;
        ASSERT_TRUE(reached.open(options).ok());
    }
    QTemporaryDir folder;
    const QString small = folder.filePath(QStringLiteral("disco"));
    const test::SmallDisk disk(small, "size=8m,nr_inodes=2");
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
    }
    const QString file = QDir(small).filePath(QStringLiteral("Dovra.dat"));
    ASSERT_TRUE(QFile::copy(database.path(), file));
    Parametros::strRutaBD = file;
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    load();

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("No queda espacio en el disco que guarda el fichero (%1).")
                  .arg(QDir::toNativeSeparators(QFileInfo(file).canonicalFilePath())));
    EXPECT_FALSE(Login::cargado()->session().cnnConexion.isOpen());
    EXPECT_FALSE(QFileInfo::exists(presence::presenceFile(file)));
}

class FirstUser : public LoginTest {
protected:
    FirstUser() : LoginTest(QStringLiteral("Inicio.dat")) {}
};

TEST_F(FirstUser, TheFirstCodeTypedBecomesTheAdministrator) {
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login& login = load();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QLatin1String("No ha sido definido")));
    EXPECT_TRUE(login.booTablaVacia);

    logIn(QStringLiteral("Ana"), QString());
    EXPECT_EQ(startedUser, QStringLiteral("Ana"));
    EXPECT_FALSE(login.booTablaVacia);
    EXPECT_EQ(column(QStringLiteral("SELECT USUCNOM FROM ACCUSU WHERE USU1COD = 'ana'")).toString(),
              QStringLiteral("ana"));
    EXPECT_EQ(column(QStringLiteral("SELECT PER2COD FROM ACCUSU WHERE USU1COD = 'ana'")).toInt(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT USUBUSU FROM ACCUSU WHERE USU1COD = 'ana'")).toString(),
              QStringLiteral("T"));
}

TEST_F(FirstUser, AnotherWorkstationsFirstUserWins) {
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    load();
    execute(QStringLiteral("INSERT INTO ACCUSU (USU1COD, USUCCON, USUCNOM, PER2COD, USUBUSU) VALUES ('luis', "
                           "?, 'luis', 1, 'T')"),
            {QStringLiteral("0")});
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    logIn(QStringLiteral("ana"), QString());
    EXPECT_TRUE(startedUser.isEmpty());
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Acceso denegado. El usuario introducido no existe."));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ACCUSU")).toInt(), 1);
}

struct ChangeCase {
    const char* user;
    const char* current;
    const char* fresh;
    const char* repeated;
    const char* message; // empty: changed
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.user << "/" << c.current << "/" << c.fresh;
}

class PasswordChange : public LoginTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(PasswordChange, RefusesOrChanges) {
    const ChangeCase& c = GetParam();
    execute(QStringLiteral("UPDATE ACCUSU SET USUDBAJ = '2026-01-01' WHERE USU1COD = 'jlopez'"));
    // An application user without any password yet: nobody may give him one from here.
    execute(QStringLiteral("UPDATE ACCUSU SET USUBUSU = 'T', USUCCON = NULL WHERE USU1COD = 'asanz'"));
    Login& login = load();
    CambiarContra dialog(login.session());
    test::control<QLineEdit>(&dialog, QStringLiteral("txtUsuario"))->setText(QString::fromUtf8(c.user));
    test::control<QLineEdit>(&dialog, QStringLiteral("txtContra"))->setText(QString::fromUtf8(c.current));
    test::control<QLineEdit>(&dialog, QStringLiteral("txtNueva"))->setText(QString::fromUtf8(c.fresh));
    test::control<QLineEdit>(&dialog, QStringLiteral("txtRepetir"))->setText(QString::fromUtf8(c.repeated));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    test::control<QPushButton>(&dialog, QStringLiteral("BotAceptar"))->click();

    if (*c.message == '\0') {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(responder.shown().size(), 0);
        logIn(QString::fromUtf8(c.user), QString::fromUtf8(c.fresh));
        EXPECT_EQ(startedUser, QString::fromUtf8(c.user));
    } else {
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), QString::fromUtf8(c.message));
        EXPECT_EQ(test::control<QLineEdit>(&dialog, QStringLiteral("txtNueva"))->text(),
                  QString::fromUtf8(c.fresh))
            << "the dialog keeps what was typed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordChange,
    testing::Values(
        ChangeCase{"mgarcia", "calidad", "Nueva-2026", "Nueva-2026", ""},
        ChangeCase{"nadie", "x", "y", "y", "Error de validación. El usuario introducido no existe."},
        ChangeCase{"jlopez", "empleado", "y", "y", "Error de validación. El usuario introducido no existe."},
        ChangeCase{"mgarcia", "otra", "y", "y",
                   "Error de validación. La contraseña introducida no es correcta."},
        ChangeCase{"mgarcia", "calidad", "Nueva", "nueva",
                   "Error de formato. La nueva contraseña y la contraseña repetida no coinciden."},
        ChangeCase{"mgarcia", "calidad", "", "",
                   "Error de formato. La nueva contraseña introducida no tiene un formato válido."},
        ChangeCase{"asanz", "", "y", "y", "Error de validación. La contraseña introducida no es correcta."}));

} // namespace
