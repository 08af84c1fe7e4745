/*
 * Sets the print engine's header height and bottom margin, first to 2800 and 1500, then to
 * whatever non-null values the first row of ACCPAR holds.
 */
#include <shell/parametros_impresion.h>

#include <db/recordset.h>
#include <foundation/session.h>
#include <reports/imprimir.h>

namespace dovra::Parametros {

db::Status CargarParametrosImpresion(Session& session, reports::Imprimir& motor) {
    motor.lonAlturaCabecera = 2800;
    motor.lonMargenInferior = 1500;
    db::Recordset parametros;
    // A failed query and an empty table both leave with the defaults set.
    if (const db::Status status =
            parametros.open(session.cnnConexion, QStringLiteral("SELECT PARNALC, PARNMIN FROM ACCPAR"));
        !status.ok() || parametros.eof()) {
        return status;
    }
    if (!parametros.value(0).isNull()) {
        motor.lonAlturaCabecera = parametros.value(0).toInt();
    }
    if (!parametros.value(1).isNull()) {
        motor.lonMargenInferior = parametros.value(1).toInt();
    }
    return db::Status::success();
}

} // namespace dovra::Parametros
