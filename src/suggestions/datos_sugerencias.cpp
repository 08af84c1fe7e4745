/*
 * Holds the SQL of the suggestions and turns rows into SugerenciaFila values and form data back
 * into record fields. The full readers share one column list and one row reader, while the
 * follow-up list has a lighter query of its own. The writers assign fields to a record that the
 * caller has opened, so the query behind that record has to include the columns they assign.
 * Failures come back as a status, and the first one ends the work.
 */
#include <suggestions/datos_sugerencias.h>

#include <access/empleados_activos.h>
#include <db/column_texts.h>
#include <db/recordset.h>
#include <db/row_reader.h>
#include <db/values.h>
#include <foundation/record_fields.h>

namespace dovra::DatosSugerencias {
namespace {

// The list's query: the suggestion with its author's and registering user's names, read by position.
const QString kColumnasLista = QStringLiteral(
    "SELECT S.SUG1COD, S.USU2COD, COALESCE(A.USUCNOM, ''), S.SUGDFEC, S.SUGCDES, S.SUGCDE1, S.SUGCDE2, "
    "S.SUGCDE3, "
    "S.SUGBCON, S.SUGDCON, S.SUGCCOP, S.SUGBENT, S.SUGDENT, S.REG2USU, COALESCE(R.USUCNOM, '') FROM KALSUG S "
    "LEFT JOIN ACCUSU A ON A.USU1COD = S.USU2COD LEFT JOIN ACCUSU R ON R.USU1COD = S.REG2USU");

// A flag counts as set only when its column holds exactly this text; an empty or null column reads
// as not set. The UTF-8 twin below serves the reader that compares raw bytes, so both have to
// change together.
const QString kMarcado = QStringLiteral("T");
constexpr QByteArrayView kMarcadoUtf8("T");

// An invalid date becomes a null value, so the column is emptied instead of receiving a text that
// is no date.
QVariant fechaGuardada(const QDate& dia) {
    return dia.isValid() ? QVariant(db::toStoredDate(dia)) : QVariant();
}

// The positions follow kColumnasLista: 8 is SUGBCON, 9 SUGDCON and 10 SUGCCOP, for example. A
// column inserted in the middle of that list shifts the later ones, and their numbers here have to
// move with it. The names at 2 and 14 come from outer joins and are empty when the user is not
// found.
SugerenciaFila leerFila(const db::Recordset& rows) {
    SugerenciaFila fila;
    fila.numero = qint32(rows.value(0).toLongLong());
    fila.autor = rows.value(1).toString();
    fila.nombreAutor = rows.value(2).toString();
    fila.fecha = db::fromStoredDate(rows.value(3));
    fila.descripcion = rows.value(4).toString();
    fila.destinatario1 = rows.value(5).toString();
    fila.destinatario2 = rows.value(6).toString();
    fila.destinatario3 = rows.value(7).toString();
    fila.contestada = rows.value(8).toString() == kMarcado;
    fila.fechaContestacion = db::fromStoredDate(rows.value(9));
    fila.contestadaPor = rows.value(10).toString();
    fila.entregada = rows.value(11).toString() == kMarcado;
    fila.fechaEntrega = db::fromStoredDate(rows.value(12));
    fila.registrador = rows.value(13).toString();
    fila.nombreRegistrador = rows.value(14).toString();
    return fila;
}

} // namespace

QString FuncionalidadAlta() {
    return QStringLiteral("SUG_SUG");
}

QString FuncionalidadSeguimiento() {
    return QStringLiteral("RCA_SUG");
}

QString Contador() {
    return QStringLiteral("KALSUG");
}

// Includes each column that EscribirAlta assigns, those written only for a new suggestion among
// them.
QString ConsultaAlta() {
    return QStringLiteral(
        "SELECT SUG1COD, USU2COD, SUGDFEC, SUGCDES, SUGCDE1, SUGCDE2, SUGCDE3, SUGTMOD, SUGTREG, "
        "MOD2USU, REG2USU FROM KALSUG WHERE SUG1COD = ?");
}

// Includes each column that EscribirContestacion assigns and EstadoContestacion reads back by
// name; dropping one here would break them.
QString ConsultaContestacion() {
    return QStringLiteral(
        "SELECT SUG1COD, USU2COD, SUGDFEC, SUGCDES, SUGCDE1, SUGCDE2, SUGCDE3, SUGBCON, SUGCCOP, "
        "SUGDCON, SUGBENT, SUGDENT, SUGTMOD, MOD2USU FROM KALSUG WHERE SUG1COD = ?");
}

// Gives all suggestions, highest number first. If reading fails halfway, the rows read so far stay
// in the vector, so the status has to be checked before using it.
db::Status CargarSugerencias(db::Connection& connection, std::vector<SugerenciaFila>& filas) {
    filas.clear();
    db::Recordset rows;
    db::Status status = rows.open(connection, kColumnasLista + QStringLiteral(" ORDER BY S.SUG1COD DESC"));
    if (status.ok()) {
        filas.reserve(std::size_t(rows.recordCount()));
    }
    for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
        filas.push_back(leerFila(rows));
    }
    return status;
}

