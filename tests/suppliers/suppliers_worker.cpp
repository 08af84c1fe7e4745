// Another workstation: opens the database file and commits one statement, its values given as arguments
// and bound. Exits with 0 when the statement was committed.
#include <db/connection.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <QTextStream>

int dovra::test::worker(const QStringList& args, QTextStream& /*out*/) {
    if (args.size() < 3) {
        return 2;
    }
    dovra::db::Connection connection;
    if (!connection.open(dovra::test::databaseOptions(args.at(1))).ok()) {
        return 1;
    }
    QVariantList values;
    for (const QString& value : args.mid(3)) {
        values << value;
    }
    const dovra::db::Status status = connection.execute(args.at(2), values);
    if (!status.ok()) {
        QTextStream(stderr) << status.description() << Qt::endl;
        return 1;
    }
    return 0;
}
