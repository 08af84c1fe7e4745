/*
 * Checks how the report engine measures text, breaks paragraphs into lines and crops text to a
 * width. Most expectations compare the engine with itself, such as lines counted against lines
 * printed, or a used engine against a new one, so few absolute widths appear here. The fixture
 * holds one engine per test, and its font and position carry over from call to call, so a test
 * sets whichever of them its figures depend on.
 */
#include "impresoras_pdf.h"
#include "informe_prueba.h"
#include <reports/imprimir.h>
#include <reports/pagina.h>
#include <reports/texto_informe.h>

#include <gtest/gtest.h>

using namespace dovra;
using namespace dovra::reports;

namespace {

const QString kTimes = QStringLiteral("Times New Roman");

// The engine outside a report run: it measures and moves as in one, and draws nowhere.
class AjusteTexto : public testing::Test {
protected:
    // Declared before imp, which is built from it: members are initialised in the order of
    // declaration.
    test::ImpresorasPdf impresoras{QString(), {}};
    Imprimir imp{impresoras};

    // Lines that ImprimirParrafo prints for the text, from how far it moves down.
    int LineasImpresas(const QString& texto) {
        // Starting at zero makes the final Y equal to the height printed.
        imp.EstablecerPosicion(0, 0);
        imp.ImprimirParrafo(texto);
        // The height of one "Z" in the current font is the unit: 690 with lines of 230 gives 3.
        // The caller has to choose the font first if its count depends on it.
        return Redondear(imp.ObtenerY() / double(imp.AltoTexto(QStringLiteral("Z"))));
    }
};

TEST_F(AjusteTexto, LasFuentesSustitutasMidenComoLasDelDiseno) {
    // Times New Roman's line heights in twips, on which the layouts count their lines.
    struct {
        int puntos;
        // Each height is 1.15 times the font size at 20 twips a point: 10 points are 200 twips,
        // which gives 230. A substitute font with other proportions would shift whatever is placed
        // by counting lines.
        int alto;
    } const casos[] = {{8, 184}, {10, 230}, {14, 322}};
    for (const auto& caso : casos) {
        imp.EstablecerFuente(kTimes, caso.puntos);
        EXPECT_EQ(imp.AltoTexto(QStringLiteral("Z")), caso.alto) << caso.puntos << " puntos";
    }
}

TEST_F(AjusteTexto, GuardarYRestaurarDevuelveLaMismaFuente) {
    imp.EstablecerFuente(kTimes, 14, true, false, true);
    const DatosFuente guardada = imp.GuardarFuente();
    const int ancho = imp.AnchoTexto(QStringLiteral("HOJA DE PRUEBA"));
    // Changes both name and size, so that restoring has something to undo.
    imp.EstablecerFuente(QStringLiteral("MS Sans Serif"), 8);
    imp.RestaurarFuente(guardada);
    EXPECT_EQ(imp.GuardarFuente(), guardada);
    // Equal font data is not enough; the width shows that measuring uses the restored font as
    // well.
    EXPECT_EQ(imp.AnchoTexto(QStringLiteral("HOJA DE PRUEBA")), ancho);
}

TEST_F(AjusteTexto, CadaFuenteMideSusTextosComoSiFueraLaUnica) {
    // The engine keeps the widths it measured; one font's must never answer for another's.
    const DatosFuente fuentes[] = {{kTimes, 10},
                                   {kTimes, 10, true},
                                   {kTimes, 10, false, true},
                                   {kTimes, 14},
                                   {QStringLiteral("MS Sans Serif"), 10}};
    const QString texto = QStringLiteral("Distribuciones del Mediterráneo");
    for (const DatosFuente& fuente : fuentes) {
        imp.RestaurarFuente(fuente);
        // Called for its effect alone: it makes the engine keep the width of this text in each
        // font before any is compared.
        static_cast<void>(imp.AnchoTexto(texto));
    }
    for (const DatosFuente& fuente : fuentes) {
        // A new engine has nothing measured yet, so its answer is the reference for the one that
        // has been through every font.
        Imprimir nuevo{impresoras};
        nuevo.RestaurarFuente(fuente);
        imp.RestaurarFuente(fuente);
        EXPECT_EQ(imp.AnchoTexto(texto), nuevo.AnchoTexto(texto))
            << fuente.nombre.toStdString() << fuente.tamano;
        // Cropping is compared too, since it depends on measured widths and could pick up another
        // font's.
        EXPECT_EQ(imp.RecortarTexto(texto, 1500), nuevo.RecortarTexto(texto, 1500))
            << fuente.nombre.toStdString() << fuente.tamano;
    }
}

TEST_F(AjusteTexto, ImprimirTextoEnEligeLaLineaPorY) {
    const int alto = imp.AltoTexto(QStringLiteral("Z"));
    imp.EstablecerPosicion(300, 1000);
    // The constant for the current line keeps Y at 1000, and the X of 300 set before is ignored:
    // printing starts at 500 and X ends after the text.
    imp.ImprimirTextoEn(500, LienzoInforme::kLineaActual, QStringLiteral("a"));
    EXPECT_EQ(imp.ObtenerY(), 1000);
    EXPECT_EQ(imp.ObtenerX(), 500 + imp.AnchoTexto(QStringLiteral("a")));
    imp.ImprimirTextoEn(500, LienzoInforme::kLineaSiguiente, QStringLiteral("a"));
    EXPECT_EQ(imp.ObtenerY(), 1000 + alto);
    // A Y that is neither constant is taken as a position. The number is printed as its digits, so
    // X advances by the width of "12".
    imp.ImprimirTextoEn(700, 4000, 12);
    EXPECT_EQ(imp.ObtenerY(), 4000);
    EXPECT_EQ(imp.ObtenerX(), 700 + imp.AnchoTexto(QStringLiteral("12")));
}

TEST_F(AjusteTexto, UnTextoConSaltosTerminaUnaLineaPorSalto) {
    const int alto = imp.AltoTexto(QStringLiteral("Z"));
    imp.EstablecerPosicion(0, 0);
    imp.ImprimirTexto(QStringLiteral("uno\r\ndos\ntres"));
    // Three lines move Y down by two, as the last one is not ended. "\r\n" counts as one break,
    // the same as a lone "\n".
    EXPECT_EQ(imp.ObtenerY(), imp.AltoTexto(QStringLiteral("Z\r\nZ")));
    // X holds only the width of the last line, so a break also returns to the left edge.
    EXPECT_EQ(imp.ObtenerX(), imp.AnchoTexto(QStringLiteral("tres")));
    EXPECT_EQ(imp.AltoTexto(QStringLiteral("Z\r\nZ")), 2 * alto);
    // The width of a text with breaks is that of its widest line, not the sum of its lines.
    EXPECT_EQ(imp.AnchoTexto(QStringLiteral("i\r\nMMM\r\ni")), imp.AnchoTexto(QStringLiteral("MMM")));
}

TEST_F(AjusteTexto, LosTextosMuyLargosSeMidenPorSuLongitud) {
    const QString ies(5000, QLatin1Char('i'));
    const QString emes(5000, QLatin1Char('M'));
    // At 5,000 characters the letters no longer matter, while at 4,900 they still do, so the
    // change to measuring by length falls between the two.
    EXPECT_EQ(imp.AnchoTexto(emes), imp.AnchoTexto(ies));
    EXPECT_GT(imp.AnchoTexto(QString(4900, QLatin1Char('M'))),
              imp.AnchoTexto(QString(4900, QLatin1Char('i'))));
}

struct CasoLineas {
    const char* nombre;
    QString texto;
    int lineas;
};

void PrintTo(const CasoLineas& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

// ContarLineas and ImprimirParrafo have to agree on these texts, since a report that reserves room
// by the count would otherwise run over or leave a gap.
class ContarLineasCasos : public AjusteTexto, public testing::WithParamInterface<CasoLineas> {};

TEST_P(ContarLineasCasos, CuentaLasLineasQueSeImprimen) {
    // The expected counts hold for this font and size only.
    imp.EstablecerFuente(kTimes, 10);
    EXPECT_EQ(imp.ContarLineas(GetParam().texto), GetParam().lineas);
    EXPECT_EQ(LineasImpresas(GetParam().texto), GetParam().lineas);
}

// An empty text still takes one line. A word wider than the line is split, so 200 letters M
// without a blank give two lines. The case names become test names and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, ContarLineasCasos,
    testing::Values(CasoLineas{"vacio", QString(), 1},
                    CasoLineas{"dos_palabras", QStringLiteral("dos palabras"), 1},
                    CasoLineas{"dos_retornos", QStringLiteral("uno\r\ndos\r\ntres"), 3},
                    CasoLineas{"saltos_sueltos", QStringLiteral("uno\ndos"), 2},
                    CasoLineas{"tres_lineas_de_palabras", test::DescripcionLarga(36), 3},
                    CasoLineas{"palabra_mas_ancha_que_la_linea", QString(200, QLatin1Char('M')), 2},
                    CasoLineas{"palabras_y_retornos", test::DescripcionLarga(20) + QStringLiteral("\r\nfin"),
                               3}),
    [](const testing::TestParamInfo<CasoLineas>& info) { return std::string(info.param.nombre); });

TEST_F(AjusteTexto, ContarLineasCuentaUnaDeMasCuandoLaPalabraCabeSinElBlancoInicial) {
    imp.EstablecerFuente(kTimes, 10);
    QString linea = QStringLiteral("palabra");
    // Stops when two more words no longer fit. The line then has room for one more "palabra" but
    // not for two, and the search below fills that room.
    while (imp.AnchoTexto(linea + QStringLiteral(" palabra palabra")) <= pagina::kLimiteTexto) {
        linea += QStringLiteral(" palabra");
    }
    // A last word that fits the printed line but not the counted one, which is one blank wider.
    QString texto;
    // Narrow letters in up to 1,600 mixtures change the width in small steps, enough to land
    // within one blank of the limit. Both loops end at the first hit.
    for (int erres = 0; erres < 40 && texto.isEmpty(); ++erres) {
        for (int ies = 0; ies < 40 && texto.isEmpty(); ++ies) {
            const QString candidato =
                linea + QLatin1Char(' ') + QString(erres, QLatin1Char('r')) + QString(ies, QLatin1Char('i'));
            // Both conditions are needed: the text fits as printed, yet goes over the limit once a
            // blank is put before it.
            if (imp.AnchoTexto(candidato) <= pagina::kLimiteTexto &&
                imp.AnchoTexto(QLatin1Char(' ') + candidato) > pagina::kLimiteTexto) {
                texto = candidato;
            }
        }
    }
    // Without a hit the two checks below would run on an empty text and say nothing about the
    // limit.
    ASSERT_FALSE(texto.isEmpty());
    // The count is one higher than the print here. That difference is expected behaviour, so a
    // change that makes the two agree will fail this test.
    EXPECT_EQ(LineasImpresas(texto), 1);
    EXPECT_EQ(imp.ContarLineas(texto), 2);
}

TEST_F(AjusteTexto, ImprimirParrafoDejaLosBlancosInicialesYUneLosSeguidos) {
    EXPECT_EQ(LineasImpresas(QStringLiteral("   uno  dos")), 1);
    // The paragraph ends its line, so X is back at the left edge.
    EXPECT_EQ(imp.ObtenerX(), 0);
}

struct CasoRecorte {
    const char* nombre;
    QString texto;
    int ancho;
};

void PrintTo(const CasoRecorte& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class RecortarTextoCasos : public AjusteTexto, public testing::WithParamInterface<CasoRecorte> {};

// Three properties define the result without naming a width: it is a beginning of the text, it
// fits, and one character more would not fit.
TEST_P(RecortarTextoCasos, DejaElPrincipioMasLargoQueCabe) {
    const CasoRecorte& caso = GetParam();
    const QString recortado = imp.RecortarTexto(caso.texto, caso.ancho);
    EXPECT_TRUE(caso.texto.startsWith(recortado)) << recortado.toStdString();
    EXPECT_LE(imp.AnchoTexto(recortado), caso.ancho);
    // An uncropped text has no next character to try.
    if (recortado.size() < caso.texto.size()) {
        EXPECT_GT(imp.AnchoTexto(caso.texto.left(recortado.size() + 1)), caso.ancho);
    }
    EXPECT_TRUE(imp.Fallo().ok());
}

// A combining accent is a character of its own in a QString, so "e" with its accent has size 2 but
// about the width of one letter. In the text with breaks the first six lines fit, and the cut
// falls within the long last one.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecortarTextoCasos,
    testing::Values(
        CasoRecorte{"ya_cabe", QStringLiteral("Cliente 1"), 3000},
        CasoRecorte{"algo_ancho", QStringLiteral("Distribuciones y Suministros Industriales"), 3000},
        CasoRecorte{"diez_veces_ancho", QStringLiteral("Mediterráneo ").repeated(20), 3000},
        CasoRecorte{"columna_estrecha", QStringLiteral("Mediterráneo"), 60},
        CasoRecorte{"vacio", QString(), 100},
        // Texts whose width is far from the sum of their characters' widths, which the
        // search starts from: kerned pairs, combining accents, several lines.
        CasoRecorte{"pares_con_interletraje", QStringLiteral("AVATAR WAVY Tò Yo ").repeated(12), 3000},
        CasoRecorte{"acentos_combinados", QStringLiteral("Me\u0301diterra\u0301neo ").repeated(8), 3000},
        CasoRecorte{"cortada_en_la_ultima_linea",
                    QStringLiteral("Mediterráneo\r\n").repeated(6) +
                        QStringLiteral("Mediterráneo ").repeated(4),
                    3000},
        CasoRecorte{"un_caracter", QStringLiteral("M"), 20}),
    [](const testing::TestParamInfo<CasoRecorte>& info) { return std::string(info.param.nombre); });

TEST_F(AjusteTexto, RecortarTextoNoAnadeMarcaAlTextoRecortado) {
    const QString texto = QStringLiteral("Distribuciones y Suministros Industriales del Mediterráneo");
    const QString recortado = imp.RecortarTexto(texto, 2000);
    // Makes sure something was cut; an uncropped text would pass the next check whatever the
    // engine added to cropped ones.
    EXPECT_LT(recortado.size(), texto.size());
    EXPECT_EQ(recortado, texto.left(recortado.size()));
}

TEST_F(AjusteTexto, RecortarAUnAnchoSinSitioDaElTextoVacioSinFallar) {
    for (const int ancho : {0, -1, -3000}) {
        // A new engine for each width, so that a failure recorded for one cannot show up under the
        // next.
        Imprimir otro{impresoras};
        EXPECT_EQ(otro.RecortarTexto(QStringLiteral("Cliente"), ancho), QString()) << ancho;
        EXPECT_TRUE(otro.Fallo().ok()) << ancho;
    }
}

} // namespace
