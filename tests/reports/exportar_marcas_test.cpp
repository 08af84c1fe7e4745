/*
 * Checks the functions that find and fill bracketed markers in a sheet, along with the
 * column-letter arithmetic they use. The tests put texts in a new in-memory workbook, run a search
 * or a replacement through a HojaExcel over its first sheet, and read the cells back from the
 * workbook. Two ways of filling are compared: ReemplazarMarca changes just the marker inside a
 * text, EstablecerFormulaMarca gives the whole cell the new value. Markers match whatever their
 * case.
 */
#include <reports/exportar_marcas.h>
#include <spreadsheet/workbook.h>

#include <gtest/gtest.h>

using namespace dovra::reports;
using dovra::spreadsheet::CellKind;
using dovra::spreadsheet::CellPosition;
using dovra::spreadsheet::Workbook;

namespace {

CellPosition en(const char* direccion) {
    // The optional is dereferenced unchecked, so this is only for addresses known to be valid.
    return *CellPosition::parse(QString::fromLatin1(direccion));
}

struct CasoColumna {
    int numero;
    const char* letras;
};

void PrintTo(const CasoColumna& caso, std::ostream* salida) {
    *salida << caso.numero;
}

class Columnas : public testing::TestWithParam<CasoColumna> {};

TEST_P(Columnas, LetraColumna) {
    EXPECT_EQ(LetraColumna(GetParam().numero), QString::fromLatin1(GetParam().letras));
}

// The cases sit where the number of letters or the first letter changes. Letters count from 1 with
// no zero digit: 52 is 1 × 26 + 26, "AZ", and 53 is 2 × 26 + 1, "BA"; 256 is 9 × 26 + 22, "IV".
INSTANTIATE_TEST_SUITE_P(Casos, Columnas,
                         testing::Values(CasoColumna{1, "A"}, CasoColumna{26, "Z"}, CasoColumna{27, "AA"},
                                         CasoColumna{52, "AZ"}, CasoColumna{53, "BA"}, CasoColumna{162, "FF"},
                                         CasoColumna{256, "IV"}));

// Plain string order would put "AA" before "B"; columns compare by position in the sheet, and
// equal ones are neither less nor greater.
TEST(Columnas, OneLetterColumnsComeBeforeTwoLetterOnes) {
    EXPECT_TRUE(ColumnaMenor(QStringLiteral("B"), QStringLiteral("AA")));
    EXPECT_TRUE(ColumnaMayor(QStringLiteral("AA"), QStringLiteral("B")));
    EXPECT_FALSE(ColumnaMenor(QStringLiteral("C"), QStringLiteral("C")));
    EXPECT_FALSE(ColumnaMayor(QStringLiteral("C"), QStringLiteral("C")));
}

// A sheet of a new workbook with the given texts.
class Marcas : public testing::Test {
protected:
    Marcas() : libro(Workbook::create()), hoja(*libro.sheet(0)) {}

    void poner(const char* direccion, const QString& texto) {
        EXPECT_TRUE(libro.sheet(0)->setText(en(direccion), texto).ok());
    }
    QString texto(const char* direccion) { return libro.sheet(0)->text(en(direccion)); }

    // Declared before hoja, which is built from this workbook's first sheet; members are
    // initialised in declaration order.
    Workbook libro;
    HojaExcel hoja;
};

struct CasoBanda {
    std::vector<std::pair<const char*, const char*>> celdas;
    const char* primera;
    const char* ultima;
    qint32 fila;
};

void PrintTo(const CasoBanda& caso, std::ostream* salida) {
    *salida << caso.celdas.front().first << "...";
}

class Banda : public Marcas, public testing::WithParamInterface<CasoBanda> {};

TEST_P(Banda, LocalizarCamposPlantilla) {
    for (const auto& [direccion, marca] : GetParam().celdas) {
        poner(direccion, QString::fromUtf8(marca));
    }
    // Starts from values no case expects, so the test also proves that the outputs are overwritten
    // when no marker is found.
    QString primera = QStringLiteral("x");
    QString ultima = QStringLiteral("x");
    qint32 fila = -1;
    LocalizarCamposPlantilla(
        hoja, {QStringLiteral("[CÓDIGO]"), QStringLiteral("[NOMBRE]"), QStringLiteral("[FAX]")}, primera,
        ultima, fila);
    EXPECT_EQ(primera, QString::fromLatin1(GetParam().primera));
    EXPECT_EQ(ultima, QString::fromLatin1(GetParam().ultima));
    EXPECT_EQ(fila, GetParam().fila);
}

// Columns compare by position, so "AA" is the last one in the first case although "C" sorts after
// it as text. In the fourth case both cells hold the same marker: B10 is met before C5, which
// shows a search by columns, so the row is 10 while the columns span B to C. Row 101 and column
// FG, the one after FF, lie beyond the search area; then both columns come back empty and the row
// is 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, Banda,
    testing::Values(CasoBanda{{{"B5", "[CÓDIGO]"}, {"C5", "[NOMBRE]"}, {"AA5", "[FAX]"}}, "B", "AA", 5},
                    // typed in lower case, or inside a longer text
                    CasoBanda{{{"C7", "Cliente: [nombre]"}, {"D7", "[fax]"}}, "C", "D", 7},
                    // the first marker of the list that the sheet holds decides the row, even in a title row
                    CasoBanda{
                        {{"A2", "Listado de [CÓDIGO]"}, {"A4", "[CÓDIGO]"}, {"B4", "[NOMBRE]"}}, "A", "B", 2},
                    CasoBanda{{{"B10", "[CÓDIGO]"}, {"C5", "[CÓDIGO]"}}, "B", "C", 10},
                    // outside the search area
                    CasoBanda{{{"A101", "[CÓDIGO]"}, {"FG3", "[NOMBRE]"}}, "", "", 0}));

