/*
 * Checks the plain functions behind template files: which kind a file name stands for, what the
 * file dialog offers, and how the copy of a stored template is named on disk. The copy's name
 * joins three of the rules tested here: the template's number, its cleaned name, and an extension
 * worked out from its kind and its bytes. None of it needs a database or a window.
 */
#include <reports/plantilla_ficheros.h>
#include <spreadsheet/workbook.h>

#include <QStringList>
#include <gtest/gtest.h>

using namespace dovra::reports;

namespace {

struct CasoTipo {
    const char* fichero;
    const char* tipo;
};

void PrintTo(const CasoTipo& caso, std::ostream* salida) {
    *salida << caso.fichero;
}

class TipoDeFichero : public testing::TestWithParam<CasoTipo> {};

// Just the last extension counts, compared whole and without regard to case: Falso.xlsx.doc is
// Word, and Raro.axls is not Excel although it ends in xls. What is not recognised as Excel comes
// out as W, as Notas.txt does.
TEST_P(TipoDeFichero, FollowsTheWholeExtension) {
    EXPECT_EQ(TipoPlantillaDeFichero(QString::fromUtf8(GetParam().fichero)),
              QString::fromLatin1(GetParam().tipo));
}

INSTANTIATE_TEST_SUITE_P(Casos, TipoDeFichero,
                         testing::Values(CasoTipo{"Listado.xls", "E"}, CasoTipo{"INFORME.XLT", "E"},
                                         CasoTipo{"a/b/Clientes.xlsx", "E"}, CasoTipo{"Plantilla.xltx", "E"},
                                         CasoTipo{"Macros.xlsm", "E"}, CasoTipo{"Pedido.final.xls", "E"},
                                         CasoTipo{"Carta.doc", "W"}, CasoTipo{"Carta.dotx", "W"},
                                         CasoTipo{"Carta.odt", "W"}, CasoTipo{"Notas.txt", "W"},
                                         CasoTipo{"Falso.xlsx.doc", "W"}, CasoTipo{"Raro.axls", "W"}));

// The filter is a run of descriptions and patterns in turn, separated by null characters; this
// keeps the descriptions.
QStringList descripciones(const QString& filtro) {
    QStringList partes = filtro.split(QChar(0));
    QStringList resultado;
    // Stops before a piece without a partner: "A", "*.a" and a closing null split into three
    // pieces, and the empty third is left out.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        resultado << partes.at(i);
    }
    return resultado;
}

TEST(FiltroPlantillas, EachTabOffersItsKindFirstWithTheCurrentFormatsAhead) {
    const QStringList word = descripciones(FiltroPlantillas(QStringLiteral("W")));
    const QStringList excel = descripciones(FiltroPlantillas(QStringLiteral("E")));
    EXPECT_EQ(word.first(), QStringLiteral("Documento de Word (*.docx)"));
    EXPECT_EQ(excel.first(), QStringLiteral("Documento de Excel (*.xlsx)"));
    EXPECT_LT(excel.indexOf(QStringLiteral("Documento de Excel (*.xlsx)")),
              excel.indexOf(QStringLiteral("Documento de Excel 97-2003 (*.xls)")));
    EXPECT_LT(excel.indexOf(QStringLiteral("Plantilla de Excel 97-2003 (*.xlt)")),
              excel.indexOf(QStringLiteral("Documento de Word (*.docx)")));
    EXPECT_EQ(word.last(), QStringLiteral("Todos los archivos (*.*)"));
    // Both tabs offer the same number of entries; what changes is the order.
    EXPECT_EQ(word.size(), excel.size());
}

