#include <customers/datos_clientes.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/values.h>
#include <foundation/delete_rules.h>
#include <foundation/session.h>

namespace dovra::DatosClientes {
namespace {

const QString kTabla = QStringLiteral("KALCLI");

} // namespace

db::Status BorrarCliente(Session& session, db::Connection& connection, const QString& codigo,
                         Borrado& borrado) {
    borrado = {};
    if (!BorradoFisicoPermitido(session, codigo, kTabla)) {
        borrado.referenciado = true;
        return db::Status::success();
    }
    db::Recordset cliente;
    if (db::Status status =
            cliente.open(connection, QStringLiteral("SELECT CLI1COD FROM KALCLI WHERE CLI1COD = ?"), {codigo},
                         db::LockType::Optimistic);
        !status.ok()) {
        return status;
    }
    if (cliente.eof()) {
        borrado.yaBorrado = true;
        return db::Status::success();
    }
    if (db::Status status = cliente.deleteCurrent(); !status.ok()) {
        return status;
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
    return db::Status::success();
}

db::Status CambiarBaja(Session& session, db::Connection& connection, const QString& codigo, Baja& baja) {
    baja = {};
    db::Recordset cliente;
    if (db::Status status = cliente.open(
            connection,
            QStringLiteral("SELECT CLI1COD, CLIDBAJ, CLITMOD, MOD2USU FROM KALCLI WHERE CLI1COD = ?"),
            {codigo}, db::LockType::Optimistic);
        !status.ok() || cliente.eof()) {
        return status;
    }
    baja.encontrado = true;
    const bool activo = cliente.value(QStringLiteral("CLIDBAJ")).isNull();
    baja.CLIDBAJ = activo ? QDate::currentDate() : QDate();
    db::Status status =
        cliente.setValue(QStringLiteral("CLIDBAJ"), activo ? QVariant(baja.CLIDBAJ) : QVariant());
    if (status.ok()) {
        status =
            cliente.setValue(QStringLiteral("CLITMOD"), db::toStoredDateTime(QDateTime::currentDateTime()));
    }
    if (status.ok()) {
        status = cliente.setValue(QStringLiteral("MOD2USU"), session.strUsuario);
    }
    return status.ok() ? cliente.update() : status;
}

} // namespace dovra::DatosClientes
