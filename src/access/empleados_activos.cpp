/*
 * Opens the employees with no leaving date, keeping those without a post and giving them an empty
 * description instead of NULL.
 */
#include <access/empleados_activos.h>

#include <db/recordset.h>

namespace dovra::DatosUsuarios {

db::Status AbrirEmpleadosActivos(db::Connection& connection, OrdenEmpleados orden, db::Recordset& rows) {
    const QString sql =
        QStringLiteral("SELECT USU1COD, USUCNOM, COALESCE(CARCDES, '') AS CARCDES FROM ACCUSU "
                       "LEFT JOIN ACCCAR ON CAR1COD = ACCUSU.CAR2COD WHERE USUDBAJ IS NULL ORDER BY %1");
    // Equal names are ordered by code, so the listing is stable.
    return rows.open(connection, sql.arg(orden == OrdenEmpleados::Nombre ? QStringLiteral("USUCNOM, USU1COD")
                                                                         : QStringLiteral("USU1COD")));
}

} // namespace dovra::DatosUsuarios