TEST_F(Marcas, AMarkerFoundOnceIsNotFoundAgain) {
    poner("B5", QStringLiteral("[CÓDIGO]"));
    ASSERT_TRUE(BuscarMarca(hoja, QStringLiteral("[CÓDIGO]")));
    EXPECT_EQ(hoja.celdaActiva, en("B5"));
    // The next search goes on from the active cell with the marker of the last BuscarMarca; coming
    // round to the same cell counts as not found, otherwise a loop over the matches would never
    // end.
    EXPECT_FALSE(BuscarSiguienteMarca(hoja));
    poner("D5", QStringLiteral("[código]"));
    EXPECT_TRUE(BuscarSiguienteMarca(hoja));
    EXPECT_EQ(hoja.celdaActiva, en("D5"));
    EXPECT_FALSE(BuscarSiguienteMarca(hoja));
}

TEST_F(Marcas, ReplacingKeepsTheTextAroundAndWritesText) {
    poner("A1", QStringLiteral("Cliente: [NOMBRE] (alta)"));
    poner("B2", QStringLiteral("[nombre]"));
    poner("C3", QStringLiteral("[NOMBRE]"));
    // The value looks like a formula but must be stored as text. The range leaves C3 out, so its
    // marker survives until the replacement over the whole sheet below.
    ASSERT_TRUE(ReemplazarMarcaEnRango(hoja, QStringLiteral("[NOMBRE]"),
                                       QStringLiteral("=HIPERVINCULO(\"x\")"), QStringLiteral("A1:B2"))
                    .ok());
    EXPECT_EQ(texto("A1"), QStringLiteral("Cliente: =HIPERVINCULO(\"x\") (alta)"));
    EXPECT_EQ(texto("B2"), QStringLiteral("=HIPERVINCULO(\"x\")"));
    EXPECT_EQ(libro.sheet(0)->value(en("B2")).kind, CellKind::Text);
    EXPECT_EQ(texto("C3"), QStringLiteral("[NOMBRE]")); // outside the range
    ASSERT_TRUE(ReemplazarMarca(hoja, QStringLiteral("[NOMBRE]"), QStringLiteral("0010")).ok());
    EXPECT_EQ(texto("C3"), QStringLiteral("0010"));
    // Kept as text, since as a number "0010" would lose its leading zeros.
    EXPECT_EQ(libro.sheet(0)->value(en("C3")).kind, CellKind::Text);
}

// The new value contains the marker it replaces. Searching the result again would never finish, so
// each occurrence is replaced once: "[OBS] y [OBS]" becomes "ver [OBS] y ver [OBS]", with two
// replacements and no third.
TEST_F(Marcas, AValueHoldingTheMarkerIsWrittenOnce) {
    poner("A1", QStringLiteral("Nota: [OBS]"));
    poner("B1", QStringLiteral("[OBS] y [OBS]"));
    ASSERT_TRUE(ReemplazarMarca(hoja, QStringLiteral("[OBS]"), QStringLiteral("ver [OBS]")).ok());
    EXPECT_EQ(texto("A1"), QStringLiteral("Nota: ver [OBS]"));
    EXPECT_EQ(texto("B1"), QStringLiteral("ver [OBS] y ver [OBS]"));
    // Both cells still hold the marker from the values just written, so both are found and
    // overwritten, once each.
    ASSERT_TRUE(EstablecerFormulaMarca(hoja, QStringLiteral("[OBS]"), QStringLiteral("todo [OBS]")).ok());
    EXPECT_EQ(texto("A1"), QStringLiteral("todo [OBS]"));
    EXPECT_EQ(texto("B1"), QStringLiteral("todo [OBS]"));
}

TEST_F(Marcas, TheWholeCellTakesTheText) {
    poner("B3", QStringLiteral("Descripción: [DESCRIPCIÓN]"));
    poner("C3", QStringLiteral("[DESCRIPCIÓN]"));
    // A range of a single cell: C3 holds the same marker next to it and must keep it. The label
    // before the marker in B3 is lost, as the whole cell is taken.
    ASSERT_TRUE(EstablecerFormulaMarcaEnRango(hoja, QStringLiteral("[descripción]"), QStringLiteral("=1+2"),
                                              QStringLiteral("B3:B3"))
                    .ok());
    EXPECT_EQ(texto("B3"), QStringLiteral("=1+2"));
    EXPECT_EQ(libro.sheet(0)->value(en("B3")).kind, CellKind::Text);
    EXPECT_EQ(texto("C3"), QStringLiteral("[DESCRIPCIÓN]"));
}

