/*
 * Switches the leaving date of a batch of employees inside one transaction: those still active are
 * retired today and those already retired are reinstated. It first reads the rows, then decides
 * and writes each one, and finally commits under the administrator rule. An employee who may not
 * be changed is reported through avisar and skipped, while a database failure abandons the whole
 * batch.
 */
#include <access/datos_usuarios.h>

#include <access/empleado_columnas.h>
#include <access/guarda_administrador.h>
#include <access/mensajes_usuarios.h>
#include <access/reglas_cuentas.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <db/values.h>
#include <foundation/lookups.h>
#include <foundation/permissions.h>
#include <foundation/session.h>
#include <foundation/write_grant.h>

#include <QDateTime>
#include <vector>

namespace dovra::DatosUsuarios {
namespace {

// Sets or clears the leaving date of the current record and stamps the change.
db::Status cambiarBaja(Session& session, db::Recordset& empleado, const QDate& baja) {
    // A null date clears the column. The three values stay pending until the update, so a failure
    // before it writes nothing.
    db::Status status = empleado.setValue(QStringLiteral("USUDBAJ"), ColumnasEmpleado::Fecha(baja));
    if (status.ok()) {
        status =
            empleado.setValue(QStringLiteral("USUTMOD"), db::toStoredDateTime(QDateTime::currentDateTime()));
    }
    if (status.ok()) {
        status = empleado.setValue(QStringLiteral("MOD2USU"), session.strUsuario);
    }
    return status.ok() ? empleado.update() : status;
}

} // namespace

ResultadoCon<std::vector<CambioBaja>> DarDeBaja(Session& session, db::Connection& connection,
                                                const QString& funcionalidad, const QStringList& codigos,
                                                const AvisoRechazo& avisar) {
    if (std::optional<Resultado> sinPermiso =
            SinPermisoEscritura(session, funcionalidad, MensajesUsuarios::SinPermiso())) {
        return *sinPermiso;
    }
    const auto fallo = [](db::Status status) {
        return Resultado::fallo(std::move(status), MensajesUsuarios::ErrorModificar());
    };
    db::TransactionGuard transaccion(connection);
    // Every employee is read before anything is written: a read after the command's first write would
    // have to see the writes before it, and would cost more with each row.
    std::vector<db::Recordset> leidos(std::size_t(codigos.size()));
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        // The user's own slot stays unopened. The second loop repeats this test before it touches
        // the slot, and the shared index keeps codes and recordsets paired.
        if (GuardaAdministrador::EsConectado(session, codigos[i])) {
            continue;
        }
        if (db::Status status =
                leidos[std::size_t(i)].open(connection,
                                            QStringLiteral("SELECT USU1COD, USUBUSU, PER2COD, USUDBAJ, "
                                                           "USUTMOD, MOD2USU FROM ACCUSU WHERE USU1COD = ?"),
                                            {codigos[i]}, db::LockType::Optimistic);
            !status.ok()) {
            return fallo(status);
        }
    }
    std::vector<CambioBaja> cambios;
    bool quitaAdministrador = false;
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        const QString& codigo = codigos[i];
        if (GuardaAdministrador::EsConectado(session, codigo)) {
            avisar(MensajesUsuarios::BajaASiMismo());
            continue;
        }
        db::Recordset& empleado = leidos[std::size_t(i)];
        if (empleado.eof()) {
            avisar(MensajesUsuarios::BajaDeBorrado(codigo));
            // A vanished row is still listed, marked as deleted, so the caller learns of it along
            // with the real changes.
            cambios.push_back({codigo, true, {}, false});
            continue;
        }
        const EmpleadoFila fila = ColumnasEmpleado::Leer(empleado);
        // Reinstating takes no administrator away.
        const bool retira = fila.USUDBAJ.isNull();
        if (retira && EsAdministrador(fila.cuenta())) {
            // Asked on the connection that carries this batch's writes, so employees already
            // retired in this loop are taken into account.
            if (EsUnicoAdministrador(fila.cuenta(), Consultas::ExisteOtroAdministrador(connection, codigo))) {
                avisar(MensajesUsuarios::BajaUnicoAdministrador());
                continue;
            }
            quitaAdministrador = true;
        }
        // An active employee gets today's date; one with a date already stored gets a null one,
        // which reinstates him.
        const QDate baja = retira ? QDate::currentDate() : QDate();
        if (db::Status status = cambiarBaja(session, empleado, baja); !status.ok()) {
            return fallo(status);
        }
        cambios.push_back({codigo, false, baja, fila.USUBUSU});
    }
    // The watch has to be in place before the commit below, and is needed only if some
    // administrator is being retired. Otherwise the pointer is null.
    const std::shared_ptr<bool> rechazo =
        quitaAdministrador ? GuardaAdministrador::Vigilar(connection) : std::shared_ptr<bool>();
    Resultado confirmado =
        GuardaAdministrador::Confirmado(transaccion.commit(), rechazo, MensajesUsuarios::ErrorModificar());
    if (!confirmado.ok()) {
        return confirmado;
    }
    // Reached only after a confirmed commit, so the caller never receives changes that were rolled
    // back.
    return cambios;
}

} // namespace dovra::DatosUsuarios