db::Status CargarSugerencias(db::Connection& connection, const QList<qint32>& numeros,
                             std::vector<SugerenciaFila>& filas) {
    // Limits the placeholders in one statement: 1200 numbers are read in three queries of 500, 500
    // and 200. An empty list runs no query and succeeds.
    constexpr qsizetype kPorConsulta = 500;
    filas.clear();
    filas.reserve(std::size_t(numeros.size()));
    for (qsizetype desde = 0; desde < numeros.size(); desde += kPorConsulta) {
        const QList<qint32> tramo = numeros.mid(desde, kPorConsulta);
        QVariantList valores;
        valores.reserve(tramo.size());
        for (const qint32 numero : tramo) {
            valores << numero;
        }
        // One placeholder per number in the batch: three numbers give "?,?,?". The numbers
        // themselves travel as bound values.
        QStringList marcas(tramo.size(), QStringLiteral("?"));
        db::Recordset rows;
        db::Status status = rows.open(
            connection, kColumnasLista + QStringLiteral(" WHERE S.SUG1COD IN (%1)").arg(marcas.join(u',')),
            valores);
        // The query has no ORDER BY and a number without a row adds nothing, so callers have to
        // match the results by number and not by their position in the list asked for.
        for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
            filas.push_back(leerFila(rows));
        }
        if (!status.ok()) {
            return status;
        }
    }
    return db::Status::success();
}

QString ConsultaSeguimiento() {
    return QStringLiteral(
        "SELECT SUG1COD, USU2COD, SUGDFEC, SUGCDES, SUGBCON, SUGDCON, SUGBENT, SUGDENT FROM KALSUG "
        "ORDER BY SUG1COD DESC");
}

db::Status CargarSeguimiento(db::Connection& connection, const std::function<void(SugerenciaFila&&)>& fila) {
    // Each value goes straight from the statement into the row handed on: the dates and the flags are read
    // on the statement's own text, and an author's code is made once for all his suggestions.
    db::ColumnTexts autores;
    return db::readRows(connection, ConsultaSeguimiento(), {}, [&](const db::StatementRow& rows) {
        // Only the eight columns of ConsultaSeguimiento are filled, again by position. Names,
        // recipients and who answered keep their defaults, and the full readers have to be used
        // when those are needed.
        SugerenciaFila leida;
        leida.numero = qint32(rows.integer(0));
        leida.autor = autores.text(rows, 1);
        leida.fecha = db::fromStoredDate(rows.utf8(2));
        leida.descripcion = rows.text(3);
        leida.contestada = rows.utf8(4) == kMarcadoUtf8;
        leida.fechaContestacion = db::fromStoredDate(rows.utf8(5));
        leida.entregada = rows.utf8(6) == kMarcadoUtf8;
        leida.fechaEntrega = db::fromStoredDate(rows.utf8(7));
        fila(std::move(leida));
    });
}

db::Status LeerSugerencia(db::Connection& connection, qint32 numero, std::optional<SugerenciaFila>& fila) {
    // Cleared first so that no earlier suggestion survives a failure. A number that does not exist
    // gives a successful status with an empty result, and callers have to test both.
    fila.reset();
    db::Recordset rows;
    const db::Status status =
        rows.open(connection, kColumnasLista + QStringLiteral(" WHERE S.SUG1COD = ?"), {numero});
    if (status.ok() && !rows.eof()) {
        fila = leerFila(rows);
    }
    return status;
}

db::Status CargarAutores(db::Connection& connection, std::vector<Autor>& autores) {
    autores.clear();
    db::Recordset rows;
    db::Status status =
        DatosUsuarios::AbrirEmpleadosActivos(connection, DatosUsuarios::OrdenEmpleados::Nombre, rows);
    for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
        autores.push_back({rows.value(0).toString(), rows.value(1).toString()});
    }
    return status;
}

