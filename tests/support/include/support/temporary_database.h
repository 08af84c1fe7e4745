#pragma once

#include <db/connection.h>

#include <QString>
#include <QTemporaryDir>

namespace dovra::test {

// A fresh copy of a template database in a folder of its own, removed with the object.
class TemporaryDatabase {
public:
    explicit TemporaryDatabase(const QString& templateName = QStringLiteral("Inicio.dat"));

    QString path() const { return path_; }
    QString folder() const { return folder_.path(); }
    db::ConnectionOptions options() const;
    // Opens a connection on the copy; fails the current test when it cannot.
    void open(db::Connection& connection) const;

private:
    QTemporaryDir folder_;
    QString path_;
};

QString runtimeFile(const QString& name);

// The options that open a database copy made from the templates, by the test or by a worker program
// standing for another workstation.
db::ConnectionOptions databaseOptions(const QString& path);

} // namespace dovra::test
