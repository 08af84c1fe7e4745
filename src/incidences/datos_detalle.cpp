/*
 * Fills the option lists of the incidence editor, each option being a code and the text shown for
 * it. The queries all go through leer, which takes the first column as the code and the second as
 * the text.
 */
#include <incidences/datos_detalle.h>

#include <db/connection.h>
#include <db/recordset.h>

namespace dovra::DatosDetalle {
namespace {

db::Status leer(db::Connection& connection, const QString& sql, QList<Opcion>& opciones) {
    // Emptied before the query, so a failed open leaves no old options behind. A failure while
    // moving keeps those read so far.
    opciones.clear();
    db::Recordset filas;
    db::Status status = filas.open(connection, sql);
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        opciones.append({filas.value(0).toString(), filas.value(1).toString()});
    }
    return status;
}

} // namespace

// The text is the code, a blank and the description, a form the editor relies on when it cuts the
// description out again. Without IFNULL a class with no description would give a null text.
db::Status Clases(db::Connection& connection, QList<Opcion>& opciones) {
    return leer(connection,
                QStringLiteral("SELECT CIN1COD, CIN1COD || ' ' || IFNULL(CINCDES, '') FROM KALCIN "
                               "ORDER BY CIN1COD"),
                opciones);
}

db::Status Empleados(db::Connection& connection, QList<Opcion>& opciones) {
    return leer(
        connection,
        QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU WHERE USUDBAJ IS NULL ORDER BY USUCNOM, USU1COD"),
        opciones);
}

// Kind 1 takes its origins from the clients, 2 from the suppliers and 3 from the employees.
// Another kind gives an empty list and success, since having no origin is not an error.
db::Status Origenes(db::Connection& connection, qint16 tipo, QList<Opcion>& opciones) {
    switch (tipo) {
    case 1:
        return leer(connection,
                    QStringLiteral("SELECT CLI1COD, CLICNOM FROM KALCLI WHERE CLIDBAJ IS NULL "
                                   "ORDER BY CLICNOM, CLI1COD"),
                    opciones);
    case 2:
        return leer(connection,
                    QStringLiteral("SELECT PRO1COD, PROCNOM FROM KALPRO WHERE PRODBAJ IS NULL "
                                   "ORDER BY PROCNOM, PRO1COD"),
                    opciones);
    case 3:
        return Empleados(connection, opciones);
    default:
        opciones.clear();
        return db::Status::success();
    }
}

} // namespace dovra::DatosDetalle
