#include <incidences/datos_decisores.h>

#include <db/recordset.h>

namespace dovra::DatosDecisores {

db::Status AbrirDecisores(db::Connection& connection, db::Recordset& filas) {
    return filas.open(connection,
                      QStringLiteral("SELECT U.USU1COD, U.USUCNOM, COALESCE(C.CARCDES, '') AS CARCDES "
                                     "FROM ACCUSU U LEFT JOIN ACCCAR C ON C.CAR1COD = U.CAR2COD "
                                     "WHERE U.USUDBAJ IS NULL AND U.USU1COD IN "
                                     "(SELECT USU2COD FROM ACCGRU WHERE USU2COD IS NOT NULL) "
                                     "ORDER BY U.USU1COD"));
}

} // namespace dovra::DatosDecisores