QString ValidarAlta(const DatosAlta& datos, const QDate& hoy) {
    // The checks run in this order and the first that fails gives its message; an empty text means
    // the data can be saved. Today's date is accepted, and one recipient in any of the three boxes
    // is enough.
    if (datos.fecha > hoy) {
        return QStringLiteral("La fecha de alta no puede ser mayor que la fecha actual. Por favor, "
                              "introduzca una fecha válida.");
    }
    if (datos.autor.isEmpty()) {
        return QStringLiteral(
            "No ha seleccionado el autor de la sugerencia. Por favor, seleccione el autor.");
    }
    if (datos.destinatario1.isEmpty() && datos.destinatario2.isEmpty() && datos.destinatario3.isEmpty()) {
        return QStringLiteral("No ha introducido ningún destinatario de la sugerencia. Por favor, introduzca "
                              "algún destinatario.");
    }
    if (datos.descripcion.isEmpty()) {
        return QStringLiteral("No ha introducido la descripción de la sugerencia. Por favor, introduzca la "
                              "descripción de la sugerencia.");
    }
    return {};
}

db::Status EscribirAlta(db::Recordset& registro, const DatosAlta& datos, bool nueva, qint32 numero,
                        const QString& usuario, const QDateTime& ahora) {
    // The number, the registering user and the registration stamp are assigned only for a new
    // suggestion, so a later edit leaves them alone. A new one gets the same user and moment as
    // its last change too.
    if (nueva) {
        if (db::Status status = assignFields(
                registro, {{"SUG1COD", numero}, {"REG2USU", usuario}, {"SUGTREG", Sello(ahora)}});
            !status.ok()) {
            return status;
        }
    }
    return assignFields(registro, {{"USU2COD", datos.autor},
                                   {"SUGDFEC", fechaGuardada(datos.fecha)},
                                   {"SUGCDES", datos.descripcion},
                                   {"SUGCDE1", datos.destinatario1},
                                   {"SUGCDE2", datos.destinatario2},
                                   {"SUGCDE3", datos.destinatario3},
                                   {"MOD2USU", usuario},
                                   {"SUGTMOD", Sello(ahora)}});
}

db::Status EscribirContestacion(db::Recordset& registro, const Contestacion& datos, const QString& usuario,
                                const QDateTime& ahora) {
    // Without a reply the flag is emptied and the date set to null, whatever date the caller
    // passes. SUGCCOP is assigned only with a reply, so otherwise it keeps its earlier text.
    db::Status status =
        datos.contestada ? assignFields(registro, {{"SUGBCON", kMarcado},
                                                   {"SUGDCON", fechaGuardada(datos.fechaContestacion)},
                                                   {"SUGCCOP", datos.contestadaPor}})
                         : assignFields(registro, {{"SUGBCON", QStringLiteral("")}, {"SUGDCON", QVariant()}});
    if (!status.ok()) {
        return status;
    }
    status =
        datos.entregada
            ? assignFields(registro, {{"SUGBENT", kMarcado}, {"SUGDENT", fechaGuardada(datos.fechaEntrega)}})
            : assignFields(registro, {{"SUGBENT", QStringLiteral("")}, {"SUGDENT", QVariant()}});
    if (!status.ok()) {
        return status;
    }
    return assignFields(registro, {{"MOD2USU", usuario}, {"SUGTMOD", Sello(ahora)}});
}

// Read by name because this record orders its columns differently from kColumnasLista. Only the
// number and the reply and delivery fields are filled; whoever receives the row has to take the
// author, the description and the rest from elsewhere.
SugerenciaFila EstadoContestacion(const db::Recordset& registro) {
    SugerenciaFila fila;
    fila.numero = qint32(registro.value(QStringLiteral("SUG1COD")).toLongLong());
    fila.contestada = registro.value(QStringLiteral("SUGBCON")).toString() == kMarcado;
    fila.fechaContestacion = db::fromStoredDate(registro.value(QStringLiteral("SUGDCON")));
    fila.contestadaPor = registro.value(QStringLiteral("SUGCCOP")).toString();
    fila.entregada = registro.value(QStringLiteral("SUGBENT")).toString() == kMarcado;
    fila.fechaEntrega = db::fromStoredDate(registro.value(QStringLiteral("SUGDENT")));
    return fila;
}

// Each part has a fixed width and hours run to 23, so stamps compared as text sort by time.
QString Sello(const QDateTime& momento) {
    return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace dovra::DatosSugerencias
