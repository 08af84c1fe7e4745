/*
 * Deletes a customer, or switches it between active and retired, on a single row opened by its
 * code under optimistic locking. Both functions rely on db::changeFoundRow, whose result separates
 * an error from a customer that was not found and from a change that was made. Neither calls a
 * commit itself, and a deletion leaves a last check on the connection for that moment.
 */
#include <customers/datos_clientes.h>

#include <customers/mensajes_clientes.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/values.h>
#include <foundation/delete_rules.h>
#include <foundation/session.h>

namespace dovra::DatosClientes {
namespace {

const QString kTabla = QStringLiteral("KALCLI");

} // namespace

// A refusal comes before the record is opened. False means that no row has this code now, which
// BorrarClientes treats like a deletion.
ResultadoCon<bool> BorrarCliente(Session& session, db::Connection& connection, const QString& codigo) {
    if (!BorradoFisicoPermitido(session, codigo, kTabla)) {
        return Resultado::rechazo(MensajesClientes::BorradoReferenciado(codigo));
    }
    db::Recordset cliente;
    const db::Status abierto =
        cliente.open(connection, QStringLiteral("SELECT CLI1COD FROM KALCLI WHERE CLI1COD = ?"), {codigo},
                     db::LockType::Optimistic);
    const db::Result<bool> borrado =
        db::changeFoundRow(cliente, abierto, [&cliente] { return cliente.deleteCurrent(); });
    if (!borrado.ok()) {
        return Resultado::fallo(borrado.status());
    }
    if (!borrado.value()) {
        return false;
    }
    // An incidence recorded at another workstation after the check above keeps the customer.
    Session* sesion = &session;
    // The check runs after this function has returned, so it holds its own copy of the code; the
    // session is held by pointer and must live until the commit.
    connection.addCommitCheck([sesion, codigo]() -> db::Status {
        if (BorradoFisicoPermitido(*sesion, codigo, kTabla)) {
            return db::Status::success();
        }
        return {db::errors::kIntegrity,
                QStringLiteral("Una incidencia hace referencia al cliente %1, que no se puede borrar.")
                    .arg(codigo)};
    });
    return true;
}

// An empty optional means the customer was not found, while an optional holding a null date means
// it was reinstated; callers must keep the two apart.
db::Result<std::optional<QDate>> CambiarBaja(Session& session, db::Connection& connection,
                                             const QString& codigo) {
    db::Recordset cliente;
    const db::Status abierto = cliente.open(
        connection, QStringLiteral("SELECT CLI1COD, CLIDBAJ, CLITMOD, MOD2USU FROM KALCLI WHERE CLI1COD = ?"),
        {codigo}, db::LockType::Optimistic);
    QDate baja;
    // A null CLIDBAJ becomes today's date and a filled one becomes null. Each later step runs only
    // if the one before succeeded, so update() is not reached with a value missing.
    const db::Result<bool> encontrado = db::changeFoundRow(cliente, abierto, [&] {
        const bool activo = cliente.value(QStringLiteral("CLIDBAJ")).isNull();
        baja = activo ? QDate::currentDate() : QDate();
        db::Status status = cliente.setValue(QStringLiteral("CLIDBAJ"), activo ? QVariant(baja) : QVariant());
        if (status.ok()) {
            status = cliente.setValue(QStringLiteral("CLITMOD"),
                                      db::toStoredDateTime(QDateTime::currentDateTime()));
        }
        if (status.ok()) {
            status = cliente.setValue(QStringLiteral("MOD2USU"), session.strUsuario);
        }
        return status.ok() ? cliente.update() : status;
    });
    if (!encontrado.ok()) {
        return encontrado.status();
    }
    return encontrado.value() ? std::optional<QDate>(baja) : std::nullopt;
}

} // namespace dovra::DatosClientes
