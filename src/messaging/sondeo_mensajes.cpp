#include <messaging/secuencia_avisos.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/session.h>
#include <foundation/sonidos.h>

namespace dovra::Mensajeria {
namespace {

// One tick: the user's unannounced messages (all the index holds, so a tick that finds nothing reads
// nothing), each claimed by its recipient row's stamp, applied only while it is still Null: a row that
// another workstation of the same user claimed first is left to that workstation.
void Tanda(Session& session) {
    SondearTabla(
        session,
        QStringLiteral(
            "SELECT MEN3COD FROM MENMYU WHERE USU3COD = ? AND MYUBINF IS NULL ORDER BY MEN3COD LIMIT ?"),
        {session.strUsuario, 4 * kMaximoAvisosPorTanda},
        [&session](const db::Recordset& fila) -> std::optional<Candidato> {
            return Candidato{
                {QStringLiteral("M"), fila.value(0).toString(), {}},
                QStringLiteral("SELECT MEN3COD, MYUBINF, USU3COD FROM MENMYU WHERE MEN3COD = ? AND "
                               "USU3COD = ?"),
                {fila.value(0), session.strUsuario},
                QVariant(),
                QStringLiteral("T")};
        },
        [] { Sonidos::SonidoNuevoMensaje(); });
}

} // namespace

void SondeoMensajes(Session& session) {
    static bool enCurso = false;
    EjecutarTanda(session, enCurso, [&session] { Tanda(session); });
}

} // namespace dovra::Mensajeria
