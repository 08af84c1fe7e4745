// Another workstation in the middle of a long write: opens the database file given on the command line as a
// workstation on a network share does (the rollback journal), takes a write of the kind named by a third
// argument (Exclusive, the write that keeps every reader out, unless told; Ordinary, an ordinary save that
// lets readers in: support/held_write.h), says "listo", and holds it until a line comes, and then for the
// milliseconds given as a second argument (none unless given); then it commits and ends.
#include <db/connection.h>
#include <support/held_write.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <QTextStream>
#include <QThread>
#include <sqlite3.h>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() < 2 || args.size() > 4) {
        return 2;
    }
    const WriteKind kind = args.value(3) == QLatin1String(nameOf(WriteKind::Ordinary)) ? WriteKind::Ordinary
                                                                                       : WriteKind::Exclusive;
    db::ConnectionOptions options = test::databaseOptions(args.at(1));
    options.journalMode = db::JournalMode::Network;
    db::Connection connection;
    if (!connection.open(options).ok() || !holdWrite(connection, kind).ok()) {
        return 1;
    }
    test::tellAndWait(out, QStringLiteral("listo"));
    QThread::msleep(args.value(2).toULong());
    return sqlite3_exec(connection.handle(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1;
}
