/*
 * Checks the applied filter by itself, with no database or window: each entry of one table pairs a
 * change to a default filter with one incidence row and the verdict expected from Cumple. The rows
 * are built in memory by a small helper. Several are chosen so that comparing the wrong column
 * would give the opposite verdict.
 */
#include <evaluation/filtro_valoracion.h>

#include <gtest/gtest.h>

#include <functional>

using namespace dovra;

namespace {

// Builds a row from just the values the filter looks at, in the order kind, origin code, gravity,
// V.R., V.G., class code. The default date, 15 June 2025, lets the bounds of 14, 15 and 16 June
// fall just before, on and just after it; passing QDate() gives a row without a date.
IncidenciaValorada incidencia(qint16 tipo, const char* origen, qint16 gravedad, qint16 vr, qint16 vg,
                              const char* clase, QDate fecha = QDate(2025, 6, 15)) {
    IncidenciaValorada fila;
    fila.numero = 1;
    fila.tipo = tipo;
    fila.origenCodigo = QLatin1String(origen);
    fila.gravedad = gravedad;
    fila.valoracionResponsable = vr;
    fila.valoracionGerente = vg;
    fila.claseCodigo = QLatin1String(clase);
    fila.fecha = fecha;
    return fila;
}

// Each test of the applied filter on its own, and the cases where the stored values differ from what a
// name or another column would say: the gravity compares INCNGRA (never the quality responsible's
// valuation), classes and origins compare codes.
TEST(FiltroValoracion, EachTestPassesOrRefuses) {
    using C = FiltroValoracion::Calificacion;
    // The filter is given as a function that changes a default one, so an entry names only the
    // fields it sets and the others stay at their start values.
    struct Caso {
        const char* nombre;
        std::function<void(FiltroValoracion&)> filtro;
        IncidenciaValorada fila;
        bool pasa;
    };
    const Caso casos[] = {
        {"no filter", [](auto&) {}, incidencia(0, "", 0, 0, 0, ""), true},
        {"kind", [](auto& f) { f.tipo = 2; }, incidencia(1, "7", 3, 0, 0, ""), false},
        {"kind kept", [](auto& f) { f.tipo = 1; }, incidencia(1, "7", 3, 0, 0, ""), true},
        {"from, same day", [](auto& f) { f.desde = QDate(2025, 6, 15); }, incidencia(1, "", 1, 0, 0, ""),
         true},
        {"from, day after", [](auto& f) { f.desde = QDate(2025, 6, 16); }, incidencia(1, "", 1, 0, 0, ""),
         false},
        {"to, same day", [](auto& f) { f.hasta = QDate(2025, 6, 15); }, incidencia(1, "", 1, 0, 0, ""), true},
        {"to, day before", [](auto& f) { f.hasta = QDate(2025, 6, 14); }, incidencia(1, "", 1, 0, 0, ""),
         false},
        {"no date with a bound", [](auto& f) { f.desde = QDate(2025, 1, 1); },
         incidencia(1, "", 1, 0, 0, "", QDate()), false},
        {">= on gravity, not on V.R.",
         [](auto& f) {
             // Gravity 2 against a bound of 4 refuses. The V.R. of 5 would have passed, so a
             // comparison on the wrong column shows up here.
             f.compara = QStringLiteral(">=");
             f.gravedad = 4;
         },
         incidencia(1, "", 2, 5, 0, ""), false},
        {">= on gravity kept",
         [](auto& f) {
             // Gravity 4 against a bound of 4: the bound itself is included.
             f.compara = QStringLiteral(">=");
             f.gravedad = 4;
         },
         incidencia(1, "", 4, 0, 0, ""), true},
        {"= on gravity",
         [](auto& f) {
             // The row has gravity 5 and V.R. 4, so equality holds for the V.R. alone and the row
             // must be refused.
             f.compara = QStringLiteral("=");
             f.gravedad = 4;
         },
         incidencia(1, "", 5, 4, 0, ""), false},
        {"<= on gravity",
         [](auto& f) {
             // Gravity 2 meets the bound of 2, while the V.R. of 5 would exceed it: the same trap
             // as above with the verdicts turned round.
             f.compara = QStringLiteral("<=");
             f.gravedad = 2;
         },
         incidencia(1, "", 2, 5, 0, ""), true},
        {"gravity without operator is no test", [](auto& f) { f.gravedad = 3; },
         incidencia(1, "", 1, 0, 0, ""), true},
        {"V.R. rated", [](auto& f) { f.responsable = C::Calificadas; }, incidencia(1, "", 5, 0, 3, ""),
         false},
        {"V.R. not rated", [](auto& f) { f.responsable = C::NoCalificadas; }, incidencia(1, "", 5, 0, 3, ""),
         true},
        {"V.G. rated", [](auto& f) { f.gerente = C::Calificadas; }, incidencia(1, "", 5, 4, 0, ""), false},
        {"V.G. not rated", [](auto& f) { f.gerente = C::NoCalificadas; }, incidencia(1, "", 5, 4, 2, ""),
         false},
        {"class by code, any case", [](auto& f) { f.clase = QStringLiteral("prc"); },
         incidencia(3, "", 1, 0, 0, "PRC"), true},
        {"class: none never passes", [](auto& f) { f.clase = QStringLiteral("PRC"); },
         incidencia(3, "", 1, 0, 0, ""), false},
        {"origin by code", [](auto& f) { f.origen = QStringLiteral("10"); }, incidencia(1, "1", 1, 0, 0, ""),
         false},
        {"origin kept", [](auto& f) { f.origen = QStringLiteral("10"); }, incidencia(1, "10", 1, 0, 0, ""),
         true},
        {"origin of a row without kind is no test", [](auto& f) { f.origen = QStringLiteral("10"); },
         incidencia(0, "", 1, 0, 0, ""), true},
    };
    // A new filter is made for every entry, so nothing set by one carries over to the next. EXPECT
    // lets the rest of the table run after a failure, and the entry's name tells which one failed.
    for (const Caso& caso : casos) {
        FiltroValoracion filtro;
        caso.filtro(filtro);
        EXPECT_EQ(filtro.Cumple(caso.fila), caso.pasa) << caso.nombre;
    }
}

} // namespace
