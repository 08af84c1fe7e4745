// The program started as a process in a folder of its own, as a new user starts it: its windows are seen
// and answered through the program's test hook.
#pragma once

#include <db/connection.h>
#include <db/exclusive_hold.h>
#include <db/recordset.h>
#include <dovra/build_config.h>
#include <support/fuse_share.h>
#include <support/held_write.h>
#include <support/patience.h>
#include <support/temporary_database.h>
#include <support/window_manager.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>

namespace dovra::apptest {

using test::kPatienceMs;

// Reads a process's lines into seen until one that is `enough`; false when the process ends or takes too
// long first.
inline bool readUntil(QProcess& process, QStringList& seen,
                      const std::function<bool(const QString&)>& enough) {
    while (true) {
        while (process.canReadLine()) {
            const QString read = QString::fromUtf8(process.readLine()).trimmed();
            seen << read;
            if (enough(read)) {
                return true;
            }
        }
        if (process.state() != QProcess::Running || !process.waitForReadyRead(kPatienceMs)) {
            return false;
        }
    }
}

// Reads a process's lines into seen until `line`.
inline bool readUntil(QProcess& process, QStringList& seen, const QString& line) {
    return readUntil(process, seen, [&line](const QString& read) { return read == line; });
}

// The program's windows on the screen, by name, after the lines it wrote.
inline QStringList shownWindows(const QStringList& lines) {
    QStringList shown;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("shown "))) {
            shown << line.mid(6);
        } else if (line.startsWith(QStringLiteral("hidden "))) {
            shown.removeOne(line.mid(7));
        }
    }
    return shown;
}

// The first value the query reads from the database at path; none when it cannot be read.
inline QVariant firstValue(const QString& path, const QString& query) {
    db::Connection connection;
    db::Recordset rows;
    if (!connection.open(test::databaseOptions(path)).ok() || !rows.open(connection, query).ok() ||
        rows.eof()) {
        return {};
    }
    return rows.value(0);
}

