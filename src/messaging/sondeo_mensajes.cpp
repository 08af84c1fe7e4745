#include <messaging/secuencia_avisos.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/session.h>
#include <foundation/sonidos.h>

namespace dovra::Mensajeria {
namespace {

// Writes the recipient's alert stamp, applied only while it is still Null: a row that another
// workstation of the same user claimed first fails as changed and is left to that workstation.
Reclamo ReclamarMensaje(Session& session, const Aviso& aviso) {
    db::Recordset fila;
    db::Status status =
        fila.open(session.cnnConexion,
                  QStringLiteral("SELECT MEN3COD, USU3COD, MYUBINF FROM MENMYU WHERE MEN3COD = ? AND "
                                 "USU3COD = ?"),
                  {aviso.clave.toInt(), session.strUsuario}, db::LockType::Optimistic);
    if (db::isLock(status)) {
        return Reclamo::Ocupado;
    }
    if (!status.ok() || fila.eof() || !fila.value(2).isNull()) {
        return Reclamo::Ajeno;
    }
    status = fila.setValue(QStringLiteral("MYUBINF"), QStringLiteral("T"));
    if (status.ok()) {
        status = fila.update();
    }
    if (status.ok()) {
        return Reclamo::Propio;
    }
    fila.cancelUpdate();
    return db::isLock(status) ? Reclamo::Ocupado : Reclamo::Ajeno;
}

} // namespace

void SondeoMensajes(Session& session) {
    static bool enCurso = false;
    if (enCurso || session.cnnConexion.transactionLevel() > 0) {
        return;
    }
    enCurso = true;
    struct Fin {
        ~Fin() { enCurso = false; }
    } fin;
    db::Recordset nuevos;
    // The unannounced rows are all the index holds, so a tick that finds nothing reads nothing.
    const db::Status status = nuevos.open(
        session.cnnConexion,
        QStringLiteral(
            "SELECT MEN3COD FROM MENMYU WHERE USU3COD = ? AND MYUBINF IS NULL ORDER BY MEN3COD LIMIT ?"),
        {session.strUsuario, 4 * kMaximoAvisosPorTanda});
    if (!status.ok() || nuevos.eof()) {
        return;
    }
    QList<Aviso> candidatos;
    for (db::Status leido = status; leido.ok() && !nuevos.eof(); leido = nuevos.moveNext()) {
        candidatos.append({QStringLiteral("M"), nuevos.value(0).toString(), {}});
    }
    LanzarAvisos(
        session, candidatos, [&session](const Aviso& aviso) { return ReclamarMensaje(session, aviso); },
        [] { Sonidos::SonidoNuevoMensaje(); });
}

} // namespace dovra::Mensajeria
