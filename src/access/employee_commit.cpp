/*
 * Ends the transaction of an employee save and turns its outcome into the one result that the
 * caller gets. A refused write returns before the transaction is touched; the other paths pass
 * through endCardSave. The watch and the refusal text set by watchAdministrator are read in end,
 * so they must be set before it.
 */
#include <access/employee_commit.h>

#include <access/guarda_administrador.h>
#include <access/mensajes_usuarios.h>
#include <db/connection.h>
#include <foundation/window_transaction.h>

namespace dovra::DatosUsuarios {

void EmployeeCommit::watchAdministrator(db::Connection& connection, QString refusal) {
    refused_ = GuardaAdministrador::Vigilar(connection);
    refusal_ = std::move(refusal);
}

Resultado EmployeeCommit::end(db::TransactionGuard& card, const Resultado& written) const {
    if (written.rechazado()) {
        return written;
    }
    // The ending gets the write's own status and runs after a failed write too, whose result then
    // wins.
    db::Status commit = endCardSave(card, written.status);
    if (!written.ok()) {
        return written;
    }
    Resultado resultado =
        GuardaAdministrador::Confirmado(std::move(commit), refused_, MensajesUsuarios::ErrorGrabar());
    if (resultado.rechazado()) {
        resultado.mensaje = refusal_;
    } else if (nuevo_ && resultado.status.number() == db::errors::kIntegrity) {
        // Only for a new record does an integrity error mean a code already taken.
        resultado = Resultado::rechazo(MensajesUsuarios::CodigoExistente());
    } else if (!resultado.ok()) {
        resultado = saveFailed(resultado.status);
    }
    return resultado;
}

Resultado saveFailed(db::Status status) {
    QString mensaje = status.number() == db::errors::kRowDeleted ? MensajesUsuarios::RegistroBorrado()
                                                                 : MensajesUsuarios::ErrorGrabar();
    return Resultado::fallo(std::move(status), std::move(mensaje));
}

} // namespace dovra::DatosUsuarios
