// The recurrence calculator as a month view uses it: 10,000 rules of every kind, starting at random over
// the 20 years before the window, some ended by a date or a count, half of them moved off weekends and
// 200 holidays, each walked for one month. The target is 300 ms for the 10,000 rules.
#include <agenda/repeticiones.h>

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

using namespace dovra::Agenda;

namespace {

// Measures CalcularRepeticiones alone, with no database or window. Rules and holidays are
// generated once, before the timed loop; each iteration then walks every rule over December 2026
// and adds up the occurrences found.
constexpr int kReglas = 10000;
constexpr int kFestivos = 200;
const QDate kVentana(2026, 12, 1);

std::vector<ReglaRepeticion> generarReglas() {
    // The fixed seed gives the same rules on every run of a build, so its timings can be compared.
    std::mt19937 azar(26);
    auto entre = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    std::vector<ReglaRepeticion> reglas;
    reglas.reserve(kReglas);
    for (int i = 0; i < kReglas; ++i) {
        ReglaRepeticion r;
        r.intFrecuencia = qint16(1 + i % 4);
        r.intOpcion = qint16(entre(0, 1));
        r.inicio = {kVentana.addDays(-entre(1, 20 * 365)), QTime(entre(0, 23), entre(0, 3) * 15)};
        switch (r.intFrecuencia) {
        case ReglaRepeticion::kDiaria:
            r.intRepetir = qint16(entre(1, 3));
            break;
        case ReglaRepeticion::kSemanal:
            r.intRepetir = qint16(entre(1, 2));
            // One or two day codes multiplied together; if both draws give the same day, its
            // factor appears twice.
            r.lonDiaSemana = PrimoDelDia(entre(1, 7)) * (entre(0, 1) ? PrimoDelDia(entre(1, 7)) : 1);
            break;
        case ReglaRepeticion::kMensual:
            r.intRepetir = qint16(entre(1, 3));
            r.intDiaOrdinal = qint16(r.intOpcion == 0 ? entre(1, 31) : entre(0, 4));
            r.lonDiaSemana = r.intOpcion == 0 ? 0 : entre(0, 7);
            break;
        default:
            r.intRepetir = qint16(entre(0, 11));
            r.intDiaOrdinal = qint16(entre(0, 4));
            r.lonDiaSemana = r.intOpcion == 0 ? 0 : entre(0, 7);
            break;
        }
        // A quarter of the rules end by date and a quarter by count; the rest keep the defaults.
        // The date falls between 2025-10-27 and 2028-01-05, so some rules have ended before the
        // window begins.
        switch (entre(0, 3)) {
        case 0:
            r.fin = kVentana.addDays(entre(-400, 400));
            break;
        case 1:
            r.intIntervaloRep = qint16(entre(1, 32767));
            break;
        default:
            break;
        }
        r.booLaborable = entre(0, 1) == 1;
        reglas.push_back(r);
    }
    return reglas;
}

Holidays generarFestivos() {
    std::mt19937 azar(12);
    std::vector<QDate> dias;
    for (int i = 0; i < kFestivos; ++i) {
        // Dates may repeat, leaving fewer than 200 distinct holidays. None falls after 2026-12-01,
        // the offset 0, so later days of the window are non-working only through weekends.
        dias.push_back(kVentana.addDays(-std::uniform_int_distribution<int>(0, 20 * 365)(azar)));
    }
    return Holidays(std::move(dias));
}

void mesDeDiezMilReglas(benchmark::State& state) {
    const std::vector<ReglaRepeticion> reglas = generarReglas();
    const Holidays festivos = generarFestivos();
    const WallTime desde{kVentana, QTime(0, 0)};
    // The last second of 2026-12-31: a month on is 2027-01-01, less one day.
    const WallTime hasta{kVentana.addMonths(1).addDays(-1), QTime(23, 59, 59)};
    qint64 ocurrencias = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports one month's occurrences however many
        // iterations the library chooses.
        ocurrencias = 0;
        for (const ReglaRepeticion& regla : reglas) {
            ocurrencias += CalcularRepeticiones(desde, hasta, regla, festivos).size();
        }
        benchmark::DoNotOptimize(ocurrencias);
    }
    state.counters["ocurrencias"] = double(ocurrencias);
}
BENCHMARK(mesDeDiezMilReglas)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
