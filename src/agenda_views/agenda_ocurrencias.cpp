/*
 * Works out on which days annotations fall, and updates a list of annotations with one that was
 * changed or deleted. Occurrences refer to their annotation by its index in the vector given, so
 * they are valid only as long as that vector keeps its order.
 */
#include <agenda_views/agenda_ocurrencias.h>

#include <agenda/repeticiones.h>

#include <algorithm>

namespace dovra::Agenda {
namespace {

int minuteOf(const QTime& time) {
    return time.hour() * 60 + time.minute();
}

} // namespace

// Both end days are included. The result follows the order of the annotations, with all days of
// one together, which the daily view relies on to skip repeats.
std::vector<Occurrence> Ocurrencias(const std::vector<Anotacion>& anotaciones, const QDate& primero,
                                    const QDate& ultimo, const Holidays& festivos) {
    std::vector<Occurrence> ocurrencias;
    const WallTime desde{primero, QTime(0, 0)};
    const WallTime hasta{ultimo, QTime(23, 59, 59)};
    for (std::size_t i = 0; i < anotaciones.size(); ++i) {
        const Anotacion& anotacion = anotaciones[i];
        // The minute of the day, 570 for 09:30, comes from the annotation's own time and serves
        // all its repetitions.
        const int minuto = minuteOf(anotacion.fecha().time);
        if (!anotacion.periodica()) {
            const QDate dia = anotacion.fecha().date;
            if (dia >= primero && dia <= ultimo) {
                ocurrencias.push_back({i, dia, minuto});
            }
            continue;
        }
        for (const WallTime& fecha : CalcularRepeticiones(desde, hasta, anotacion.regla, festivos)) {
            if (fecha.date >= primero && fecha.date <= ultimo) {
                ocurrencias.push_back({i, fecha.date, minuto});
            }
        }
    }
    return ocurrencias;
}

// Replaces the reported annotation in place, removes it if it was deleted or no longer shows, or
// appends it if it is new and shows. met tells whether the list held it before.
std::vector<Anotacion> ConReportada(std::vector<Anotacion> anotaciones, const Reported& reportada, bool shows,
                                    bool& met) {
    const auto it = std::find_if(anotaciones.begin(), anotaciones.end(), [&](const Anotacion& anotacion) {
        return anotacion.codigo == reportada.anotacion.codigo;
    });
    met = it != anotaciones.end();
    if (met && (reportada.borrada || !shows)) {
        anotaciones.erase(it);
    } else if (met) {
        *it = reportada.anotacion;
    } else if (shows && !reportada.borrada) {
        anotaciones.push_back(reportada.anotacion);
    }
    return anotaciones;
}

} // namespace dovra::Agenda
