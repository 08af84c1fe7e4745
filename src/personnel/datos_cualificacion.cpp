/*
 * Reads and saves an employee's qualification data: the employee row, its titles in ACCTIT and its
 * dated posts in ACCHDC, plus course and post lists that are only read here. A save goes through
 * Grabar, which runs the checks in comprobar and then writes the employee row and both dependent
 * tables under one transaction guard. The first failure stops the remaining writes and leaves the
 * guard uncommitted. On success the caller gets the rewritten rows of both tables, while the
 * record's outer transaction is still open.
 */
#include <personnel/datos_cualificacion.h>

#include <access/datos_usuarios.h>
#include <access/empleado_columnas.h>
#include <access/employee_commit.h>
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

#include <tuple>

namespace dovra::DatosCualificacion {
namespace {

// The rules that need no write: the grant, a new code not taken, and the leaving date.
Resultado comprobar(Session& session, db::Connection& connection, const Grabacion& grabacion) {
    if (std::optional<Resultado> sinPermiso =
            SinPermisoEscritura(session, Funcionalidad(), MensajesUsuarios::SinPermiso())) {
        return *sinPermiso;
    }
    // No row read means a new employee: only the code has to be free, and the leaving-date rules
    // below have nothing to compare with.
    if (!grabacion.leida) {
        std::optional<EmpleadoFila> existente;
        if (db::Status status = DatosUsuarios::LeerEmpleado(connection, grabacion.fila.USU1COD, existente);
            !status.ok()) {
            return DatosUsuarios::saveFailed(status);
        }
        return existente ? Resultado::rechazo(MensajesUsuarios::CodigoExistente()) : Resultado::hecho();
    }
    const EmpleadoFila& antes = *grabacion.leida;
    // An unchanged leaving date ends the checks, so other edits to an administrator's record are
    // not held up by the rules below.
    if (antes.USUDBAJ == grabacion.fila.USUDBAJ) {
        return Resultado::hecho();
    }
    // Applies to every change of the date, clearing it included, since only equality was tested
    // above.
    if (GuardaAdministrador::EsConectado(session, antes.USU1COD)) {
        return Resultado::rechazo(MensajesUsuarios::BajaASiMismo());
    }
    // The dates differ here, so a null one before means a date is being given now; moving a date
    // already set skips this rule. The search for another administrator runs only when the first
    // two tests hold.
    if (antes.USUDBAJ.isNull() && EsAdministrador(antes.cuenta()) &&
        EsUnicoAdministrador(antes.cuenta(), Consultas::ExisteOtroAdministrador(session, antes.USU1COD))) {
        return Resultado::rechazo(MensajesUsuarios::BajaUnicoAdministrador());
    }
    return Resultado::hecho();
}

} // namespace

QString Funcionalidad() {
    return QStringLiteral("GRH_EMP");
}

// The list is emptied and then filled row by row, so after a failure midway it holds only the
// courses read until then. COALESCE keeps the rows whose ALUBNAS is null, which a bare <> 'T'
// would drop.
db::Status LeerCursos(db::Connection& connection, const QString& codigo, std::vector<Curso>& cursos) {
    cursos.clear();
    db::Recordset rows;
    // A score kept as an empty or a blank text is no score, as 0 is.
    db::Status status = rows.open(
        connection,
        QStringLiteral(
            "SELECT CUR1COD, CURCDES, CURCOBS, CURDINI, CURDFIN, ALUBADE FROM ACCCUR JOIN ACCALU ON "
            "CUR1COD = CUR3COD WHERE USU3COD = ? AND CAST(ALUNEVA AS INTEGER) > 0 AND "
            "COALESCE(ALUBNAS, '') <> 'T' "
            "ORDER BY CURDINI, CUR1COD"),
        {codigo});
    for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
        // Values are taken by position, so the SELECT list and this order must change together.
        cursos.push_back({qint32(rows.value(0).toLongLong()), rows.value(1).toString(),
                          rows.value(2).toString(), db::fromStoredDate(rows.value(3)),
                          db::fromStoredDate(rows.value(4)), rows.value(5).toString() == QLatin1String("T")});
    }
    return status;
}

