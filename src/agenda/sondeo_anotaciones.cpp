#include <agenda/sondeo_agenda.h>

#include <agenda/festivos.h>
#include <agenda/regla_repeticion.h>
#include <agenda/repeticiones.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/values.h>
#include <foundation/session.h>
#include <foundation/sonidos.h>
#include <messaging/secuencia_avisos.h>

#include <array>
#include <optional>

namespace dovra::Agenda {
namespace {

using Mensajeria::Candidato;

// The candidates of the day, as the database selects them: a recurring annotation not yet announced today;
// an advance alert of today that has come and was not shown at or after its time; an annotation of today
// whose time has come and whose alert was not shown at or after it.
const QLatin1String kCandidatas(
    "SELECT NOT1COD, NOTTDAT, NOTTAVI, NOTTINF, NOTTINA, NOTNFRE, NOTNOPC, NOTNREP, NOTNORD, NOTNSEM, "
    "NOTDFIN, NOTNINR, NOTBLAB FROM AGENOT WHERE NOTBALE = 'T' AND USU2COD = ? AND ("
    "(NOTNFRE > 0 AND (NOTTINF < ? OR NOTTINF IS NULL)) OR "
    "(NOTTAVI >= ? AND NOTTAVI <= ? AND (NOTTINA < NOTTAVI OR NOTTINA IS NULL)) OR "
    "(NOTTDAT >= ? AND NOTTDAT <= ? AND (NOTTINF < NOTTDAT OR NOTTINF IS NULL))) ORDER BY NOTTDAT, NOT1COD");

bool numero(const db::Recordset& fila, int columna, qint64& valor) {
    bool ok = false;
    valor = fila.value(columna).toLongLong(&ok);
    return ok && !fila.value(columna).isNull();
}

// The rule of a recurring row (start NOTTDAT); false when one of its numbers cannot be read.
bool LeerRegla(const db::Recordset& fila, const WallTime& inicio, ReglaRepeticion& regla) {
    // NOTNFRE, NOTNOPC, NOTNREP, NOTNORD, NOTNSEM, NOTNINR
    constexpr std::array<int, 6> kColumnas{5, 6, 7, 8, 9, 11};
    std::array<qint64, 6> valores{};
    for (std::size_t i = 0; i < kColumnas.size(); ++i) {
        if (!numero(fila, kColumnas[i], valores[i])) {
            return false;
        }
    }
    regla.intFrecuencia = qint16(valores[0]);
    regla.intOpcion = qint16(valores[1]);
    regla.intRepetir = qint16(valores[2]);
    regla.intDiaOrdinal = qint16(valores[3]);
    regla.lonDiaSemana = qint32(valores[4]);
    regla.intIntervaloRep = qint16(valores[5]);
    regla.fin = db::fromStoredDate(fila.value(10));
    regla.booLaborable = fila.value(12).toString() == QLatin1String("T");
    regla.inicio = inicio;
    return true;
}

// The claim of an annotation's alert by one of its stamps.
Candidato Reclamo(const QString& tipo, const QString& clave, const char* columna, const QVariant& leido,
                  const WallTime& ahora) {
    return {{tipo, clave, {}},
            QStringLiteral("SELECT NOT1COD, %1 FROM AGENOT WHERE NOT1COD = ?").arg(QLatin1String(columna)),
            {clave.toInt()},
            leido,
            ahora.toIso()};
}

// What the row announces now, if anything.
std::optional<Candidato> Evaluar(const db::Recordset& fila, const WallTime& ahora, const Holidays& festivos) {
    const QString clave = fila.value(0).toString();
    const WallTime fecha = WallTime::fromIso(fila.value(1).toString());
    qint64 frecuencia = 0;
    if (!fecha.isValid() || (!fila.value(5).isNull() && !numero(fila, 5, frecuencia))) {
        return std::nullopt;
    }
    const Candidato aDeTiempo = Reclamo(QStringLiteral("A"), clave, "NOTTINF", fila.value(3), ahora);
    if (frecuencia > 0) {
        // Once on each occurrence day, from the rule's time of day on.
        ReglaRepeticion regla;
        if (!LeerRegla(fila, fecha, regla) || ahora.time < fecha.time ||
            CalcularRepeticiones({ahora.date, QTime(0, 0)}, {ahora.date, QTime(23, 59, 59)}, regla, festivos)
                .isEmpty()) {
            return std::nullopt;
        }
        return aDeTiempo;
    }
    // The advance alert comes first: while it has not been shown for its time, the row is there for it.
    const WallTime aviso = WallTime::fromIso(fila.value(2).toString());
    const WallTime vista = WallTime::fromIso(fila.value(4).toString());
    if (aviso.isValid() && (ahora < fecha || !vista.isValid() || vista < aviso)) {
        return Reclamo(QStringLiteral("V"), clave, "NOTTINA", fila.value(4), ahora);
    }
    return aDeTiempo;
}

void Tanda(Session& session, const WallTime& ahora) {
    Holidays festivos;
    // Another workstation's write ends the tick at once, silently: the next tick reads again.
    if (const db::NoBusyWait sinEspera(session.cnnConexion);
        !LeerFestivos(session.cnnConexion, festivos).ok()) {
        return;
    }
    const QString hoy = ahora.date.toString(Qt::ISODate);
    const QString momento = ahora.toIso();
    Mensajeria::SondearTabla(
        session, QString(kCandidatas), {session.strUsuario, hoy, hoy, momento, hoy, momento},
        [&ahora, &festivos](const db::Recordset& fila) { return Evaluar(fila, ahora, festivos); },
        [] { Sonidos::SonidoNuevaAnotacion(); });
}

} // namespace

void SondeoAnotaciones(Session& session) {
    SondeoAnotacionesEn(session, WallTime::current());
}

void SondeoAnotacionesEn(Session& session, const WallTime& ahora) {
    static bool enCurso = false;
    Mensajeria::EjecutarTanda(session, enCurso, [&session, &ahora] { Tanda(session, ahora); });
}

} // namespace dovra::Agenda
