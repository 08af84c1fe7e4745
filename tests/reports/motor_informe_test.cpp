/*
 * Runs the report engine against printers that leave files in a temporary folder. A test sets up
 * the engine's fields first, hands it a report built from a lambda or an InformePrueba, calls
 * ImprimirInforme, and then reads the report's result, the engine's page total and the printers'
 * documents. Expectations placed inside a lambda are checked during the run itself, on each pass.
 * The logo cases work on a LogoMotor alone, without an engine or a printer.
 */
#include "impresoras_pdf.h"
#include "informe_funcion.h"
#include "informe_prueba.h"
#include <reports/imprimir.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dovra;
using namespace dovra::reports;

namespace {

// Members are built in the order written: the folder before the printers that take its path, the
// printers before the engine that works on them. Destruction runs the other way, so the folder
// goes last.
class MotorInforme : public testing::Test {
protected:
    MotorInforme() { imp.intImpresora = 0; }

    QTemporaryDir carpeta;
    test::ImpresorasPdf impresoras{
        carpeta.path(), {QStringLiteral("Oficina"), QStringLiteral("Almacen")}, QStringLiteral("Oficina")};
    Imprimir imp{impresoras};
};

// The header's height alone fixes where the body starts: 3100 set here is the Y read after
// ImprimirCabecera, whatever the header drew.
TEST_F(MotorInforme, LaCabeceraDejaLaPosicionEnLaPrimeraLineaDelCuerpo) {
    imp.lonAlturaCabecera = 3100;
    test::InformeFuncion informe(imp, [](Imprimir& imp, int) {
        imp.ImprimirCabecera();
        EXPECT_EQ(imp.ObtenerX(), 0);
        EXPECT_EQ(imp.ObtenerY(), 3100);
        EXPECT_EQ(imp.AltoLinea(), 230);
        EXPECT_EQ(imp.LimiteCuerpo(), 15140);
        imp.ImprimirPie();
    });
    informe.ImprimirInforme();
    EXPECT_TRUE(informe.resultado.ok());
    // The function runs twice for one report, so the expectations above hold on both passes.
    EXPECT_EQ(informe.pasadas, 2);
}

// The titles set during the first pass must be gone when the second begins, or a report that sets
// them conditionally would inherit old ones. After the run the engine keeps those of the last
// pass.
TEST_F(MotorInforme, CadaPasadaEmpiezaSinTitulosYEnLaPrimeraPagina) {
    test::InformeFuncion informe(imp, [](Imprimir& imp, int) {
        EXPECT_TRUE(imp.strTitulo.isEmpty());
        EXPECT_TRUE(imp.strSubtitulo.isEmpty());
        EXPECT_EQ(imp.PaginaActual(), 1);
        imp.strTitulo = QStringLiteral("HOJA DE PRUEBA");
        imp.strSubtitulo = QStringLiteral("01/02/2024");
        imp.ImprimirCabecera();
        imp.ImprimirPie();
        imp.NuevaPagina();
        imp.ImprimirCabecera();
        imp.ImprimirPie();
    });
    informe.ImprimirInforme();
    EXPECT_TRUE(informe.resultado.ok());
    EXPECT_EQ(imp.TotalPaginas(), 2);
    EXPECT_EQ(imp.strTitulo, QStringLiteral("HOJA DE PRUEBA"));
}

// The built-in logo is read when it is first read, unless a logo set before then replaced it; a logo set
// afterwards replaces it as well.
struct CasoLogo {
    const char* nombre;
    bool pendienteDespues; // the built-in logo named after the set one, rather than before it
    bool leidoAntes;       // the built-in logo read before the other is set
    bool esperaPredeterminado;
};

void PrintTo(const CasoLogo& caso, std::ostream* out) {
    *out << caso.nombre;
}

class LogoDelMotor : public testing::TestWithParam<CasoLogo> {};

TEST_P(LogoDelMotor, ElPredeterminadoSeLeeAlUsarloSalvoQueOtroLoSustituya) {
    const CasoLogo& caso = GetParam();
    const QString ruta = QStringLiteral(":/dovra/reports/logo.png");
    const QImage predeterminado(ruta);
    // Without this a missing resource would give a null image, and the comparisons below would say
    // nothing about loading.
    ASSERT_FALSE(predeterminado.isNull());
    QImage otro(40, 20, QImage::Format_RGB32);
    otro.fill(Qt::darkCyan);

    LogoMotor logo;
    if (caso.pendienteDespues) {
        logo = otro;
        logo.leerAlUsar(ruta);
    } else {
        logo.leerAlUsar(ruta);
        // Reading here forces the built-in logo to load, so that the later assignment has to
        // replace a loaded image and not just a pending path.
        if (caso.leidoAntes) {
            EXPECT_EQ(logo.imagen(), predeterminado);
        }
        logo = otro;
    }
    const QImage leido = logo;
    EXPECT_EQ(leido, caso.esperaPredeterminado ? predeterminado : otro);
    // Read a second time to show that the first read leaves the logo as it was.
    EXPECT_EQ(logo.imagen(), leido);
}

INSTANTIATE_TEST_SUITE_P(Casos, LogoDelMotor,
                         testing::Values(CasoLogo{"set before it is read", false, false, false},
                                         CasoLogo{"set after it was read", false, true, false},
                                         CasoLogo{"named after another was set", true, false, true}));

struct CasoEstimacion {
    int lineas;
    bool conFilaTitulos;
    int paginas;
};

class EstimacionPaginas : public MotorInforme, public testing::WithParamInterface<CasoEstimacion> {};

TEST_P(EstimacionPaginas, DivideLasLineasEntreLasQueCabenEnUnaPagina) {
    int estimadas = 0;
    test::InformeFuncion informe(imp, [&](Imprimir& imp, int pasada) {
        EXPECT_EQ(imp.LineasPagina(), 54);
        imp.CalcularTotalPaginas(GetParam().lineas, GetParam().conFilaTitulos);
        // The estimate is taken on the first pass, because after the run the total is the number
        // of pages drawn, here one, whatever was estimated.
        if (pasada == 1) {
            estimadas = imp.TotalPaginas();
        }
    });
    informe.ImprimirInforme();
    EXPECT_EQ(estimadas, GetParam().paginas);
    EXPECT_EQ(imp.TotalPaginas(), 1) << "the report drew one page";
}

// With 54 lines to a page, a title row costs one: 53 lines and the row fit one page, 54 and the
// row need two, while 54 alone still fit. No lines at all count as one page, and 120 need three
// either way, since two pages hold at most 108.
INSTANTIATE_TEST_SUITE_P(Casos, EstimacionPaginas,
                         testing::Values(CasoEstimacion{0, false, 1}, CasoEstimacion{0, true, 1},
                                         CasoEstimacion{53, true, 1}, CasoEstimacion{54, true, 2},
                                         CasoEstimacion{54, false, 1}, CasoEstimacion{55, false, 2},
                                         CasoEstimacion{120, true, 3}, CasoEstimacion{120, false, 3}));

struct CasoFallo {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* nombre;
    int alturaCabecera;
    int margenInferior;
    int impresora;
    // Drawn between header and footer, for failures that arise after the header.
    std::function<void(Imprimir&)> dibujo;
};

void PrintTo(const CasoFallo& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class FallosDelInforme : public MotorInforme, public testing::WithParamInterface<CasoFallo> {};

// A failed report must leave nothing behind: no document among the printers' output, and the
// current printer the same as before.
TEST_P(FallosDelInforme, TerminanElInformeConUnErrorYSinImprimirNada) {
    const CasoFallo& caso = GetParam();
    imp.lonAlturaCabecera = caso.alturaCabecera;
    imp.lonMargenInferior = caso.margenInferior;
    imp.intImpresora = caso.impresora;
    test::InformeFuncion informe(imp, [&](Imprimir& imp, int) {
        imp.ImprimirCabecera();
        caso.dibujo(imp);
        imp.ImprimirPie();
    });
    informe.ImprimirInforme();
    EXPECT_FALSE(informe.resultado.ok());
    EXPECT_FALSE(informe.resultado.description().isEmpty());
    EXPECT_TRUE(impresoras.documentos().isEmpty());
    EXPECT_EQ(impresoras.nombreActual(), QStringLiteral("Oficina"));
}

const auto kSinMas = [](Imprimir&) {};

// Taking the limit of 15140 and line height of 230 from the first test, a header of 15000 leaves
// 140, less than a line. One of 14910 leaves exactly 230, a single line, which the column titles
// use up. Printer 5 fails because the list holds just 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Casos, FallosDelInforme,
    testing::Values(CasoFallo{"cabecera_y_margen_se_cruzan", 9000, 8000, 0, kSinMas},
                    CasoFallo{"cuerpo_menor_que_una_linea", 15000, 1500, 0, kSinMas},
                    CasoFallo{"sin_impresora", 2800, 1500, Imprimir::kSinImpresora, kSinMas},
                    CasoFallo{"impresora_que_ya_no_existe", 2800, 1500, 5, kSinMas},
                    CasoFallo{"sin_sitio_bajo_los_titulos_de_columna", 14910, 1500, 0,
                              [](Imprimir& imp) { imp.CalcularTotalPaginas(5, true); }}),
    [](const testing::TestParamInfo<CasoFallo>& info) { return std::string(info.param.nombre); });

// A width of zero yields an empty text, not an error, so the report still produces its document.
TEST_F(MotorInforme, UnaColumnaSinAnchoQuedaVaciaYElInformeSeImprime) {
    test::InformeFuncion informe(imp, [](Imprimir& imp, int) {
        imp.ImprimirCabecera();
        imp.ImprimirLinea(imp.RecortarTexto(QStringLiteral("Cliente"), 0));
        imp.ImprimirPie();
    });
    informe.ImprimirInforme();
    EXPECT_TRUE(informe.resultado.ok()) << informe.resultado.description().toStdString();
    EXPECT_EQ(impresoras.documentos().size(), 1);
}

// The inner report uses the engine while the outer one is running on it. It is refused before its
// function is called, and the outer report remains the owner and finishes normally.
TEST_F(MotorInforme, UnInformeNoEmpiezaDentroDeOtro) {
    int anidados = 0;
    test::InformeFuncion informe(imp, [&](Imprimir& imp, int) {
        test::InformeFuncion anidado(imp, [&](Imprimir&, int) { ++anidados; });
        anidado.ImprimirInforme();
        EXPECT_FALSE(anidado.resultado.ok());
    });
    informe.ImprimirInforme();
    EXPECT_TRUE(informe.resultado.ok());
    EXPECT_EQ(anidados, 0);
    EXPECT_EQ(imp.Propietario(), &informe);
}

// Index 1 is Almacen, whose name shows up in the document's path; afterwards Oficina is current
// again.
TEST_F(MotorInforme, ImprimeEnLaImpresoraElegidaYDevuelveLaAnterior) {
    imp.intImpresora = 1;
    test::InformePrueba informe(imp, {});
    informe.ImprimirInforme();
    ASSERT_TRUE(informe.resultado.ok()) << informe.resultado.description().toStdString();
    ASSERT_EQ(impresoras.documentos().size(), 1);
    EXPECT_TRUE(impresoras.documentos().first().contains(QStringLiteral("Almacen")));
    EXPECT_GT(QFileInfo(impresoras.documentos().first()).size(), 0);
    EXPECT_EQ(impresoras.nombreActual(), QStringLiteral("Oficina"));
}

// The first report prints on Oficina and hands back Almacen, which was current when it began. The
// second starts from a name that is not in the list, on a fresh engine, and ends on Oficina, entry
// 0, not on the Almacen it printed to.
TEST_F(MotorInforme, SinImpresoraActualConocidaDevuelveLaQueEncontroElInformeAnterior) {
    impresoras.establecerActual(1);
    test::InformePrueba informe(imp, {});
    informe.ImprimirInforme();
    EXPECT_EQ(impresoras.nombreActual(), QStringLiteral("Almacen"));

    test::ImpresorasPdf otras(carpeta.path(), {QStringLiteral("Oficina"), QStringLiteral("Almacen")},
                              QStringLiteral("Desconocida"));
    Imprimir nuevo(otras);
    nuevo.intImpresora = 1;
    test::InformePrueba segundo(nuevo, {});
    segundo.ImprimirInforme();
    EXPECT_TRUE(segundo.resultado.ok());
    EXPECT_EQ(otras.nombreActual(), QStringLiteral("Oficina"));
}

} // namespace
