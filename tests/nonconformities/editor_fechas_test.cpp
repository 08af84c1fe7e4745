/*
 * Runs the corrective-action date check over a table of small in-memory cases, without a session
 * or a database. Helpers turn day numbers into dates of March 2025, and every case is checked
 * against a non-conformity dated the 10th. Each case expects a message together with the index of
 * the failing action, counted from 0, or no message and -1 when the dates pass.
 */
#include <nonconformities/acciones_fechas.h>

#include <gtest/gtest.h>

using namespace dovra;
using AccionesCorrectivas::ComprobarFechas;

namespace {

const QString kAlta =
    QStringLiteral("Error de formato. La fecha de acción correctiva debe ser mayor o igual que "
                   "la fecha de alta de la no conformidad. Por favor, introduzca una fecha válida.");
const QString kPrevista = QStringLiteral(
    "Error de formato. La fecha prevista de fin debe ser mayor o igual que la fecha de la acción "
    "correctiva. Por favor, introduzca una fecha válida.");
const QString kVerificacion =
    QStringLiteral("Error de formato. La fecha prevista de fin debe ser menor o igual que la fecha de "
                   "verificación. Por favor, introduzca una fecha válida.");
const QString kCierre =
    QStringLiteral("Error de formato. La fecha de última verificación debe ser igual a la fecha "
                   "de cierre. Por favor, introduzca una fecha válida.");

// Day 0 gives an invalid QDate, so a case can write "no date" as a plain number; other values are
// days of March 2025.
QDate dia(int d) {
    return d == 0 ? QDate() : QDate(2025, 3, d);
}

// The initialisers go by member position: the planned end comes before the verification, and the
// people and the result stay empty.
DatosRealizacion realizacion(int prevista, int verificacion) {
    return {{}, {}, {}, {}, dia(prevista), dia(verificacion), {}};
}

DatosAccion accion(int fecha, int cierre, QList<DatosRealizacion> hechas = {}) {
    return {dia(fecha), dia(cierre), {}, {}, std::move(hechas)};
}

// Every date rule on the non-conformity of 10 March, its boundaries, and what stops the check first.
TEST(EditorFechas, EveryRuleAndItsBoundary) {
    struct Caso {
        const char* nombre;
        QList<DatosAccion> acciones;
        QString mensaje;
        qsizetype accion;
    };
    // Of the verifications on the 15th, 20th and 18th it is the latest that decides, not the last
    // in the list, so closing on the 20th passes.
    const QList<Caso> casos{
        {"the same day as the non-conformity", {accion(10, 0)}, {}, -1},
        {"a day before the non-conformity", {accion(9, 0)}, kAlta, 0},
        {"an action without a date", {accion(0, 0)}, kAlta, 0},
        {"planned end on the action's day", {accion(12, 0, {realizacion(12, 0)})}, {}, -1},
        {"planned end a day before the action", {accion(12, 0, {realizacion(11, 0)})}, kPrevista, 0},
        {"verified on the planned day", {accion(12, 0, {realizacion(14, 14)})}, {}, -1},
        {"verified a day before the planned end", {accion(12, 0, {realizacion(14, 13)})}, kVerificacion, 0},
        {"closed on the latest verification",
         {accion(12, 20, {realizacion(14, 15), realizacion(15, 20), realizacion(16, 18)})},
         {},
         -1},
        {"closed on an earlier verification",
         {accion(12, 15, {realizacion(14, 15), realizacion(15, 20)})},
         kCierre,
         0},
        {"closed with nothing verified", {accion(12, 15, {realizacion(14, 0)})}, kCierre, 0},
        {"closed with no realisation", {accion(12, 12)}, kCierre, 0},
        {"a verification without a planned end is neither checked nor counted",
         {accion(12, 0, {realizacion(0, 5)}), accion(12, 20, {realizacion(0, 20)})},
         kCierre,
         1},
        {"only the first failing action is told",
         {accion(12, 0), accion(12, 0, {realizacion(11, 0)}), accion(9, 0)},
         kPrevista,
         1},
    };
    // A failed EXPECT lets the loop go on, so one wrong case does not hide those after it, and the
    // printed name tells which it was.
    for (const Caso& caso : casos) {
        const AccionesCorrectivas::FalloFechas fallo = ComprobarFechas(dia(10), caso.acciones);
        EXPECT_EQ(fallo.mensaje, caso.mensaje) << caso.nombre;
        EXPECT_EQ(fallo.accion, caso.accion) << caso.nombre;
    }
}

} // namespace
