/*
 * Opens the accounts marked 'T', not retired and other than the given user, whose profile holds at
 * least one of four message functions.
 */
#include <access/destinatarios.h>

#include <db/recordset.h>

namespace dovra::DatosUsuarios {

db::Status AbrirDestinatarios(db::Connection& connection, const QString& usuario, db::Recordset& rows) {
    // EXISTS lists a user once even if his profile holds several of the codes.
    return rows.open(
        connection,
        QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU WHERE USUDBAJ IS NULL AND USUBUSU = 'T' "
                       "AND USU1COD <> ? AND EXISTS (SELECT 1 FROM ACCPYF WHERE PER3COD = PER2COD "
                       "AND FUN3COD IN ('MEN_NUE', 'MEN_BOR', 'MEN_ENV', 'MEN_REC')) "
                       "ORDER BY USU1COD"),
        {usuario});
}

} // namespace dovra::DatosUsuarios