// The stored bytes decide between old and new formats and the kind decides the application, so the
// same content gives xls under E and doc under W.
TEST(ExtensionCopia, IsTheDocumentFormOfWhatTheFileHolds) {
    const QByteArray compuesto = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(500, '\0');
    EXPECT_EQ(ExtensionCopia(QStringLiteral("E"), compuesto), QStringLiteral("xls"));
    EXPECT_EQ(ExtensionCopia(QStringLiteral("W"), compuesto), QStringLiteral("doc"));
    const QByteArray libro = dovra::spreadsheet::Workbook::create().toData().value();
    EXPECT_EQ(ExtensionCopia(QStringLiteral("E"), libro), QStringLiteral("xlsx"));
    EXPECT_EQ(ExtensionCopia(QStringLiteral("W"), libro), QStringLiteral("docx"));
    // Four signature bytes and 26 zeros make up the 30 bytes of a zip entry's fixed header, so the
    // entry name mimetype starts at offset 30 with its value right behind it, as an OpenDocument
    // file lays them out.
    QByteArray odt = QByteArrayLiteral("PK\x03\x04") + QByteArray(26, '\0') +
                     QByteArrayLiteral("mimetypeapplication/vnd.oasis.opendocument.text");
    EXPECT_EQ(ExtensionCopia(QStringLiteral("W"), odt), QStringLiteral("odt"));
    EXPECT_EQ(ExtensionCopia(QStringLiteral("W"), QByteArrayLiteral("{\\rtf1 hola}")), QStringLiteral("doc"));
}

struct CasoNombre {
    const char* nombre;
    const char* limpio;
};

void PrintTo(const CasoNombre& caso, std::ostream* salida) {
    *salida << '"' << caso.nombre << '"';
}

class NombreLimpio : public testing::TestWithParam<CasoNombre> {};

TEST_P(NombreLimpio, CannotLeaveTheFolder) {
    EXPECT_EQ(NombreFicheroLimpio(QString::fromUtf8(GetParam().nombre)),
              QString::fromUtf8(GetParam().limpio));
}

// Separators, control characters and characters such as the colon are dropped, as are leading
// dots, while dots and spaces inside the name stay. A name with nothing left becomes Plantilla, so
// the result is never empty in these cases.
INSTANTIATE_TEST_SUITE_P(Casos, NombreLimpio,
                         testing::Values(CasoNombre{"Informe", "Informe"},
                                         CasoNombre{"../../etc/passwd", "etcpasswd"},
                                         CasoNombre{"..", "Plantilla"}, CasoNombre{"", "Plantilla"},
                                         CasoNombre{"C:\\Plantillas\\Pedido", "CPlantillasPedido"},
                                         CasoNombre{"Año\t2024 <final>?", "Año2024 final"},
                                         CasoNombre{".oculto", "oculto"},
                                         CasoNombre{"Pedido.final", "Pedido.final"}));

// The limit is in UTF-8 bytes, not characters: 300 letters of two bytes each make 600 and must
// come down to 120 at most.
TEST(NombreLimpio, KeepsWithinTheFileSystemsLimitWithoutSplittingACharacter) {
    const QString largo = QString(300, QChar(0x00F1)) + QString::fromUtf8("😀😀😀");
    const QString limpio = NombreFicheroLimpio(largo);
    EXPECT_LE(limpio.toUtf8().size(), 120);
    EXPECT_EQ(QString::fromUtf8(limpio.toUtf8()), limpio);
    // Forty emoji of four bytes each make 160, so the cut falls among surrogate pairs. Half a pair
    // would not survive the round trip through UTF-8.
    const QString emojis = NombreFicheroLimpio(QString::fromUtf8("😀").repeated(40));
    EXPECT_EQ(QString::fromUtf8(emojis.toUtf8()), emojis);
    EXPECT_FALSE(emojis.back().isHighSurrogate());
}

// Templates 12 and 13 share a name, yet their copies can lie in one folder. The name is cleaned on
// the way: "../x" with number 7 gives 7x.xls.
TEST(NombreCopia, PutsTheNumberInFrontSoThatEqualNamesDoNotMeet) {
    const QByteArray compuesto = QByteArray::fromHex("D0CF11E0A1B11AE1");
    EXPECT_EQ(NombreCopia(12, QStringLiteral("Informe"), QStringLiteral("W"), compuesto),
              QStringLiteral("12Informe.doc"));
    EXPECT_EQ(NombreCopia(13, QStringLiteral("Informe"), QStringLiteral("W"), compuesto),
              QStringLiteral("13Informe.doc"));
    EXPECT_EQ(NombreCopia(7, QStringLiteral("../x"), QStringLiteral("E"), compuesto),
              QStringLiteral("7x.xls"));
}

} // namespace
