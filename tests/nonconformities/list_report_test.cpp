#include "list_fixture.h"

#include <nonconformities/no_conformidades.h>

#include <foundation/general.h>
#include <foundation/register_list.h>
#include <support/controls.h>

#include <QComboBox>
#include <QRadioButton>

using namespace dovra;

namespace {

class NoConformidadesInformeTest : public test::NoConformidadesVentanaTest {};

// The report prints the filter of the last "Buscar" (not the controls changed since) and the listed rows in
// the list's order, the numbers without their padding.
TEST_F(NoConformidadesInformeTest, PrintsTheAppliedFilterAndTheListedRows) {
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    NoConformidades& ventana = abrir();
    ventana.OptValRes2->setChecked(true);
    test::control<QPushButton>(&ventana, QStringLiteral("BotBuscar"))->click();
    ventana.txtTipo->setCurrentIndex(1);
    ventana.OptTrata1->setChecked(true);
    const QList<test::PaginaPdf> paginas =
        imprimir(test::control<QPushButton>(&ventana, QStringLiteral("BotImprimir")));
    ASSERT_EQ(paginas.size(), 1);
    const test::PaginaPdf& pagina = paginas.first();
    ASSERT_NE(pagina.buscar(QStringLiteral("NO CONFORMIDADES")), nullptr);
    const test::LineaPdf* valoracion = pagina.buscar(QStringLiteral("Valoración Responsable Calidad:"));
    ASSERT_NE(valoracion, nullptr);
    EXPECT_TRUE(valoracion->texto().contains(QStringLiteral("Tratamiento:")));
    const test::LineaPdf* valores = pagina.buscar(QStringLiteral("Grave (5)"));
    ASSERT_NE(valores, nullptr) << "the valuation of the last search";
    EXPECT_TRUE(valores->texto().contains(QStringLiteral("Todas"))) << valores->texto().toStdString();
    EXPECT_EQ(pagina.buscar(QStringLiteral("Cumplimentada")), nullptr) << "changed after the search";
    EXPECT_EQ(pagina.buscar(QStringLiteral("Reclamaciones de clientes")), nullptr);
    const test::LineaPdf* leyenda = pagina.buscar(QStringLiteral("Reclamaciones Clientes"));
    ASSERT_NE(leyenda, nullptr);
    EXPECT_TRUE(leyenda->texto().contains(QStringLiteral("Auditorías")));
    const test::LineaPdf* cabeceras = pagina.buscar(QStringLiteral("Número"));
    ASSERT_NE(cabeceras, nullptr);
    EXPECT_TRUE(cabeceras->texto().contains(QStringLiteral("F.Val.Ger")));

    const test::LineaPdf* auditoria = pagina.buscar(QStringLiteral("Auditor externo"));
    const test::LineaPdf* proveedor = pagina.buscar(QStringLiteral("Envases Huerva"));
    ASSERT_NE(auditoria, nullptr);
    ASSERT_NE(proveedor, nullptr);
    EXPECT_TRUE(
        auditoria->texto().startsWith(QStringLiteral("40 ") + General::shortDateText(QDate(2025, 6, 23))))
        << auditoria->texto().toStdString();
    EXPECT_LT(auditoria->arriba(), proveedor->arriba()) << "the list's order";
    EXPECT_EQ(pagina.buscar(QStringLiteral("Conservas del Moncayo")), nullptr) << "a row the search left out";
}

// Rows beyond one page go on under a new header and new heads; the footer counts the pages.
TEST_F(NoConformidadesInformeTest, LongListsBreakIntoPages) {
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    for (qint32 i = 0; i < 90; ++i) {
        noConformidad(3000 + i, 1000 + i);
    }
    NoConformidades& ventana = abrir();
    const QList<test::PaginaPdf> paginas =
        imprimir(test::control<QPushButton>(&ventana, QStringLiteral("BotImprimir")));
    ASSERT_GE(paginas.size(), 2);
    for (const test::PaginaPdf& pagina : paginas) {
        EXPECT_NE(pagina.buscar(QStringLiteral("F.Val.Ger")), nullptr);
        EXPECT_NE(pagina.buscar(QStringLiteral(" de %1").arg(paginas.size())), nullptr);
    }
    EXPECT_EQ(paginas.last().buscar(QStringLiteral("Desde fecha:")), nullptr)
        << "the filter on the first page";
}

} // namespace
