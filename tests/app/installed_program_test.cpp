// The program installed into a temporary root as a package installs it, then started by two users of one
// computer as their desktop menu starts it.
#include "program_run.h"

#include <dovra/build_config.h>
#include <foundation/login_access.h>
#include <foundation/login_tokens.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dovra;

namespace {

using apptest::kPatienceMs;

// One installation into a temporary root for every test here: installing takes a while.
class InstalledProgram : public testing::Test {
protected:
    // Runs once, before the first test of the suite. The outcome goes into the static members,
    // because each test gets a fixture object of its own and could not see what another one held.
    static void SetUpTestSuite() {
        root = std::make_unique<QTemporaryDir>();
        QProcess install;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // CMake puts DESTDIR in front of the absolute prefix, so with a root of /tmp/x the program
        // lands in /tmp/x/usr/bin/Dovra and the computer's own /usr stays untouched.
        environment.insert(QStringLiteral("DESTDIR"), root->path());
        install.setProcessEnvironment(environment);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(BUILD_FOLDER), QStringLiteral("--prefix"),
                       QStringLiteral("/usr")});
        // The wait comes first because the exit code means something only once the process has
        // ended; a command that cannot start or outlasts the patience counts as not installed.
        installed = install.waitForFinished(kPatienceMs) && install.exitCode() == 0;
        log = QString::fromUtf8(install.readAll());
    }
    // Deletes the installed tree as soon as the suite ends instead of leaving it to the
    // destruction of statics at the program's exit.
    static void TearDownTestSuite() { root.reset(); }

    // A fatal failure here keeps the test's body from running, so a failed installation shows its
    // own log in each test rather than a string of missing files.
    void SetUp() override { ASSERT_TRUE(installed) << log.toStdString(); }

    static QString installedFile(const QString& relative) {
        return root->path() + QStringLiteral("/usr/") + relative;
    }

    static inline std::unique_ptr<QTemporaryDir> root;
    static inline bool installed = false;
    static inline QString log;
};

