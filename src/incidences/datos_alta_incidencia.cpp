/*
 * Reads and writes the data behind the entry of incidences. The kind, 1 to 3, decides nearly
 * everything: the table the origin comes from, the column that stores it, the window's title and
 * the permission asked for. Lists of origins and detectors pass through one reader that builds and
 * sorts their texts, while Validar checks the entered data and Escribir puts them into the
 * record's fields.
 */
#include <incidences/datos_alta_incidencia.h>

#include <incidences/hoja_incidencias.h>
#include <incidences/mensajes_alta_incidencia.h>

#include <db/recordset.h>
#include <db/row_reader.h>
#include <db/values.h>
#include <foundation/lookups.h>
#include <foundation/record_fields.h>

#include <QCollator>
#include <algorithm>
#include <array>
#include <utility>

namespace dovra::DatosAltaIncidencia {
namespace {

// The table, code and name columns and the active-only condition of each kind's origin.
struct Registro {
    const char* tabla;
    const char* codigo;
    const char* nombre;
    const char* baja;
};

// Null for a kind outside 1 to 3, so callers must test it. The rows stand in the order of the
// kinds: kind 2 gives index 1, KALPRO.
const Registro* registroDe(qint16 tipo) {
    static const Registro registros[] = {{"KALCLI", "CLI1COD", "CLICNOM", "CLIDBAJ"},
                                         {"KALPRO", "PRO1COD", "PROCNOM", "PRODBAJ"},
                                         {"ACCUSU", "USU1COD", "USUCNOM", "USUDBAJ"}};
    return tipo >= 1 && tipo <= 3 ? &registros[tipo - 1] : nullptr;
}

// The origin column a kind writes.
const char* columnaOrigen(qint16 tipo) {
    // Kind 3 and unknown kinds both give USU2COD, so the kind must be checked before this is used
    // for writing.
    return tipo == 1 ? "CLI2COD" : tipo == 2 ? "PRO2COD" : "USU2COD";
}

// The lists show their entries in the alphabetical order of their texts.
void ordenar(std::vector<Entrada>& entradas) {
    QCollator orden;
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so entries whose texts compare equal, such as two that differ only in case, keep the
    // order in which the database gave them.
    std::stable_sort(entradas.begin(), entradas.end(), [&orden](const Entrada& a, const Entrada& b) {
        return orden.compare(a.texto, b.texto) < 0;
    });
}

// The query must select the code first and the name second, as columns are read by position.
// Earlier entries are dropped even if the query then fails.
db::Status leer(db::Connection& connection, const QString& sql, qint16 tipo, std::vector<Entrada>& entradas) {
    entradas.clear();
    db::Recordset filas;
    db::Status status = filas.open(connection, sql);
    // The status of moveNext is tested before the next turn, so a failure halfway ends the loop
    // and is returned with the entries read so far.
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        const QString codigo = filas.value(0).toString();
        entradas.push_back({codigo, TextoOrigen(tipo, codigo, filas.value(1).toString())});
    }
    ordenar(entradas);
    return status;
}

} // namespace

QString Contador() {
    return QStringLiteral("KALINC");
}

QString Funcionalidad(qint16 tipo) {
    // Kind 1 and unknown kinds share INC_REC.
    return tipo == 2   ? QStringLiteral("INC_PRO")
           : tipo == 3 ? QStringLiteral("INC_INT")
                       : QStringLiteral("INC_REC");
}

QString ClaveAyuda() {
    return QStringLiteral("INC_REC");
}

QString Titulo(qint16 tipo) {
    switch (tipo) {
    case 1:
        return QStringLiteral("Alta de incidencias. Reclamaciones de clientes");
    case 2:
        return QStringLiteral("Alta de incidencias de proveedores");
    case 3:
        return QStringLiteral("Alta de incidencias de procesos internos");
    default:
        return QStringLiteral("Alta de incidencias");
    }
}

// The single parameter is the incidence number. NOC1COD = 0 matches the value that Escribir gives
// a new record, and the columns include those that Escribir assigns and NombreOrigen reads; keep
// them in step.
QString ConsultaRegistro() {
    return QStringLiteral(
        "SELECT INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, CLI2COD, PRO2COD, USU2COD, "
        "DET2USU, INCCDES, INCCSOL, INCTMOD, INCTREG, MOD2USU, REG2USU FROM KALINC "
        "WHERE INC1COD = ? AND NOC1COD = 0");
}

// Reads the code from the column of its kind and looks up the name with the matching query. Kind
// 2, for example, takes index 1: PRO2COD with NombreProveedor.
QString NombreOrigen(Session& session, const db::Recordset& incidencia, qint16 tipo) {
    const std::array<std::pair<const char*, QString (*)(Session&, const QString&)>, 3> origenes{{
        {"CLI2COD", &Consultas::NombreCliente},
        {"PRO2COD", &Consultas::NombreProveedor},
        {"USU2COD", &Consultas::NombreUsuario},
    }};
    // The kind must be 1 to 3: at throws std::out_of_range for others, and 0 wraps to a huge
    // index.
    const auto& [columna, nombre] = origenes.at(std::size_t(tipo - 1));
    return nombre(session, incidencia.value(QLatin1String(columna)).toString());
}

