/*
 * Checks the printed report of the non-conformities' list by pressing the window's print button
 * and reading the resulting PDF back as pages, lines and placed words. The tests seed or filter
 * rows through the fixture, open the window, print, and then look up lines by a text they contain.
 * Between them they cover which filter and rows are printed, how a long list runs over pages, and
 * whether words keep clear of the column rules. Tests are skipped where pdftotext is not
 * installed, since the pages are read through it.
 */
#include "list_fixture.h"

#include <nonconformities/no_conformidades.h>

#include <foundation/general.h>
#include <foundation/register_list.h>
#include <incidences/informe_lista_incidencias.h>
#include <reports/imprimir.h>
#include <support/controls.h>

#include <QComboBox>
#include <QDate>
#include <QRadioButton>
#include <algorithm>
#include <ranges>

using namespace dovra;

namespace {

// Adds nothing to the fixture but a suite name. The inherited TearDown closes the list window even
// when an ASSERT leaves a test early.
class NoConformidadesInformeTest : public test::NoConformidadesVentanaTest {};

// The report prints the filter of the last "Buscar" (not the controls changed since) and the listed rows in
// the list's order, the numbers without their padding.
TEST_F(NoConformidadesInformeTest, PrintsTheAppliedFilterAndTheListedRows) {
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    NoConformidades& ventana = abrir();
    // Of the fixture's non-conformities only 902 and 905 have V.R. 5; 901, 903 and 904 have 4, so
    // the search leaves two rows.
    ventana.OptValRes2->setChecked(true);
    test::control<QPushButton>(&ventana, QStringLiteral("BotBuscar"))->click();
    // These two changes come after the search and no second "Buscar" follows, so neither may reach
    // the report.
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
    // The labels share one line and their values another, so "Todas" beside "Grave (5)" shows the
    // treatment as it stood at the search.
    const test::LineaPdf* valores = pagina.buscar(QStringLiteral("Grave (5)"));
    ASSERT_NE(valores, nullptr) << "the valuation of the last search";
    EXPECT_TRUE(valores->texto().contains(QStringLiteral("Todas"))) << valores->texto().toStdString();
    EXPECT_EQ(pagina.buscar(QStringLiteral("Cumplimentada")), nullptr) << "changed after the search";
    EXPECT_EQ(pagina.buscar(QStringLiteral("Reclamaciones de clientes")), nullptr);
    // The legend's wording has no "de", so it cannot be what the check above for the kind's full
    // name finds.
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
    // The number must open the line with the raising date right after it, so padding before the 40
    // or a column between the two would fail.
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
    // Added before the window opens, these make 95 rows with the fixture's five. Keys from 3000
    // and numbers from 1000 stay clear of the fixture's own.
    for (qint32 i = 0; i < 90; ++i) {
        noConformidad(3000 + i, 1000 + i);
    }
    NoConformidades& ventana = abrir();
    const QList<test::PaginaPdf> paginas =
        imprimir(test::control<QPushButton>(&ventana, QStringLiteral("BotImprimir")));
    // At least two pages are needed for the last one to differ from the first, which the filter
    // check at the end relies on.
    ASSERT_GE(paginas.size(), 2);
    for (const test::PaginaPdf& pagina : paginas) {
        EXPECT_NE(pagina.buscar(QStringLiteral("F.Val.Ger")), nullptr);
        EXPECT_NE(pagina.buscar(QStringLiteral(" de %1").arg(paginas.size())), nullptr);
    }
    EXPECT_EQ(paginas.last().buscar(QStringLiteral("Desde fecha:")), nullptr)
        << "the filter on the first page";
}

// Every head in bold and every date of a row stays clear of its column's rules, at the report's own font.
TEST_F(NoConformidadesInformeTest, HeadsAndDatesStayInsideTheirColumns) {
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    // Used only to measure, not to print: the font has to be set before the column edges are asked
    // for.
    reports::Imprimir medida{impresoras};
    medida.EstablecerFuente(QStringLiteral("Times New Roman"), 10);
    const auto bordes = InformeIncidencias::BordesColumnas(medida);
    ASSERT_EQ(bordes.front(), 0);
    ASSERT_EQ(bordes.back(), 10400) << "the page's width";

    NoConformidades& ventana = abrir();
    const QList<test::PaginaPdf> paginas =
        imprimir(test::control<QPushButton>(&ventana, QStringLiteral("BotImprimir")));
    ASSERT_EQ(paginas.size(), 1);
    const test::PaginaPdf& pagina = paginas.first();
    // Incidence 901 has all three dates: raised, valued by quality and by the manager.
    const struct {
        const char* que;
        QString texto;
        int palabras;
    } lineas[] = {{"heads", QStringLiteral("Número"), 11},
                  {"row 901", General::shortDateText(QDate(2025, 3, 12)), 3}};
    // A text a point clear of the rules on both sides (PDF places are whole points at best).
    constexpr double kHolgura = 20;
    for (const auto& linea : lineas) {
        const test::LineaPdf* impresa = pagina.buscar(linea.texto);
        ASSERT_NE(impresa, nullptr) << linea.que;
        EXPECT_GE(impresa->palabras.size(), linea.palabras) << impresa->texto().toStdString();
        for (const test::PalabraPdf& palabra : impresa->palabras) {
            const bool dentro =
                std::ranges::any_of(std::views::iota(std::size_t{0}, bordes.size() - 1), [&](std::size_t i) {
                    return palabra.izquierda >= bordes[i] + kHolgura &&
                           palabra.derecha <= bordes[i + 1] - kHolgura;
                });
            EXPECT_TRUE(dentro) << linea.que << ": \"" << palabra.texto.toStdString() << "\" from "
                                << palabra.izquierda << " to " << palabra.derecha << " crosses a rule";
        }
    }
    // The loop above only judges the words it finds; this confirms that the other two dates are on
    // that same line. The lookup cannot be null here, as the loop already asserted it.
    for (const QDate& fecha : {QDate(2025, 3, 10), QDate(2025, 3, 14)}) {
        EXPECT_TRUE(pagina.buscar(General::shortDateText(QDate(2025, 3, 12)))
                        ->texto()
                        .contains(General::shortDateText(fecha)));
    }
}

} // namespace
