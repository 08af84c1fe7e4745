/*
 * Sets up a private folder for each test, with both templates, a working database copied from the
 * sample one and settings that name it, then lets the test look at that database from this process
 * or from worker processes. The login, hand-over and startup steps are shared by the whole
 * program, so they are cleared around each test. A worker started as a holder keeps running until
 * it is released, and a second group of helpers shows the same database through an sshfs mount.
 */
#include "dbfiles_fixture.h"

#include <db/presence.h>
#include <db/recordset.h>
#include <dbfiles/ficheros_base_datos.h>
#include <dovra/build_config.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/parametros.h>
#include <foundation/startup.h>
#include <support/deferred_deletes.h>
#include <support/folder_snapshot.h>
#include <support/patience.h>
#include <support/temporary_database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dovra::test {

DbFilesTest::DbFilesTest() {
    presence::announceConnections();
    for (const char* name : {build::kEmptyTemplateName, build::kSampleTemplateName}) {
        EXPECT_TRUE(QFile::copy(runtimeFile(QString::fromLatin1(name)), path(QString::fromLatin1(name))));
    }
    EXPECT_TRUE(QFile::copy(runtimeFile(QString::fromLatin1(build::kSampleTemplateName)), database()));
    // QFile::copy carries the source's permissions over, so a read-only template would otherwise
    // give a database that cannot be written.
    QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner);
    writeSettings("[CONEXION]\nCAD=" + database().toUtf8() + "\n");
    Parametros::CargarParametrosIni();
    loginHandOver() = {};
    startupSteps() = {};
}

DbFilesTest::~DbFilesTest() {
    if (Login* login = Login::cargado()) {
        login->close();
    }
    flushDeferredDeletes();
    loginHandOver() = {};
    startupSteps() = {};
}

// An empty file name means the test's own database. The password is the default one, so a file
// encrypted with another cannot be read this way. A failed open is recorded as a test failure, yet
// the pointer returned is never null.
std::unique_ptr<db::Connection> DbFilesTest::connect(const QString& file) const {
    auto connection = std::make_unique<db::Connection>();
    db::ConnectionOptions options;
    options.path = file.isEmpty() ? database() : file;
    options.password = build::kDefaultDatabasePassword;
    const db::Status status = connection->open(options);
    EXPECT_TRUE(status.ok()) << status.description().toStdString();
    return connection;
}

// Gives the first column of the first row, or an invalid QVariant when there are no rows. The
// connection lasts only for this call, so it does not count as a user in a later replacement.
QVariant DbFilesTest::value(const QString& sql, const QString& file) const {
    const auto connection = connect(file);
    db::Recordset rows;
    const db::Status status = rows.open(*connection, sql);
    EXPECT_TRUE(status.ok()) << status.description().toStdString();
    return rows.eof() ? QVariant() : rows.value(0);
}

int DbFilesTest::users(const QString& file) const {
    return value(QStringLiteral("SELECT COUNT(*) FROM ACCUSU"), file).toInt();
}

// Hidden entries are included so that dot-named leftovers show up too, and sorting by name lets
// tests compare against a fixed list.
QStringList DbFilesTest::folderEntries() const {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

std::unique_ptr<QProcess> DbFilesTest::holdDatabase(const QString& how, const QString& file) const {
    auto worker = std::make_unique<QProcess>();
    worker->start(QStringLiteral(DBFILES_WORKER),
                  {QStringLiteral("hold"), file.isEmpty() ? database() : file, how});
    EXPECT_TRUE(worker->waitForStarted());
    EXPECT_TRUE(worker->waitForReadyRead(dovra::test::kPatienceMs));
    // Waiting for this line keeps the test from going on before the worker has reported that it is
    // ready.
    EXPECT_EQ(worker->readLine().trimmed(), QByteArray("listo"))
        << worker->readAllStandardError().toStdString();
    return worker;
}

bool DbFilesTest::anotherWorkstationOpens(const QString& file) const {
    QProcess worker;
    worker.start(QStringLiteral(DBFILES_WORKER),
                 {QStringLiteral("open"), file.isEmpty() ? database() : file});
    EXPECT_TRUE(worker.waitForFinished(dovra::test::kPatienceMs));
    return worker.exitStatus() == QProcess::NormalExit && worker.exitCode() == 0;
}

bool DbFilesTest::nextStart() {
    Login::descargar();
    flushDeferredDeletes();
    registrarFicherosBaseDatos();
    Login& login = Login::cargar();
    // Read before the login is closed, as closing comes next and the answer must describe the
    // start itself.
    const bool opened = login.session().cnnConexion.isOpen();
    login.close();
    flushDeferredDeletes();
    return opened;
}

void release(QProcess& worker) {
    // End of input is the worker's signal to finish; waiting for its exit means the system has
    // dropped its file locks on return.
    worker.closeWriteChannel();
    EXPECT_TRUE(worker.waitForFinished(dovra::test::kPatienceMs));
}

LocklessShareCopy::LocklessShareCopy(const QString& database)
    : folder_(QFileInfo(database).absolutePath() + QStringLiteral("/remota")),
      link_(QFileInfo(database).absolutePath() + QStringLiteral("/enlace")),
      name_(QFileInfo(database).fileName()) {
    if (!QDir().mkpath(folder_) || !QFile::copy(database, QDir(folder_).filePath(name_))) {
        return;
    }
    share_ = std::make_unique<FuseShare>(folder_, QStringLiteral("sshfs"));
    // The link is made only once the mount is up, and ready_ becomes true only if both succeed.
    ready_ = share_->mounted() && QFile::link(share_->path({}), link_);
}

QString LocklessShareCopy::database() const {
    return QDir(link_).filePath(name_);
}

// Reads the folder behind the mount directly, so it shows what really arrived there, not the view
// through the link.
std::string LocklessShareCopy::snapshot() const {
    return folderSnapshot(folder_);
}

testing::AssertionResult toldTheSshfsRefusal(const ScriptedResponder& responder) {
    if (responder.shown().isEmpty()) {
        return testing::AssertionFailure() << "no message was shown";
    }
    const QString text = responder.last().text(QStringLiteral("LabMensaje"));
    if (!text.startsWith(
            QStringLiteral("El fichero de la base de datos está en una carpeta montada con sshfs, "
                           "que no hace llegar a los demás ordenadores"))) {
        return testing::AssertionFailure()
               << responder.last().window.toStdString() << ": " << text.toStdString();
    }
    return testing::AssertionSuccess();
}

} // namespace dovra::test
