// Another workstation of the internal mail. "sondeo USER TICKS": logged in as USER, runs the message poll
// TICKS times, a few milliseconds apart, and prints the key of every alert it raised, one a line.
// "eliminar USER MESSAGE": deletes the message for good for USER inside a transaction, says "listo",
// waits for a line and commits, printing "hecho" or the failure.
#include <messaging/mensajeria.h>
#include <messaging/secuencia_avisos.h>

#include <foundation/session.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QTextStream>
#include <QThread>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() != 5) {
        return 2;
    }
    dovra::Session session;
    if (!dovra::test::openWorkstationSession(session, args.at(1), args.at(3))) {
        return 1;
    }
    if (args.at(2) == QLatin1String("sondeo")) {
        dovra::Mensajeria::setPresentadorAvisos(
            [&out](dovra::Session&, const dovra::Mensajeria::Aviso& aviso) {
                out << aviso.clave << Qt::endl;
            });
        for (int tick = 0; tick < args.at(4).toInt(); ++tick) {
            dovra::Mensajeria::SondeoMensajes(session);
            QThread::msleep(3);
        }
        return 0;
    }
    session.cnnConexion.beginTrans();
    const dovra::db::Status borrado =
        dovra::Mensajeria::EliminarMensaje(session.cnnConexion, args.at(4).toInt(), session.strUsuario);
    if (!borrado.ok()) {
        out << borrado.description() << Qt::endl;
        return 1;
    }
    dovra::test::tellAndWait(out, QStringLiteral("listo"));
    const dovra::db::Status confirmado = session.cnnConexion.commitTrans();
    out << (confirmado.ok() ? QStringLiteral("hecho") : confirmado.description()) << Qt::endl;
    return 0;
}
