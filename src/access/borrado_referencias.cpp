/*
 * Deletes a set of rows of one table, together with the rows that depend on them, in a single
 * transaction. The caller describes the table, its key, the dependent deletes and the messages in
 * a Registro. References are tested twice: before each delete, where a referenced row is announced
 * and skipped, and again at commit, where one new reference rejects the whole batch.
 */
#include <access/borrado_referencias.h>

#include <db/connection.h>
#include <foundation/delete_rules.h>
#include <foundation/session.h>
#include <foundation/write_grant.h>

#include <memory>

namespace dovra::BorradoReferencias {

Resultado Borrar(Session& session, db::Connection& connection, const Registro& registro,
                 const std::vector<std::pair<QString, QString>>& filas,
                 const std::function<void(const QString& mensaje)>& avisar) {
    if (std::optional<dovra::Resultado> sinPermiso =
            SinPermisoEscritura(session, registro.funcionalidad, registro.sinPermiso)) {
        return *sinPermiso;
    }
    QStringList borrados;
    db::TransactionGuard transaccion(connection);
    for (const auto& [codigo, nombre] : filas) {
        if (!BorradoFisicoPermitido(session, codigo, registro.tabla)) {
            avisar(registro.referenciado(nombre));
            continue;
        }
        const qlonglong numero = codigo.toLongLong();
        // Dependent rows go before the row they point to; each statement takes the numeric key as
        // its one parameter.
        for (const QString& dependiente : registro.dependientes) {
            if (db::Status status = connection.execute(dependiente, {numero}); !status.ok()) {
                return dovra::Resultado::fallo(status, registro.fallo);
            }
        }
        if (db::Status status = connection.execute(
                QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(registro.tabla, registro.clave), {numero});
            !status.ok()) {
            return dovra::Resultado::fallo(status, registro.fallo);
        }
        borrados << codigo;
    }
    // Shared with the commit check, which leaves here the code that stopped the commit, so that
    // the message can name its row.
    auto referenciado = std::make_shared<QString>();
    connection.addCommitCheck([&connection, &registro, borrados, referenciado]() -> db::Status {
        for (const QString& codigo : borrados) {
            if (!BorradoFisicoPermitido(connection, codigo, registro.tabla)) {
                *referenciado = codigo;
                return {db::errors::kIntegrity,
                        QStringLiteral("El registro %1 ha pasado a estar referenciado.").arg(codigo)};
            }
        }
        return db::Status::success();
    });
    if (db::Status status = transaccion.commit(); !status.ok()) {
        for (const auto& [codigo, nombre] : filas) {
            // No code matches when the commit failed for another reason, and the general failure
            // is returned.
            if (codigo == *referenciado) {
                return dovra::Resultado::rechazo(registro.referenciado(nombre));
            }
        }
        return dovra::Resultado::fallo(status, registro.fallo);
    }
    // Skipped rows are not among the codes returned.
    return borrados;
}

} // namespace dovra::BorradoReferencias