TEST_F(InstalledProgram, PutsTheProgramItsDataTheMenuEntryAndTheIconsUnderThePrefix) {
    for (const char* file :
         {"bin/Dovra", "share/dovra/Inicio.dat", "share/dovra/Prueba.dat", "share/dovra/Ayuda/Ayuda.rtf",
          "share/dovra/Ayuda/Error.rtf", "share/dovra/Sonidos/Error.wav", "share/applications/dovra.desktop",
          "share/icons/hicolor/scalable/apps/dovra.svg", INSTALLED_SOUND_MODULE}) {
        EXPECT_TRUE(QFile::exists(installedFile(QString::fromLatin1(file)))) << file;
    }
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // The single argument fills both places, so 16 gives hicolor/16x16/apps/dovra.png. An icon
        // that is missing or unreadable loads as a null image of size 0x0, which the comparison
        // below also catches.
        const QImage icon(
            installedFile(QStringLiteral("share/icons/hicolor/%1x%1/apps/dovra.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"),
                   {installedFile(QStringLiteral("share/applications/dovra.desktop"))});
    // False also when the validator is not on this computer, so the test then fails rather than
    // skips.
    ASSERT_TRUE(validate.waitForFinished(kPatienceMs));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
}

// A user of the computer: a home of their own with the desktop's folders in it.
class User {
public:
    explicit User(const QString& name) : home_(QDir(folder_.path()).filePath(name)) {
        for (const char* sub : {".config", ".local/share", "run"}) {
            QDir().mkpath(QDir(home_).filePath(QString::fromLatin1(sub)));
        }
        // The XDG base directory rules want the runtime folder open to its owner alone (0700),
        // while mkpath leaves the mode to the umask.
        QFile::setPermissions(QDir(home_).filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString file(const QString& relative) const { return QDir(home_).filePath(relative); }
    QString database() const { return file(QStringLiteral(".local/share/dovra/Dovra.dat")); }
    QString settings() const { return file(QStringLiteral(".config/dovra/Dovra.ini")); }

    // Starts the program from the menu entry's command, on an English desktop with no screen.
    void start(const QString& program) {
        // The rest of the environment, such as PATH, is inherited. The XDG folders are replaced
        // along with HOME, since values inherited from whoever runs the tests would win over HOME
        // and bring both users to the same folders.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), file(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), file(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("run")));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        // Returns without waiting for the program, which lets two users' instances run side by
        // side.
        process_.start(program, {});
    }
    QProcess& process() { return process_; }

    // Waits for the killed process to be gone before the members are destroyed, so that it no
    // longer uses the home when folder_ removes it.
    ~User() {
        process_.kill();
        process_.waitForFinished();
    }

private:
    // Must stay declared before home_, whose initializer reads this folder's path.
    QTemporaryDir folder_;
    QString home_;
    QProcess process_;
};

// The sample database where the installed program proposes it, named in the user's settings, and a remembered
// login that enters at once.
void prepareRememberedLogin(const User& user) {
    // QFile::copy does not create missing folders, so the database's folder has to exist first.
    QDir().mkpath(QFileInfo(user.database()).absolutePath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(BUILD_FOLDER "/bin/Prueba.dat"), user.database()));
    // The copy takes over the source's permissions; these let the owner write whatever the source
    // had.
    QFile::setPermissions(user.database(), QFile::ReadOwner | QFile::WriteOwner);
    QString token;
    {
        // The token is issued through this user's own copy of the database, and the block ends the
        // connection's life before the settings are written and the program starts.
        db::Connection connection;
        db::ConnectionOptions options;
        options.path = user.database();
        options.password = QString::fromLatin1(build::kDefaultDatabasePassword);
        ASSERT_TRUE(connection.open(options).ok());
        db::Status status;
        token = LoginTokens::issue(connection, QStringLiteral("admin"), status);
        ASSERT_TRUE(status.ok()) << status.description().toStdString();
    }
    QDir().mkpath(QFileInfo(user.settings()).absolutePath());
    QFile settings(user.settings());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // PAS takes the issued token, not the password. The three values go into one arg call, which
    // replaces them in a single pass, so a percent sign within a value is not taken for a
    // placeholder.
    settings.write(
        QStringLiteral("[CONEXION]\nCAD=%1\n[ACCESO]\nEspera=0\n[USUARIO]\nCOD=admin\nPAS=%2\nSER=%3\n")
            .arg(user.database(), token, computerIdentifier())
            .toUtf8());
}

TEST_F(InstalledProgram, EachUserLogsInWithSettingsDatabaseAndInstanceOfTheirOwn) {
    User ana(QStringLiteral("ana"));
    User luis(QStringLiteral("luis"));
    // Both programs are started before anything is checked, so the instances overlap. The list
    // holds pointers because a User, with its process and folder, cannot be copied.
    for (User* user : {&ana, &luis}) {
        prepareRememberedLogin(*user);
        user->start(installedFile(QStringLiteral("bin/Dovra")));
    }
    for (User* user : {&ana, &luis}) {
        // Polls the user's database from outside until the program itself has marked admin as
        // connected; the checks after it rely on the start having come that far.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return apptest::firstValue(
                           user->database(),
                           QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'"))
                           .toString() == QLatin1String("T");
            },
            kPatienceMs))
            << "the remembered login entered the session";
        EXPECT_TRUE(QFile::exists(user->file(QStringLiteral("run/Dovra.socket"))));
        EXPECT_EQ(user->process().state(), QProcess::Running) << "the other user's instance does not stop it";
    }
    EXPECT_FALSE(QFile::exists(installedFile(QStringLiteral("bin/Dovra.ini"))));
    EXPECT_FALSE(QFile::exists(installedFile(QStringLiteral("bin/Dovra.dat"))));
}

} // namespace