// A value from a numeric or date column that fills a whole cell is written as a number or a date, so the
// spreadsheet can add it up; everywhere else, and for every text, the value goes in as text.
struct CasoValor {
    // Also becomes the suffix of the test's name, so it has to be unique among the cases and made
    // of letters, digits and underscores.
    const char* nombre;
    QString celda;
    QVariant valor;
    // True for the call that takes over the whole cell, false for the one that replaces just the
    // marker.
    bool celdaCompleta;
    CellKind tipo;
    QString texto;
    // Compared only when the expected kind is not text; the text cases carry 0 as a filler.
    double numero;
};

void PrintTo(const CasoValor& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class ValoresConTipo : public Marcas, public testing::WithParamInterface<CasoValor> {};

TEST_P(ValoresConTipo, NumerosYFechasQueLlenanLaCeldaNoSonTexto) {
    const CasoValor& caso = GetParam();
    poner("B2", caso.celda);
    const QString marca = QStringLiteral("[VALOR]");
    const auto escrita = caso.celdaCompleta
                             ? EstablecerFormulaMarcaEnRango(hoja, marca, caso.valor, QStringLiteral("A1:C3"))
                             : ReemplazarMarcaEnRango(hoja, marca, caso.valor, QStringLiteral("A1:C3"));
    ASSERT_TRUE(escrita.ok()) << escrita.description().toStdString();
    const auto valor = libro.sheet(0)->value(en("B2"));
    EXPECT_EQ(valor.kind, caso.tipo);
    EXPECT_EQ(valor.text, caso.texto);
    if (caso.tipo != CellKind::Text) {
        EXPECT_DOUBLE_EQ(valor.number, caso.numero);
    }
}

// Dates are expected as the spreadsheet's day numbers: 14/12/2026 is 46370. In 2100 there is no 29
// February, so 1 March is 73110, the day after 28 February at 73109. A marker alone in its cell
// keeps the value's type even when just the marker is replaced, while "Alta: [VALOR]" turns the
// date into text unless the whole cell is taken. A null value leaves an empty text.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValoresConTipo,
    testing::Values(
        CasoValor{"decimal", QStringLiteral("[VALOR]"), 1234.5, false, CellKind::Number,
                  QStringLiteral("1234,5"), 1234.5},
        CasoValor{"entero_en_minusculas", QStringLiteral("[valor]"), qlonglong(7), false, CellKind::Number,
                  QStringLiteral("7"), 7},
        CasoValor{"fecha", QStringLiteral("[VALOR]"), QDate(2026, 12, 14), false, CellKind::Date,
                  QStringLiteral("14/12/2026"), 46370},
        CasoValor{"fecha_dentro_de_un_texto", QStringLiteral("Alta: [VALOR]"), QDate(2026, 12, 14), false,
                  CellKind::Text, QStringLiteral("Alta: 14/12/2026"), 0},
        CasoValor{"numero_dentro_de_un_texto", QStringLiteral("Total [VALOR] €"), 1234.5, false,
                  CellKind::Text, QStringLiteral("Total 1234,5 €"), 0},
        CasoValor{"codigo_con_ceros", QStringLiteral("[VALOR]"), QStringLiteral("0010"), false,
                  CellKind::Text, QStringLiteral("0010"), 0},
        CasoValor{"texto_que_parece_formula", QStringLiteral("[VALOR]"), QStringLiteral("=1+1"), false,
                  CellKind::Text, QStringLiteral("=1+1"), 0},
        CasoValor{"celda_completa_con_numero", QStringLiteral("Importe: [VALOR]"), -3.25, true,
                  CellKind::Number, QStringLiteral("-3,25"), -3.25},
        CasoValor{"celda_completa_con_fecha", QStringLiteral("Alta: [VALOR]"), QDate(2100, 3, 1), true,
                  CellKind::Date, QStringLiteral("01/03/2100"), 73110},
        CasoValor{"celda_completa_con_texto", QStringLiteral("Obs.: [VALOR]"), QStringLiteral("0010"), true,
                  CellKind::Text, QStringLiteral("0010"), 0},
        CasoValor{"nulo", QStringLiteral("[VALOR]"), QVariant(), false, CellKind::Text, QString(), 0}),
    [](const testing::TestParamInfo<CasoValor>& info) { return std::string(info.param.nombre); });

// The range is rejected even though the sheet is empty and holds no such marker: a wrong range
// must not pass for a replacement with nothing to do.
TEST_F(Marcas, AnInvalidRangeIsAFailure) {
    EXPECT_FALSE(ReemplazarMarcaEnRango(hoja, QStringLiteral("[X]"), QString(), QStringLiteral("0:0")).ok());
    EXPECT_FALSE(
        EstablecerFormulaMarcaEnRango(hoja, QStringLiteral("[X]"), QString(), QStringLiteral(":")).ok());
}

} // namespace
