// Another workstation, or another program, using a database file while this one tries to replace it.
//   hold DB HOW   opens DB and keeps it until its standard input closes, printing "listo" once it holds it.
//                 HOW: "puesto" a workstation of this program (announced, write-ahead log), "puesto-red" one
//                 on a network share (announced, rollback journal), "programa" another program with the file
//                 in write-ahead-log mode, "escritura" another program in the middle of a write in the
//                 rollback-journal mode.
//   open DB       tries to open DB as a workstation would; exit code 0 when it opened.
//   arranque DIR  the program's next start in DIR, a folder of the test's as the tests' program
//                 (DovraPrueba) has it, its settings naming the database: loads the login and prints
//                 "abierta" when the database opened, "cerrada" when not.
#include <db/connection.h>
#include <db/presence.h>
#include <dbfiles/ficheros_base_datos.h>
#include <foundation/login.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <foundation/sonidos.h>
#include <support/deferred_deletes.h>
#include <support/foundation_test.h>
#include <support/scripted_responder.h>
#include <support/temporary_database.h>

#include <QFile>
#include <QTextStream>
#include <sqlite3.h>
#include <support/workstations.h>

using namespace dovra;

namespace {

int nextStart(const QString& folder, QTextStream& out) {
    const program::ScopedLocation location(folder, QStringLiteral("DovraPrueba"));
    test::RecordingPlayer sounds;
    Sonidos::setPlayer(&sounds);
    const ScriptedResponder responder;
    Parametros::CargarParametrosIni();
    registrarFicherosBaseDatos();
    Login& login = Login::cargar();
    const bool opened = login.session().cnnConexion.isOpen();
    login.close();
    test::flushDeferredDeletes();
    out << (opened ? "abierta" : "cerrada") << Qt::endl;
    return 0;
}

} // namespace

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() < 3) {
        return 2;
    }
    const QString command = args.at(1);
    if (command == QLatin1String("arranque")) {
        return nextStart(args.at(2), out);
    }
    const QString how = args.value(3);
    if (command == QLatin1String("open") || how.startsWith(QLatin1String("puesto"))) {
        presence::announceConnections();
    }
    db::ConnectionOptions options = test::databaseOptions(args.at(2));
    options.journalMode = how == QLatin1String("puesto-red") || how == QLatin1String("escritura")
                              ? db::JournalMode::Delete
                              : db::JournalMode::Detect;
    db::Connection connection;
    const db::Status status = connection.open(options);
    if (!status.ok()) {
        out << status.description() << Qt::endl;
        return 1;
    }
    if (command == QLatin1String("open")) {
        return 0;
    }
    // A program reads once it has opened: from then on it keeps the file open in the journal mode it found.
    if (sqlite3_exec(connection.handle(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        return 1;
    }
    if (how == QLatin1String("escritura") &&
        sqlite3_exec(connection.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return 1;
    }
    out << "listo" << Qt::endl;
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    input.readAll();
    return 0;
}
