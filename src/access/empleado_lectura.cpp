/*
 * Supplies the employee card and list with their queries, the choices of post and profile, and the
 * profile tied to a post. Single employees are read through ColumnasEmpleado, so the selected
 * columns and the code that reads them stay together.
 */
#include <access/datos_usuarios.h>

#include <access/empleado_columnas.h>
#include <db/recordset.h>
#include <foundation/session.h>

namespace dovra::DatosUsuarios {
namespace {

// Reads by position: the query has to give the numeric key first and the description second. A
// failed move ends the loop and is returned, with the options read so far left in the list.
db::Status cargarOpciones(db::Connection& connection, const QString& sql, std::vector<Opcion>& opciones) {
    opciones.clear();
    db::Recordset rows;
    db::Status status = rows.open(connection, sql);
    for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
        opciones.push_back({static_cast<qint32>(rows.value(0).toLongLong()), rows.value(1).toString()});
    }
    return status;
}

} // namespace

QString Funcionalidad() {
    return QStringLiteral("PER_USU");
}

// The left joins keep employees whose post or profile has no matching row; an inner join would
// drop them from the list.
QString ConsultaListado() {
    return QStringLiteral(
        "SELECT USU1COD, USUCNOM, CARCDES, PERCDES, USUCEMA, USUCNIF, USUCNSS, USUCTEL, USUCMOV, "
        "USUCDIR, "
        "USUCCOP, USUCPRO, USUCPOB, date(USUDFEN), USUCLUN, date(USUDADM), date(USUDBAJ), USUBUSU FROM "
        "ACCUSU LEFT JOIN ACCCAR ON ACCCAR.CAR1COD = ACCUSU.CAR2COD LEFT JOIN ACCPER ON ACCPER.PER1COD = "
        "ACCUSU.PER2COD ORDER BY USU1COD");
}

QString ConsultaEmpleado() {
    return QStringLiteral("SELECT %1 FROM ACCUSU WHERE USU1COD = ?").arg(ColumnasEmpleado::Lista());
}

// The result is emptied first, so a missing employee gives a good status and no value.
db::Status LeerEmpleado(db::Connection& connection, const QString& codigo,
                        std::optional<EmpleadoFila>& fila) {
    fila.reset();
    db::Recordset rows;
    const db::Status status = rows.open(connection, ConsultaEmpleado(), {codigo});
    if (status.ok() && !rows.eof()) {
        fila = ColumnasEmpleado::Leer(rows);
    }
    return status;
}

// The code breaks ties, so posts with equal descriptions keep a stable order.
db::Status CargarCargos(db::Connection& connection, std::vector<Opcion>& cargos) {
    return cargarOpciones(
        connection, QStringLiteral("SELECT CAR1COD, CARCDES FROM ACCCAR ORDER BY CARCDES, CAR1COD"), cargos);
}

db::Status CargarPerfiles(db::Connection& connection, std::vector<Opcion>& perfiles) {
    return cargarOpciones(connection,
                          QStringLiteral("SELECT PER1COD, PERCDES FROM ACCPER ORDER BY PERCDES, PER1COD"),
                          perfiles);
}

// The join needs the profile to exist in ACCPER. A post without one, an unknown post and a failed
// query all give 0.
qint32 PerfilDeCargo(Session& session, qint32 cargo) {
    db::Recordset rows;
    if (!rows.open(session.cnnConexion,
                   QStringLiteral(
                       "SELECT PER1COD FROM ACCCAR, ACCPER WHERE ACCCAR.PER2COD = PER1COD AND CAR1COD = ?"),
                   {cargo})
             .ok() ||
        rows.eof()) {
        return 0;
    }
    return static_cast<qint32>(rows.value(0).toLongLong());
}

} // namespace dovra::DatosUsuarios