// The program beside its two template databases in a fresh folder, with no settings file.
// Its members are public: the cases of parameterised tests drive the program through them.
class FirstRun : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(DOVRA_PROGRAM), program()));
        for (const char* name : {dovra::build::kEmptyTemplateName, dovra::build::kSampleTemplateName}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(BUILD_FOLDER "/bin/") + QString::fromLatin1(name),
                                    file(QString::fromLatin1(name))));
            QFile::setPermissions(file(QString::fromLatin1(name)), QFile::ReadOwner | QFile::WriteOwner);
        }
        QDir().mkpath(file(QStringLiteral("run")));
        QFile::setPermissions(file(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override {
        process_.kill();
        process_.waitForFinished();
    }

    QString file(const QString& relative) const { return QDir(folder_.path()).filePath(relative); }
    QString program() const { return file(QStringLiteral("Dovra")); }

    void writeSettings(const QString& text) {
        QFile settings(file(QStringLiteral("Dovra.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(text.toUtf8());
    }

    virtual QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DOVRA_TEST_HOOK"), QStringLiteral("1"));
        // Offscreen unless DOVRA_TEST_PLATFORM names another (xcb, to run under a window manager).
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           qEnvironmentVariable("DOVRA_TEST_PLATFORM", QStringLiteral("offscreen")));
        // An instance of its own: the single-instance socket lives in this folder.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("run")));
        return environment;
    }

    void start() {
        process_.setProcessEnvironment(environment());
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program(), {});
        ASSERT_TRUE(process_.waitForStarted());
    }

    // The program started once more while the first one runs: its exit code, -1 when it did not end in
    // time and -2 when it crashed.
    int startAgain() const {
        QProcess again;
        QProcessEnvironment second = environment();
        second.remove(QStringLiteral("DOVRA_TEST_HOOK"));
        again.setProcessEnvironment(second);
        again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        again.start(program(), {});
        if (!again.waitForFinished(kPatienceMs)) {
            again.kill();
            again.waitForFinished();
            return -1;
        }
        return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -2;
    }

    // Waits for the program's line `line`, written since the last command sent and after the last line
    // waited for: one read meanwhile (while the test waited for another answer), else the next such line;
    // false when the program ends or takes too long first.
    bool waitFor(const QString& line) {
        if (const qsizetype at = seen_.indexOf(line, std::max(waited_, sentFrom_)); at >= 0) {
            waited_ = at + 1;
            return true;
        }
        const bool read = readUntil(process_, seen_, line);
        waited_ = seen_.size();
        return read;
    }

    // Whether the program runs on a desktop's X screen under a window manager (DOVRA_TEST_PLATFORM=xcb).
    static bool onADesktop() { return qEnvironmentVariable("DOVRA_TEST_PLATFORM") == QLatin1String("xcb"); }

    // Waits until the program shows its window `name` and, on a desktop, until the window manager shows it
    // too (onTheDesktop): what the test does next meets the window as the user sees it.
    ::testing::AssertionResult shows(const QString& name, test::Shown how = test::Shown::mapped,
                                     test::ManagedWindow* found = nullptr) {
        if (!waitFor(QStringLiteral("shown ") + name)) {
            return ::testing::AssertionFailure() << name.toStdString() << " did not show; " << seen();
        }
        return onADesktop() ? onTheDesktop(name, how, found) : ::testing::AssertionSuccess();
    }

    // Waits until the window manager shows the program's shown window `name` (onTheDesktop below).
    ::testing::AssertionResult onTheDesktop(const QString& name, test::Shown how = test::Shown::mapped,
                                            test::ManagedWindow* found = nullptr) {
        const std::optional<QString> asked = askAbout(QStringLiteral("window"), name);
        if (!asked) {
            return ::testing::AssertionFailure() << name.toStdString() << " is not shown; " << seen();
        }
        const QString id = *asked;
        return onTheDesktop(
            name.toStdString().c_str(), [&id](const test::ManagedWindow& window) { return window.is(id); },
            how, found);
    }

    // Waits until the window manager shows the window that `is` recognises (mapped; the active window when
    // asked), and the program has then run what it had queued: Qt asks for an activation it was told before
    // the window's map only once the map reaches it, so a window opened sooner could come under this one.
    // An active window must still be active then. found, when given, receives the window.
    ::testing::AssertionResult onTheDesktop(const char* what,
                                            const std::function<bool(const test::ManagedWindow&)>& is,
                                            test::Shown how = test::Shown::mapped,
                                            test::ManagedWindow* found = nullptr) {
        test::ManagedWindow shown;
        if (::testing::AssertionResult result = test::windowManagerShows(what, is, how, &shown); !result) {
            return result << "; " << seen();
        }
        if (!settled()) {
            return ::testing::AssertionFailure() << "the program ended; " << seen();
        }
        if (how == test::Shown::active) {
            if (const test::ManagedWindow active = test::activeWindow(); !active.is(shown.id)) {
                return ::testing::AssertionFailure()
                       << what << " was active, then \"" << active.title.toStdString()
                       << "\" became the active window";
            }
        }
        if (found) {
            *found = shown;
        }
        return ::testing::AssertionSuccess();
    }

    // What the test hook answers of a shown window's control ("<command> <window> <control> <answer>", for
    // read, state, where and down), or of the window itself without a control ("window <window> <answer>");
    // empty when it is not shown or the program gave no answer.
    std::optional<QString> askAbout(const QString& command, const QString& window,
                                    const QString& control = {}) {
        const QString asked = QStringLiteral("%1 %2 %3").arg(command, window, control).trimmed();
        const QString missing = QStringLiteral("missing %1 %2").arg(window, control).trimmed();
        write(asked);
        if (!readUntil(process_, seen_,
                       [&](const QString& line) {
                           // An empty answer ends where the line is trimmed.
                           return line.startsWith(asked + QLatin1Char(' ')) || line == asked ||
                                  line == missing;
                       }) ||
            seen_.last() == missing) {
            return std::nullopt;
        }
        return seen_.last().mid(asked.size() + 1);
    }

    // Waits until a shown window holds the control, which something the program does by itself (a timer)
    // brings: false when it has not come within the patience.
    bool waitForControl(const QString& window, const QString& control) {
        QElapsedTimer waited;
        waited.start();
        while (!askAbout(QStringLiteral("read"), window, control)) {
            if (waited.elapsed() > kPatienceMs) {
                return false;
            }
            QThread::msleep(100);
        }
        return true;
    }

    // Sends the program a command. What the program wrote before it is read first: a wait (waitFor) meets
    // only the lines written from here on.
    void send(const QString& command) {
        readWritten();
        sentFrom_ = seen_.size();
        write(command);
    }

    // Waits until the program has run every command sent so far (and what they set off at once). The lines
    // read meanwhile are still there for the next waitFor.
    bool settled() {
        write(QStringLiteral("click Marca marca"));
        return readUntil(process_, seen_, QStringLiteral("missing Marca marca"));
    }

    bool sawLine(const QString& line) const { return seen_.contains(line); }

    // The assistant has finished with a restart: what the program shows from here is the restart's.
    void assistantFinished() { restartFrom_ = seen_.size(); }

    // The login window whose load opened the assistant is never shown: since the assistant finished, one
    // login has shown and none has hidden, once the program has run what it had queued when that one showed.
    bool onlyTheNewLoginShown() {
        if (!settled()) {
            return false;
        }
        seen_.removeLast(); // the mark's own answer, which no window of the program gave
        const QStringList since = seen_.mid(restartFrom_);
        return since.count(QStringLiteral("shown Login")) == 1 &&
               !since.contains(QStringLiteral("hidden Login"));
    }

    void logIn(const QString& user, const QString& password) {
        send(QStringLiteral("set Login TxtUsuario ") + user);
        send(QStringLiteral("set Login TxtContra ") + password);
        send(QStringLiteral("click Login botAceptar"));
    }

    // Sets the program up on a copy of the sample database at relative, reached on the disk or over a share
    // of its folder (a FUSE mount, kept in share), with another workstation (holder) open on the computer
    // that holds the file, that reached it once over the network: the rollback journal from then on, for
    // every workstation, where a write keeps every reader out. The database's path; empty when no share can
    // be mounted here.
    QString besideAnotherWorkstation(const QString& relative, bool overAShare, db::Connection& holder,
                                     std::unique_ptr<test::FuseShare>& share) {
        const QString database = sampleDatabase(relative);
        QString configured = database;
        if (overAShare) {
            share = std::make_unique<test::FuseShare>(QFileInfo(database).absolutePath());
            if (!share->mounted()) {
                return {};
            }
            configured = share->path(QFileInfo(database).fileName());
        }
        writeSettings(QStringLiteral("[CONEXION]\nCAD=%1\n").arg(configured));
        db::ConnectionOptions options = test::databaseOptions(database);
        options.journalMode = db::JournalMode::Network;
        EXPECT_TRUE(holder.open(options).ok());
        return database;
    }

    // Logs in while another workstation (holder, open on the file) takes a long write of that kind on the
    // database the moment the login hides: the main window loads under it.
    void logInUnderAWrite(db::Connection& holder, const QString& user, const QString& password,
                          test::WriteKind kind = test::WriteKind::Exclusive) {
        send(QStringLiteral("pause hidden Login"));
        logIn(user, password);
        ASSERT_TRUE(waitFor(QStringLiteral("hidden Login"))) << seen();
        ASSERT_TRUE(test::holdWrite(holder, kind).ok());
        send(QStringLiteral("go"));
    }

    // How many of the program's waits for another's lock have run out (db::BusyWait::waitsRunOut), as the
    // test hook answers; -1 without an answer.
    int waitsRunOut() {
        write(QStringLiteral("waits"));
        if (!readUntil(process_, seen_,
                       [](const QString& line) { return line.startsWith(QStringLiteral("waits ")); })) {
            return -1;
        }
        return seen_.last().mid(6).toInt();
    }

    // Waits until the timer `timer` of the shown window has fired `times` times since this was first asked
    // about it (the test hook counts from its first question): false when it has not within the patience
    // each time.
    bool timerFired(const QString& window, const QString& timer, int times) {
        QElapsedTimer waited;
        waited.start();
        int last = 0;
        for (;;) {
            const std::optional<QString> fired = askAbout(QStringLiteral("fired"), window, timer);
            if (!fired) {
                return false;
            }
            if (fired->toInt() >= times) {
                return true;
            }
            if (fired->toInt() != std::exchange(last, fired->toInt())) {
                waited.restart();
            }
            if (waited.elapsed() > kPatienceMs) {
                return false;
            }
            QThread::msleep(100);
        }
    }

    // Started on a copy of the sample database and logged in as user: the main window shows.
    void startLoggedInOnSample(const QString& user, const QString& password) {
        writeSettings(
            QStringLiteral("[CONEXION]\nCAD=%1\n").arg(sampleDatabase(QStringLiteral("Calidad.dat"))));
        start();
        ASSERT_TRUE(shows(QStringLiteral("Login")));
        logIn(user, password);
        ASSERT_TRUE(shows(QStringLiteral("Principal")));
    }

    // From the main window: a new customer's card over the customers' list, then a new supplier's card over
    // the suppliers' list, each with a name typed in.
    void openTwoChangedCards() {
        send(QStringLiteral("press Principal imgModulo(1)"));
        send(QStringLiteral("trigger Principal FIC_CLI"));
        ASSERT_TRUE(shows(QStringLiteral("Clientes")));
        send(QStringLiteral("click Clientes botNuevo"));
        ASSERT_TRUE(shows(QStringLiteral("FichaCliente")));
        send(QStringLiteral("set FichaCliente txtNombre Cliente sin grabar"));
        send(QStringLiteral("trigger Principal FIC_PRO"));
        ASSERT_TRUE(shows(QStringLiteral("Proveedores")));
        send(QStringLiteral("click Proveedores botNuevo"));
        ASSERT_TRUE(shows(QStringLiteral("FichaProveedor")));
        send(QStringLiteral("set FichaProveedor txtNombre Proveedor sin grabar"));
    }

    // The assistant from its first page: an existing database at path, then Finalizar.
    void chooseExisting(const QString& path) {
        send(QStringLiteral("click AsistenteConexion BotSiguiente"));
        send(QStringLiteral("check AsistenteConexion OptExistente 1"));
        send(QStringLiteral("click AsistenteConexion BotSiguiente"));
        send(QStringLiteral("set AsistenteConexion TxtRutaBD ") + path);
        send(QStringLiteral("click AsistenteConexion BotSiguiente"));
        send(QStringLiteral("click AsistenteConexion BotAceptar"));
    }

    // A value of the settings file (the keys of its sections have names of their own).
    QString setting(const char* key) const {
        QFile settings(file(QStringLiteral("Dovra.ini")));
        if (!settings.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QByteArray start = QByteArray(key) + '=';
        for (const QByteArray& line : settings.readAll().split('\n')) {
            if (line.startsWith(start)) {
                return QString::fromUtf8(line.mid(start.size())).trimmed();
            }
        }
        return {};
    }

    QString configuredPath() const { return setting("CAD"); }

    // A copy of the sample database at relative (its folder made), whose compatibility letter is set to
    // letter unless that is empty.
    QString sampleDatabase(const QString& relative, const QString& letter = {}) {
        const QString path = file(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(QFile::copy(file(QString::fromLatin1(dovra::build::kSampleTemplateName)), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (!letter.isEmpty()) {
            setLetter(path, letter);
        }
        return path;
    }

    // Makes a database of another format: the login offers to convert it.
    static void setLetter(const QString& path, const QString& letter) {
        db::Connection connection;
        ASSERT_TRUE(connection.open(test::databaseOptions(path)).ok());
        ASSERT_TRUE(connection.execute(QStringLiteral("UPDATE ACCPAR SET PARCLEC = ?"), {letter}).ok());
    }

    std::string seen() const { return seen_.join(QStringLiteral(" / ")).toStdString(); }

    QProcess process_;
    QStringList seen_;

private:
    // A question to the program (askAbout, settled), whose answer is read at once: no command of the test's.
    void write(const QString& line) { process_.write((line + QLatin1Char('\n')).toUtf8()); }

    // Reads the lines the program has written so far, without waiting for more.
    void readWritten() {
        while (process_.state() == QProcess::Running && process_.waitForReadyRead(0)) {
        }
        while (process_.canReadLine()) {
            seen_ << QString::fromUtf8(process_.readLine()).trimmed();
        }
    }

    qsizetype restartFrom_ = 0;
    qsizetype waited_ = 0;   // the lines seen up to the last one waited for
    qsizetype sentFrom_ = 0; // the lines seen before the last command was sent
    QTemporaryDir folder_;
};

} // namespace dovra::apptest
