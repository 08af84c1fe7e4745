// Builds an encrypted database file from SQL scripts: the templates every database file is copied from.
#include "db/connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 4) {
        err << "usage: " << args.value(0) << " OUTPUT PASSWORD SCRIPT...\n";
        return 2;
    }
    const QString output = args.at(1);
    const QString partial = output + QStringLiteral(".partial");
    QFile::remove(partial);

    dovra::db::Connection connection;
    dovra::db::ConnectionOptions options;
    options.path = partial;
    options.password = args.at(2);
    options.createIfMissing = true;
    options.journalMode = dovra::db::JournalMode::Delete;
    if (auto status = connection.open(options); !status.ok()) {
        err << "cannot create " << partial << ": " << status.description() << "\n";
        return 1;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        QFile script(args.at(i));
        if (!script.open(QIODevice::ReadOnly)) {
            err << "cannot read " << args.at(i) << "\n";
            return 1;
        }
        if (auto status = connection.executeScript(QString::fromUtf8(script.readAll())); !status.ok()) {
            err << args.at(i) << ": " << status.description() << "\n";
            return 1;
        }
    }
    connection.close();
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        err << "cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
