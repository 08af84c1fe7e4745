/*
 * Gives a test a database file of its own, copied from a template in the runtime folder, so that
 * its writes do not reach the template. Connections open it with the options databaseOptions()
 * builds.
 */
#include <support/temporary_database.h>

#include <dovra/build_config.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace dovra::test {

QString runtimeFile(const QString& name) {
    return QDir(QStringLiteral(DOVRA_RUNTIME_DIR)).filePath(name);
}

TemporaryDatabase::TemporaryDatabase(const QString& templateName)
    : path_(QDir(folder_.path()).filePath(QStringLiteral("Dovra.dat"))) {
    const bool copied = QFile::copy(runtimeFile(templateName), path_);
    EXPECT_TRUE(copied) << "cannot copy template " << templateName.toStdString();
    // The copy takes over the template's permissions, and a read-only template would give a
    // database that cannot be written.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

db::ConnectionOptions TemporaryDatabase::options() const {
    return databaseOptions(path_);
}

db::ConnectionOptions databaseOptions(const QString& path) {
    db::ConnectionOptions options;
    options.path = path;
    options.password = build::kDefaultDatabasePassword;
    return options;
}

void TemporaryDatabase::open(db::Connection& connection) const {
    const db::Status status = connection.open(options());
    ASSERT_TRUE(status.ok()) << status.description().toStdString();
}

} // namespace dovra::test
