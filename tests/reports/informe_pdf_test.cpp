/*
 * Prints the test report to real PDF files, reads them back through pdftotext and checks where the
 * words landed on the page. The fixture owns a temporary folder, a single PDF printer and the
 * Imprimir that draws on it; its Imprimir method runs the report and returns the parsed pages. The
 * tests cover header and footer, wrapping of the description, cutting of names to their column,
 * and equal page counts on paper and in the preview. Positions are compared in the units of
 * Imprimir, within kTolerancia.
 */
#include "impresoras_pdf.h"
#include "informe_prueba.h"
#include "texto_pdf.h"
#include <reports/imprimir.h>
#include <reports/pagina.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dovra;
using namespace dovra::reports;

namespace {

// Glyph boxes in the PDF are rounded to hundredths of a point, about a unit.
constexpr double kTolerancia = 3;

// The test report printed to a PDF: 40 words of description and 120 rows fill three A4 pages.
class InformePdf : public testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so no test reaches LeerPdf
    // without the tool.
    void SetUp() override {
        if (!test::HayPdfToText()) {
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        }
        imp.intImpresora = 0;
    }

    // Reads the last document because the printer list keeps growing with each printer created. A
    // failed run is reported with EXPECT, so the caller still gets pages or an empty list and has
    // to check the size before indexing.
    QList<test::PaginaPdf> Imprimir(test::ContenidoPrueba contenido) {
        test::InformePrueba informe(imp, std::move(contenido));
        informe.ImprimirInforme();
        EXPECT_TRUE(informe.resultado.ok()) << informe.resultado.description().toStdString();
        if (impresoras.documentos().isEmpty()) {
            ADD_FAILURE() << "nothing printed";
            return {};
        }
        return test::LeerPdf(impresoras.documentos().last());
    }

    // The blanks and line breaks after the 40 words give QuitarSaltosFinales something to strip. A
    // negative lineasEstimadas makes InformePrueba count the lines itself.
    static test::ContenidoPrueba Contenido(int lineasEstimadas = -1) {
        test::ContenidoPrueba contenido;
        contenido.descripcion = test::DescripcionLarga(40) + QStringLiteral("  \r\n\r\n ");
        contenido.nombres = test::NombresFilas(120);
        contenido.lineasEstimadas = lineasEstimadas;
        return contenido;
    }

    // Declaration order matters: the folder must exist before its path goes to impresoras, and
    // impresoras before imp refers to it. Destruction runs the other way, so the folder goes last.
    // The type of imp is qualified because the Imprimir method hides the class name here.
    QTemporaryDir carpeta;
    test::ImpresorasPdf impresoras{carpeta.path(), {QStringLiteral("PDF")}};
    reports::Imprimir imp{impresoras};
};

// The page estimate of the window: counted as the windows count, far too low, far too high.
class PieDePagina : public InformePdf, public testing::WithParamInterface<int> {};

