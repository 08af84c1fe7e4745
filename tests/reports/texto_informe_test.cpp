/*
 * Pins down how report text is trimmed, joined, normalised, counted and split, and how numbers are
 * rounded. Three table-driven suites share CasoTexto and feed each input to one function; the
 * plain tests cover the rest. What sets the functions apart is how they treat a lone \r or \n
 * compared with a \r\n pair.
 */
#include <reports/texto_informe.h>

#include <gtest/gtest.h>

using namespace dovra::reports;

namespace {

struct CasoTexto {
    const char* nombre;
    const char* entrada;
    const char* esperado;
};

void PrintTo(const CasoTexto& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

// Supplies the test name, so nombre may hold only letters, digits and underscores and must be
// unique within its suite.
std::string Nombre(const testing::TestParamInfo<CasoTexto>& info) {
    return info.param.nombre;
}

class QuitarSaltosFinalesCasos : public testing::TestWithParam<CasoTexto> {};

TEST_P(QuitarSaltosFinalesCasos, QuitaBlancosYSaltosDelFinal) {
    EXPECT_EQ(QuitarSaltosFinales(QString::fromUtf8(GetParam().entrada)),
              QString::fromUtf8(GetParam().esperado));
}

// Blanks and \r\n pairs are removed in turn until neither is left at the end: "Hola  \r\n \r\n   "
// shrinks to "Hola". A lone \r or \n stops the trimming and stays, and so does a last line of a
// single letter.
INSTANTIATE_TEST_SUITE_P(
    Casos, QuitarSaltosFinalesCasos,
    testing::Values(CasoTexto{"vacio", "", ""}, CasoTexto{"sin_nada_que_quitar", "Hola", "Hola"},
                    CasoTexto{"blancos", "Hola   ", "Hola"},
                    CasoTexto{"blancos_saltos_y_blancos", "Hola  \r\n \r\n   ", "Hola"},
                    CasoTexto{"blancos_al_principio_quedan", "  Hola\r\n", "  Hola"},
                    CasoTexto{"salto_intermedio_queda", "Hola\r\nmundo\r\n", "Hola\r\nmundo"},
                    CasoTexto{"linea_final_de_una_letra", "Hola\r\nA", "Hola\r\nA"},
                    CasoTexto{"solo_un_salto", "\r\n", ""},
                    CasoTexto{"salto_de_linea_suelto_queda", "Hola\n", "Hola\n"},
                    CasoTexto{"retorno_suelto_queda", "Hola\r", "Hola\r"}),
    Nombre);

// The parameter is a QVariant, so a number is converted to text first and a null value gives an
// empty string.
TEST(QuitarSaltosFinales, TomaCualquierValorComoTexto) {
    EXPECT_EQ(QuitarSaltosFinales(QVariant(42)), QStringLiteral("42"));
    EXPECT_EQ(QuitarSaltosFinales(QVariant()), QString());
}

class QuitarSaltosLineaCasos : public testing::TestWithParam<CasoTexto> {};

TEST_P(QuitarSaltosLineaCasos, QuitaSoloLosParesRetornoSalto) {
    EXPECT_EQ(QuitarSaltosLinea(QString::fromUtf8(GetParam().entrada)),
              QString::fromUtf8(GetParam().esperado));
}

// Pairs that form when an inner one goes are removed too: "a\r\r\n\nb" becomes "a\r\nb" and then
// "ab".
INSTANTIATE_TEST_SUITE_P(Casos, QuitarSaltosLineaCasos,
                         testing::Values(CasoTexto{"dos_lineas_se_juntan", "uno\r\ndos", "unodos"},
                                         CasoTexto{"sin_pares", "uno dos", "uno dos"},
                                         CasoTexto{"sueltos_quedan", "uno\rdos\ntres", "uno\rdos\ntres"},
                                         CasoTexto{"varios_pares", "\r\nuno\r\n\r\ndos\r\n", "unodos"},
                                         CasoTexto{"pares_anidados", "a\r\r\n\nb", "ab"},
                                         CasoTexto{"anidados_y_sueltos", "a\n\r\r\r\n\nb\r", "a\n\rb\r"}),
                         Nombre);

class NormalizarSaltosCasos : public testing::TestWithParam<CasoTexto> {};

TEST_P(NormalizarSaltosCasos, EscribeCadaFinDeLineaComoRetornoYSalto) {
    EXPECT_EQ(NormalizarSaltos(QString::fromUtf8(GetParam().entrada)),
              QString::fromUtf8(GetParam().esperado));
}

// The order matters: \n followed by \r is two line ends, not one pair, so it grows into two pairs.
INSTANTIATE_TEST_SUITE_P(Casos, NormalizarSaltosCasos,
                         testing::Values(CasoTexto{"par", "a\r\nb", "a\r\nb"},
                                         CasoTexto{"salto_suelto", "a\nb\n", "a\r\nb\r\n"},
                                         CasoTexto{"retorno_suelto", "a\rb", "a\r\nb"},
                                         CasoTexto{"salto_y_retorno", "a\n\rb", "a\r\n\r\nb"}),
                         Nombre);

// Only \r is counted, so text with bare \n gives 0; normalised text gives one per line end.
TEST(ContarRetornos, CuentaLosRetornos) {
    EXPECT_EQ(ContarRetornos(QString()), 0);
    EXPECT_EQ(ContarRetornos(QStringLiteral("a\r\nb\r\nc")), 2);
    EXPECT_EQ(ContarRetornos(QStringLiteral("a\nb")), 0);
}

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; 2.51 is past the half and
// rounds up.
TEST(Redondear, LasMitadesVanAlParVecino) {
    EXPECT_EQ(Redondear(2.5), 2);
    EXPECT_EQ(Redondear(3.5), 4);
    EXPECT_EQ(Redondear(-2.5), -2);
    EXPECT_EQ(Redondear(2.51), 3);
}

// Each call shortens resto by the word and one blank. After "uno" it holds " dos", so the second
// call returns an empty word and the third "dos".
TEST(CortarPrimeraPalabra, DaLasPalabrasVaciasDeLosBlancosSeguidos) {
    QString resto = QStringLiteral("uno  dos");
    EXPECT_EQ(CortarPrimeraPalabra(resto), QStringLiteral("uno"));
    EXPECT_EQ(CortarPrimeraPalabra(resto), QString());
    EXPECT_EQ(CortarPrimeraPalabra(resto), QStringLiteral("dos"));
    EXPECT_TRUE(resto.isEmpty());
}

} // namespace
