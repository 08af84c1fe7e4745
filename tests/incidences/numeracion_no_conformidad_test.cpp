#include <incidences/numeracion_no_conformidad.h>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// The rule on every valuation against a row with and without a number: who takes a number, who loses
// it, who keeps it; the counter is asked only when a number is taken.
TEST(NumeracionNoConformidad, GivesTakesAwayOrKeepsTheNumber) {
    struct Caso {
        int valoracion;
        qint32 actual;
        qint32 esperado;
        int pedidos;
    };
    const Caso casos[] = {
        {4, 0, 57, 1}, {5, 0, 57, 1}, {4, 12, 12, 0}, {5, 12, 12, 0}, {3, 12, 0, 0},
        {1, 12, 0, 0}, {0, 12, 0, 0}, {3, 0, 0, 0},   {0, 0, 0, 0},
    };
    for (const Caso& caso : casos) {
        int pedidos = 0;
        const auto numero = NumeracionNoConformidad::Aplicar(caso.valoracion, caso.actual, [&pedidos] {
            ++pedidos;
            return Conexion::TakenKey(57);
        });
        EXPECT_TRUE(numero.ok());
        EXPECT_EQ(numero.value(), caso.esperado) << caso.valoracion << " on " << caso.actual;
        EXPECT_EQ(pedidos, caso.pedidos) << caso.valoracion << " on " << caso.actual;
    }
}

// A counter that gives no number fails the rule with its failure; a number is never 0 on a valuation
// above 3.
TEST(NumeracionNoConformidad, ACounterWithoutANumberFails) {
    const auto numero = NumeracionNoConformidad::Aplicar(
        4, 0, [] { return Conexion::TakenKey(db::Status(db::errors::kUnspecified, QStringLiteral("x"))); });
    ASSERT_FALSE(numero.ok());
    EXPECT_EQ(numero.status().description(), QStringLiteral("x"));
}

} // namespace