// The parameter changes only the estimate, never the content, so the footer has to read "de 3" for
// every value, even when the estimate was 1 line or 500.
TEST_P(PieDePagina, CadaPaginaLlevaCabeceraYElTotalRealDePaginas) {
    const QList<test::PaginaPdf> paginas = Imprimir(Contenido(GetParam()));
    ASSERT_EQ(paginas.size(), 3);
    const int alto = 230;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const test::PaginaPdf& pagina = paginas.at(n - 1);

        const test::LineaPdf* titulo = pagina.buscar(QStringLiteral("INFORME DE PRUEBA"));
        ASSERT_NE(titulo, nullptr);
        EXPECT_NEAR((titulo->izquierda() + titulo->derecha()) / 2, pagina::kDerecha / 2.0, kTolerancia);
        // The body starts at 2800, so the title sits two lines above it, at 2340, and the subtitle
        // three lines above, at 2110.
        EXPECT_NEAR(titulo->arriba(), 2800 - 2 * alto, kTolerancia);

        const test::LineaPdf* subtitulo = pagina.buscar(QStringLiteral("Fecha: 01/02/2024"));
        ASSERT_NE(subtitulo, nullptr);
        EXPECT_NEAR(subtitulo->derecha(), pagina::kFinDerecho, kTolerancia);
        EXPECT_NEAR(subtitulo->arriba(), 2800 - 3 * alto, kTolerancia);

        const test::LineaPdf& pie = pagina.lineas.last();
        EXPECT_EQ(pie.texto(), QStringLiteral("Página %1 de 3").arg(n));
        EXPECT_NEAR(pie.derecha(), pagina::kFinDerecho, kTolerancia);
        // Works out at 15830. The footer is taken as the last line of the page, so anything
        // printed below it would fail the text check as well.
        EXPECT_NEAR(pie.arriba(), 16640 - 1500 + 3 * alto, kTolerancia);

        const test::LineaPdf* titulos = pagina.buscar(QStringLiteral("Código Nombre Observaciones"));
        ASSERT_NE(titulos, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Estimaciones, PieDePagina, testing::Values(-1, 1, 500));

TEST_F(InformePdf, LaDescripcionSeAjustaAlAnchoDeLaPagina) {
    const QList<test::PaginaPdf> paginas = Imprimir(Contenido());
    ASSERT_FALSE(paginas.isEmpty());
    const test::PaginaPdf& primera = paginas.first();
    const test::LineaPdf* etiqueta = primera.buscar(QStringLiteral("Descripción:"));
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_NEAR(etiqueta->arriba(), 2800, kTolerancia);

    // The pointers refer to lines held by paginas, which must stay alive and unchanged while they
    // are used.
    QList<const test::LineaPdf*> lineas;
    for (const test::LineaPdf& linea : primera.lineas) {
        if (linea.texto().startsWith(QStringLiteral("palabra"))) {
            lineas << &linea;
        }
    }
    ASSERT_GE(lineas.size(), 3);
    QStringList palabras;
    // AnchoTexto measures with the current font, so this has to match the font InformePrueba sets
    // for the paragraph; another size would make the width check below meaningless.
    imp.EstablecerFuente(QStringLiteral("Times New Roman"), 10);
    for (int i = 0; i < lineas.size(); ++i) {
        SCOPED_TRACE(lineas[i]->texto().toStdString());
        EXPECT_NEAR(lineas[i]->izquierda(), 0, kTolerancia);
        // The label takes the first line at 2800, so the paragraph lines follow at 3030, 3260 and
        // so on.
        EXPECT_NEAR(lineas[i]->arriba(), 2800 + (i + 1) * 230, kTolerancia);
        EXPECT_LE(lineas[i]->derecha(), pagina::kLimiteTexto + kTolerancia);
        // Each line but the last must be full: with the next word added it would pass the limit.
        // This catches breaks made too early, which the right-edge check alone would accept.
        if (i + 1 < lineas.size()) {
            const QString siguiente = lineas[i + 1]->palabras.first().texto;
            EXPECT_GT(imp.AnchoTexto(lineas[i]->texto() + QLatin1Char(' ') + siguiente),
                      pagina::kLimiteTexto);
        }
        palabras << lineas[i]->texto();
    }
    EXPECT_EQ(palabras.join(QLatin1Char(' ')), test::DescripcionLarga(40));
}

TEST_F(InformePdf, LosNombresSeCortanAlAnchoDeSuColumnaYCadaFilaSaleUnaVez) {
    const QList<test::PaginaPdf> paginas = Imprimir(Contenido());
    const QStringList nombres = test::NombresFilas(120);
    int fila = 0;
    int recortados = 0;
    for (const test::PaginaPdf& pagina : paginas) {
        for (const test::LineaPdf& linea : pagina.lineas) {
            // Rows are told apart by a four-character first word such as "C001"; the heading
            // "Código" also starts with C but has six. fila runs on across pages, so a row lost or
            // repeated at a page break shifts the expected code.
            if (!linea.texto().startsWith(QLatin1Char('C')) || linea.palabras.first().texto.size() != 4) {
                continue;
            }
            ++fila;
            SCOPED_TRACE(linea.texto().toStdString());
            EXPECT_EQ(linea.palabras.first().texto, QStringLiteral("C%1").arg(fila, 3, 10, QLatin1Char('0')));
            QStringList nombre;
            double derecha = 0;
            for (const test::PalabraPdf& palabra : linea.palabras) {
                // Only words starting inside the name column are collected, which leaves out the
                // code and the notes. derecha ends up as the right edge of the last one.
                if (palabra.izquierda > test::InformePrueba::kColumnaNombre - kTolerancia &&
                    palabra.izquierda < test::InformePrueba::kColumnaNotas - kTolerancia) {
                    nombre << palabra.texto;
                    derecha = palabra.derecha;
                }
            }
            const QString impreso = nombre.join(QLatin1Char(' '));
            const QString completo = nombres.at(fila - 1);
            EXPECT_TRUE(completo.startsWith(impreso)) << impreso.toStdString();
            EXPECT_LE(derecha,
                      test::InformePrueba::kColumnaNombre + test::InformePrueba::kAnchoNombre + kTolerancia);
            recortados += impreso.size() < completo.size() ? 1 : 0;
        }
    }
    EXPECT_EQ(fila, 120);
    // NombresFilas gives the long name to even rows, so 60 of the 120 are cut and the short
    // "Cliente" names stay whole.
    EXPECT_EQ(recortados, 60);
}

TEST_F(InformePdf, ElPapelYLaVistaPreliminarCortanLasPaginasIgual) {
    imp.lonAlturaCabecera = 1200;
    imp.lonMargenInferior = 3000;
    const QList<test::PaginaPdf> impresas = Imprimir(Contenido());

    // The same Imprimir serves both runs, so the preview inherits the header height and bottom
    // margin set above. The total is read before the preview is closed.
    imp.booVistaPreliminar = true;
    test::InformePrueba vista(imp, Contenido());
    vista.ImprimirInforme();
    ASSERT_TRUE(vista.resultado.ok());
    EXPECT_EQ(imp.TotalPaginas(), impresas.size());
    imp.CerrarVistaPreliminar();
}

} // namespace
