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

ResultadoCon<Borrado> BorrarCliente(Session& session, db::Connection& connection, const QString& codigo) {
    if (!BorradoFisicoPermitido(session, codigo, kTabla)) {
        return Resultado::rechazo(MensajesClientes::BorradoReferenciado(codigo));
    }
    db::Recordset cliente;
    if (db::Status status =
            cliente.open(connection, QStringLiteral("SELECT CLI1COD FROM KALCLI WHERE CLI1COD = ?"), {codigo},
                         db::LockType::Optimistic);
        !status.ok()) {
        return Resultado::fallo(status);
    }
    if (cliente.eof()) {
        return Borrado::YaBorrado;
    }
    if (db::Status status = cliente.deleteCurrent(); !status.ok()) {
        return Resultado::fallo(status);
    }
    // An incidence recorded at another workstation after the check above keeps the customer.
    Session* sesion = &session;
    connection.addCommitCheck([sesion, codigo]() -> db::Status {
        if (BorradoFisicoPermitido(*sesion, codigo, kTabla)) {
            return db::Status::success();
        }
        return {db::errors::kIntegrity,
                QStringLiteral("Una incidencia hace referencia al cliente %1, que no se puede borrar.")
                    .arg(codigo)};
    });
    return Borrado::Ahora;
}

NuevaBaja CambiarBaja(Session& session, db::Connection& connection, const QString& codigo) {
    db::Recordset cliente;
    if (db::Status status = cliente.open(
            connection,
            QStringLiteral("SELECT CLI1COD, CLIDBAJ, CLITMOD, MOD2USU FROM KALCLI WHERE CLI1COD = ?"),
            {codigo}, db::LockType::Optimistic);
        !status.ok()) {
        return status;
    }
    if (cliente.eof()) {
        return std::optional<QDate>();
    }
    const bool activo = cliente.value(QStringLiteral("CLIDBAJ")).isNull();
    const QDate baja = activo ? QDate::currentDate() : QDate();
    db::Status status = cliente.setValue(QStringLiteral("CLIDBAJ"), activo ? QVariant(baja) : QVariant());
    if (status.ok()) {
        status =
            cliente.setValue(QStringLiteral("CLITMOD"), db::toStoredDateTime(QDateTime::currentDateTime()));
    }
    if (status.ok()) {
        status = cliente.setValue(QStringLiteral("MOD2USU"), session.strUsuario);
    }
    if (status.ok()) {
        status = cliente.update();
    }
    if (!status.ok()) {
        return status;
    }
    return std::optional<QDate>(baja);
}

} // namespace dovra::DatosClientes
