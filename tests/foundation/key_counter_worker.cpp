// A second workstation taking keys: opens the database file given on the command line and prints the
// values it takes from one counter (0 for a key it could not take).
#include <db/connection.h>
#include <foundation/key_counters.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <QTextStream>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() != 4) {
        return 2;
    }
    dovra::db::Connection connection;
    if (!connection.open(dovra::test::databaseOptions(args.at(1))).ok()) {
        return 1;
    }
    const int count = args.at(3).toInt();
    for (int i = 0; i < count; ++i) {
        // Refused for the other workstation's lock, the key is asked again, as the user saves again after
        // the lock's message.
        dovra::Conexion::TakenKey key = dovra::Conexion::ObtenerClaveTecnica(connection, args.at(2));
        while (!key.ok() && dovra::db::isLock(key.status())) {
            key = dovra::Conexion::ObtenerClaveTecnica(connection, args.at(2));
        }
        out << (key.ok() ? key.value() : 0) << '\n';
    }
    return 0;
}
