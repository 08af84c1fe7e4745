// Another workstation with a card open. With the code of an employee: reads him, says so, waits for a
// line on its standard input and then saves him under a new name. With "nuevo" after the name: says it
// is ready, waits for the line and saves a new employee of that code and name. Either way it prints the
// error number the save came to.
#include <access/datos_usuarios.h>
#include <foundation/session.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <QTextStream>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    const bool nuevo = args.size() == 6 && args.at(5) == QLatin1String("nuevo");
    if (args.size() != 5 && !nuevo) {
        return 2;
    }
    const dovra::db::ConnectionOptions options = dovra::test::databaseOptions(args.at(1));
    dovra::Session session;
    dovra::db::Connection card;
    if (!session.cnnConexion.open(options).ok() || !card.open(options).ok()) {
        return 1;
    }
    session.strUsuario = args.at(2);
    dovra::db::TransactionGuard tarjeta(card);

    dovra::DatosUsuarios::Grabacion grabacion;
    if (nuevo) {
        grabacion.fila.USU1COD = args.at(3);
    } else {
        if (!dovra::DatosUsuarios::LeerEmpleado(card, args.at(3), grabacion.leida).ok() || !grabacion.leida) {
            return 1;
        }
        grabacion.fila = *grabacion.leida;
    }
    dovra::test::tellAndWait(out, QStringLiteral("leido"));

    grabacion.fila.USUCNOM = args.at(4);
    dovra::DatosUsuarios::EmployeeCommit commit(!grabacion.leida);
    const dovra::Resultado resultado =
        commit.end(tarjeta, dovra::DatosUsuarios::GrabarEmpleado(session, card, grabacion, commit));
    out << resultado.status.number() << Qt::endl;
    return 0;
}