// Kind 3 shows the name alone; the others put the code in front, so code 0012 with name Norte
// gives "0012 Norte". The lists are sorted by this text, hence kinds 1 and 2 come out by code.
QString TextoOrigen(qint16 tipo, const QString& codigo, const QString& nombre) {
    return tipo == 3 ? nombre : codigo + QLatin1Char(' ') + nombre;
}

db::Status CargarDetectores(db::Connection& connection, std::vector<Entrada>& entradas) {
    // Detectors are users, so kind 3 is passed to have them shown by name alone.
    return leer(connection, QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU WHERE USUDBAJ IS NULL"), 3,
                entradas);
}

db::Status CargarOrigenes(db::Connection& connection, qint16 tipo, std::vector<Entrada>& entradas) {
    const Registro* registro = registroDe(tipo);
    // An unknown kind gives an empty list and success, not an error.
    if (!registro) {
        entradas.clear();
        return db::Status::success();
    }
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come from the fixed table above, never from input.
    return leer(connection,
                QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 IS NULL")
                    .arg(QLatin1String(registro->codigo), QLatin1String(registro->nombre),
                         QLatin1String(registro->tabla), QLatin1String(registro->baja)),
                tipo, entradas);
}

// Unlike the lists, this takes users with USUDBAJ set as well. It adds to what empleados already
// holds, and does not empty it first.
db::Status CargarEmpleados(db::Connection& connection, HojaIncidencias::NombresCodigos& empleados) {
    db::Recordset filas;
    db::Status status = filas.open(connection, QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        // The name goes first and the code second, the reverse of the selected order.
        empleados.Anadir(filas.value(1).toString(), filas.value(0).toString());
    }
    return status;
}

// Empty means that the query failed, false that the code is not there or the kind is unknown. The
// baja column is not tested, so a code that CargarOrigenes leaves out can still be found here.
std::optional<bool> ExisteOrigen(db::Connection& connection, qint16 tipo, const QString& codigo) {
    const Registro* registro = registroDe(tipo);
    if (!registro) {
        return false;
    }
    const db::Result<bool> existe =
        db::anyRow(connection,
                   QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(registro->tabla), QLatin1String(registro->codigo)),
                   {codigo});
    return existe.ok() ? std::optional<bool>(existe.value()) : std::nullopt;
}

// Returns the message of the first rule broken, or an empty text when all hold; the order of the
// tests therefore decides which message the user sees first. A date equal to hoy passes.
QString Validar(const DatosAlta& datos, const QDate& hoy) {
    if (datos.fecha > hoy) {
        return MensajesAltaIncidencia::FechaFutura();
    }
    if (datos.origen.isEmpty()) {
        return MensajesAltaIncidencia::SinOrigen();
    }
    // Severity runs from 1 to 5, so a value of 0 is answered as not chosen.
    if (datos.gravedad < 1 || datos.gravedad > 5) {
        return MensajesAltaIncidencia::SinGravedad();
    }
    if (datos.descripcion.isEmpty()) {
        return MensajesAltaIncidencia::SinDescripcion();
    }
    if (datos.solucion.isEmpty()) {
        return MensajesAltaIncidencia::SinSolucion();
    }
    return {};
}

// The number, the zero keys and the registering user and time are set only for a new record; a
// later change leaves them as they were and renews just the modifying user and time.
db::Status Escribir(db::Recordset& registro, const DatosAlta& datos, bool nueva, qint32 numero,
                    const QString& usuario, const QDateTime& ahora) {
    // Taken once, so a new record carries the same time in INCTREG and INCTMOD.
    const QString sello = db::toStoredDateTime(ahora);
    if (nueva) {
        if (db::Status status = assignFields(registro, {{"INC1COD", numero},
                                                        {"NOC1COD", 0},
                                                        {"NOC1NUM", 0},
                                                        {"REG2USU", usuario},
                                                        {"INCTREG", sello}});
            !status.ok()) {
            return status;
        }
    }
    // Only the origin column of the given kind is assigned: kind 1 writes CLI2COD and leaves
    // PRO2COD and USU2COD untouched.
    return assignFields(registro, {{"INCDFEC", db::toStoredDate(datos.fecha)},
                                   {"INCNTIP", datos.tipo},
                                   {"INCNGRA", datos.gravedad},
                                   {columnaOrigen(datos.tipo), datos.origen},
                                   {"DET2USU", datos.detector},
                                   {"INCCDES", datos.descripcion},
                                   {"INCCSOL", datos.solucion},
                                   {"MOD2USU", usuario},
                                   {"INCTMOD", sello}});
}

} // namespace dovra::DatosAltaIncidencia