FilasDependientes::Tabla TablaTitulos() {
    return {QStringLiteral("ACCTIT"),
            QStringLiteral("TIT1COD"),
            QStringLiteral("USU2COD"),
            {QStringLiteral("TITCDES"), QStringLiteral("TITCOBS"), QStringLiteral("TITBADE"),
             QStringLiteral("TITBANT"), QStringLiteral("TITDINI"), QStringLiteral("TITDFIN")},
            QStringLiteral("TITDINI, TIT1COD")};
}

FilasDependientes::Tabla TablaHistorico() {
    return {QStringLiteral("ACCHDC"),
            QStringLiteral("HDC1COD"),
            QStringLiteral("USU2COD"),
            {QStringLiteral("CAR2COD"), QStringLiteral("HDCDINI"), QStringLiteral("HDCDFIN")},
            QStringLiteral("HDCDINI, HDC1COD")};
}

// The LEFT JOIN keeps posts that have no group; their third text is then empty.
db::Status CargarPuestos(db::Connection& connection, std::vector<Puesto>& puestos) {
    puestos.clear();
    db::Recordset rows;
    db::Status status = rows.open(
        connection, QStringLiteral("SELECT CAR1COD, CARCDES, GRUCDES FROM ACCCAR LEFT JOIN ACCGRU ON "
                                   "GRU1COD = ACCCAR.GRU2COD ORDER BY CAR1COD"));
    for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
        puestos.push_back(
            {qint32(rows.value(0).toLongLong()), rows.value(1).toString(), rows.value(2).toString()});
    }
    return status;
}

ResultadoCon<Escritas> Grabar(Session& session, db::Connection& connection, const Grabacion& grabacion,
                              DatosUsuarios::EmployeeCommit& commit) {
    Escritas filas;
    Resultado resultado = comprobar(session, connection, grabacion);
    if (!resultado.ok()) {
        return resultado;
    }
    // The save's own level, nested in the record's transaction: a failure undoes only what the save wrote.
    db::TransactionGuard grabacionFicha(connection);
    // An existing employee's dependent rows are found by the code as it was read, not by the one
    // in the new row.
    const QString codigo = grabacion.leida ? grabacion.leida->USU1COD : grabacion.fila.USU1COD;
    db::Status status = ColumnasEmpleado::Escribir(connection, grabacion.leida, grabacion.fila);
    QString sinClave; // a key counter's own message for its failure
    // Each tuple joins a table to its rows as read, its new values and the member of filas that
    // takes the result, so one body serves both tables.
    for (const auto& [tabla, leidas, valores, escritas] :
         {std::tuple{TablaTitulos(), &grabacion.titulosLeidos, &grabacion.titulos, &filas.titulos},
          std::tuple{TablaHistorico(), &grabacion.historicoLeido, &grabacion.historico, &filas.historico}}) {
        if (!status.ok()) {
            break;
        }
        FilasDependientes::Escritura escritura =
            FilasDependientes::Reescribir(session, connection, tabla, codigo, *leidas, *valores);
        if (escritura.ok()) {
            *escritas = std::move(escritura.value());
        } else {
            // Status and message are kept apart because the message may be empty; the general save
            // text is used then.
            status = escritura.resultado().status;
            sinClave = escritura.resultado().mensaje;
        }
    }
    if (status.ok()) {
        status = grabacionFicha.commit();
    }
    if (!status.ok()) {
        return sinClave.isEmpty() ? DatosUsuarios::saveFailed(status) : Resultado::fallo(status, sinClave);
    }
    // A leaving date given to an administrator: one must remain once this commits.
    if (grabacion.leida && grabacion.leida->USUDBAJ.isNull() && !grabacion.fila.USUDBAJ.isNull() &&
        EsAdministrador(grabacion.leida->cuenta())) {
        // comprobar looked for another administrator before the write; this hands the same rule to
        // the commit, where the state that counts is the one being made final.
        commit.watchAdministrator(connection, MensajesUsuarios::BajaUnicoAdministrador());
    }
    return filas;
}

} // namespace dovra::DatosCualificacion
