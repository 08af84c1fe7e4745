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

#include <QDateTime>
#include <array>
#include <optional>

namespace dovra::Agenda {
namespace {

using Mensajeria::Candidato;

const QLatin1String kCandidatas(
    "SELECT PDM1COD, PDMNFRE, PDMNOPC, PDMNREP, PDMNORD, PDMNSEM, PDMDINI, PDMDFIN, PDMNINR, PDMBLAB, "
    "PDMDPRO, PDMNAVI, PDMNTUA FROM LABPDM WHERE PDMDPRO <= ? AND PDMBAVI = 'T' AND USU2COD = ? AND "
    "PDMNFRE > 0 ORDER BY PDMDPRO, PDM1COD");

// The advance's unit in minutes: PDMNTUA 0 minutes, 1 hours, 2 days, 3 weeks.
constexpr std::array<qint64, 4> kMinutosUnidad{1, 60, 24 * 60, 7 * 24 * 60};

// Minutes added on the wall clock, never through a time zone.
WallTime SumarMinutos(const WallTime& fecha, qint64 minutos) {
    const QDateTime suma = QDateTime(fecha.date, fecha.time, Qt::UTC).addSecs(minutos * 60);
    return {suma.date(), suma.time()};
}

// The pick-up announced and, as its claim, the alert date that follows (none once the series has ended).
std::optional<Candidato> Evaluar(const db::Recordset& fila, const Holidays& festivos) {
    // PDM1COD, PDMNFRE, PDMNOPC, PDMNREP, PDMNORD, PDMNSEM, PDMNINR, PDMNAVI, PDMNTUA
    constexpr std::array<int, 9> kColumnas{0, 1, 2, 3, 4, 5, 8, 11, 12};
    std::array<qint64, 9> valores{};
    for (std::size_t i = 0; i < kColumnas.size(); ++i) {
        bool ok = false;
        valores[i] = fila.value(kColumnas[i]).toLongLong(&ok);
        if (!ok || fila.value(kColumnas[i]).isNull()) {
            return std::nullopt;
        }
    }
    const qint64 unidad = valores[8];
    const WallTime alerta = WallTime::fromIso(fila.value(10).toString());
    ReglaRepeticion regla;
    regla.inicio = WallTime::fromIso(fila.value(6).toString());
    if (unidad < 0 || unidad >= qint64(kMinutosUnidad.size()) || !alerta.isValid() ||
        !regla.inicio.isValid()) {
        return std::nullopt;
    }
    regla.intFrecuencia = qint16(valores[1]);
    regla.intOpcion = qint16(valores[2]);
    regla.intRepetir = qint16(valores[3]);
    regla.intDiaOrdinal = qint16(valores[4]);
    regla.lonDiaSemana = qint32(valores[5]);
    regla.intIntervaloRep = qint16(valores[6]);
    regla.fin = db::fromStoredDate(fila.value(7));
    regla.booLaborable = fila.value(9).toString() == QLatin1String("T");

    const qint64 antelacion = valores[7] * kMinutosUnidad[std::size_t(unidad)];
    const WallTime fecha = SumarMinutos(alerta, antelacion);
    // Occurrences are whole days: the next one is looked for from the start of the day after the one
    // announced, whatever time of day the alert date carries.
    const std::optional<WallTime> proxima =
        SiguienteRepeticion(regla, WallTime{fecha.date.addDays(1), QTime(0, 0)}, std::nullopt, festivos);
    return Candidato{{QStringLiteral("P"), fila.value(0).toString(), QDateTime(fecha.date, fecha.time)},
                     QStringLiteral("SELECT PDM1COD, PDMDPRO FROM LABPDM WHERE PDM1COD = ?"),
                     {fila.value(0)},
                     fila.value(10),
                     proxima ? QVariant(SumarMinutos(*proxima, -antelacion).toIso()) : QVariant()};
}

void Tanda(Session& session, const WallTime& ahora) {
    Holidays festivos;
    // Another workstation's write ends the tick at once, silently: the next tick reads again.
    if (const db::NoBusyWait sinEspera(session.cnnConexion);
        !LeerFestivos(session.cnnConexion, festivos).ok()) {
        return;
    }
    Mensajeria::SondearTabla(
        session, QString(kCandidatas), {ahora.toIso(), session.strUsuario},
        [&festivos](const db::Recordset& fila) { return Evaluar(fila, festivos); },
        [] { Sonidos::SonidoNuevaAnotacion(); });
}

} // namespace

void SondeoRecogidas(Session& session) {
    SondeoRecogidasEn(session, WallTime::current());
}

void SondeoRecogidasEn(Session& session, const WallTime& ahora) {
    static bool enCurso = false;
    Mensajeria::EjecutarTanda(session, enCurso, [&session, &ahora] { Tanda(session, ahora); });
}

} // namespace dovra::Agenda
