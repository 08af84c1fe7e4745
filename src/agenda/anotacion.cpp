/*
 * Moves an annotation, recurrence rule included, between its AGENOT row and the Anotacion
 * structure. ConsultaAnotacion gives the query whose columns LeerAnotacion reads by name, so a
 * column added to the reading has to be added to the query too. EscribirAnotacion goes the
 * opposite way, into a record that the caller has positioned and still has to save. Flags are
 * stored as the texts "T" and "F", moments and dates as ISO text, and a missing alert or end date
 * as null.
 */
#include <agenda/anotacion.h>

#include <db/recordset.h>
#include <db/values.h>

#include <QVariant>

namespace dovra::Agenda {
namespace {

// Only an exact "T" counts as set: "F", null and a lower-case "t" read as false.
bool marcada(const QVariant& valor) {
    return valor.toString() == QLatin1String("T");
}

QString marca(bool puesta) {
    return puesta ? QStringLiteral("T") : QStringLiteral("F");
}

// A number of a column that always holds one.
bool numero(const db::Recordset& registro, const char* columna, qint64& valor) {
    const QVariant dato = registro.value(QLatin1String(columna));
    bool ok = false;
    valor = dato.toLongLong(&ok);
    // Null and unreadable text are both refused, so a missing value is not mistaken for a stored
    // 0.
    return !dato.isNull() && ok;
}

QVariant textoONulo(const std::optional<WallTime>& momento) {
    return momento ? QVariant(momento->toIso()) : QVariant();
}

} // namespace

QString ConsultaAnotacion() {
    return QStringLiteral(
        "SELECT NOT1COD, NOTCDES, NOTCNOT, NOTBPRI, NOTBALE, NOTTDAT, NOTTAVI, EST2COD, CAT2COD, "
        "USU2COD, NOTNFRE, NOTNOPC, NOTNREP, NOTNORD, NOTNSEM, NOTDFIN, NOTNINR, NOTBLAB, VOZ2COD "
        "FROM AGENOT WHERE NOT1COD = ?");
}

QString ContadorAnotaciones() {
    return QStringLiteral("AGENOT");
}

// Fills a local annotation and hands it over at the end, so a false return leaves the caller's own
// untouched. A missing number or an unreadable start rejects the row, while an unreadable alert is
// merely dropped.
bool LeerAnotacion(const db::Recordset& registro, Anotacion& anotacion) {
    Anotacion leida;
    qint64 codigo = 0, categoria = 0, voz = 0, frecuencia = 0, opcion = 0, repetir = 0, ordinal = 0,
           semana = 0, repeticiones = 0;
    if (!numero(registro, "NOT1COD", codigo) || !numero(registro, "CAT2COD", categoria) ||
        !numero(registro, "VOZ2COD", voz) || !numero(registro, "NOTNFRE", frecuencia) ||
        !numero(registro, "NOTNOPC", opcion) || !numero(registro, "NOTNREP", repetir) ||
        !numero(registro, "NOTNORD", ordinal) || !numero(registro, "NOTNSEM", semana) ||
        !numero(registro, "NOTNINR", repeticiones)) {
        return false;
    }
    leida.regla.inicio = WallTime::fromIso(registro.value(QStringLiteral("NOTTDAT")).toString());
    if (!leida.regla.inicio.isValid()) {
        return false;
    }
    leida.codigo = qint32(codigo);
    leida.descripcion = registro.value(QStringLiteral("NOTCDES")).toString();
    leida.notas = registro.value(QStringLiteral("NOTCNOT")).toString();
    leida.privada = marcada(registro.value(QStringLiteral("NOTBPRI")));
    leida.alerta = marcada(registro.value(QStringLiteral("NOTBALE")));
    const QVariant aviso = registro.value(QStringLiteral("NOTTAVI"));
    if (!aviso.isNull() && WallTime::fromIso(aviso.toString()).isValid()) {
        leida.aviso = WallTime::fromIso(aviso.toString());
    }
    // Unlike the numbers checked above, a null state does not reject the row: it reads as 0.
    leida.estado = registro.value(QStringLiteral("EST2COD")).toInt();
    leida.categoria = qint32(categoria);
    leida.propietario = registro.value(QStringLiteral("USU2COD")).toString();
    leida.regla.intFrecuencia = qint16(frecuencia);
    leida.regla.intOpcion = qint16(opcion);
    leida.regla.intRepetir = qint16(repetir);
    leida.regla.intDiaOrdinal = qint16(ordinal);
    leida.regla.lonDiaSemana = qint32(semana);
    leida.regla.fin = db::fromStoredDate(registro.value(QStringLiteral("NOTDFIN")));
    leida.regla.intIntervaloRep = qint16(repeticiones);
    leida.regla.booLaborable = marcada(registro.value(QStringLiteral("NOTBLAB")));
    leida.voz = qint32(voz);
    anotacion = leida;
    return true;
}

// Stops at the first column that fails and returns its status. The columns before it are already
// set in the record by then, so the record must not be saved after a failure.
db::Status EscribirAnotacion(db::Recordset& registro, const Anotacion& anotacion, bool nueva) {
    const ReglaRepeticion& regla = anotacion.regla;
    // A recurring annotation stores a null alert moment even if its aviso holds one.
    QList<std::pair<const char*, QVariant>> columnas{
        {"NOTTDAT", regla.inicio.toIso()},
        {"NOTTAVI", anotacion.periodica() ? QVariant() : textoONulo(anotacion.aviso)},
        {"NOTCDES", anotacion.descripcion},
        {"NOTCNOT", anotacion.notas},
        {"EST2COD", anotacion.estado},
        {"CAT2COD", anotacion.categoria},
        {"USU2COD", anotacion.propietario},
        {"NOTBPRI", marca(anotacion.privada)},
        {"NOTBALE", marca(anotacion.alerta)},
        {"NOTNFRE", int(regla.intFrecuencia)},
        {"NOTNOPC", int(regla.intOpcion)},
        {"NOTNREP", int(regla.intRepetir)},
        {"NOTNORD", int(regla.intDiaOrdinal)},
        {"NOTNSEM", regla.lonDiaSemana},
        {"NOTDFIN", regla.fin.isValid() ? QVariant(regla.fin.toString(Qt::ISODate)) : QVariant()},
        {"NOTNINR", int(regla.intIntervaloRep)},
        {"NOTBLAB", marca(regla.booLaborable)},
    };
    if (nueva) {
        columnas.prepend({"NOT1COD", anotacion.codigo});
    }
    // A new row gets the voice code even when it is 0, because LeerAnotacion refuses a null there.
    // In an existing row a 0 leaves the stored code as it was.
    if (nueva || anotacion.voz > 0) {
        columnas.append({"VOZ2COD", anotacion.voz});
    }
    for (const auto& [columna, valor] : columnas) {
        if (db::Status status = registro.setValue(QLatin1String(columna), valor); !status.ok()) {
            return status;
        }
    }
    return {};
}

} // namespace dovra::Agenda
