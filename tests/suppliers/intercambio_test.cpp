/*
 * Checks how suppliers travel between the list window and other programs: in from xlsx and xls
 * books, out to a plain sheet, to a stored template and to vCard files. LibreOffice stands at the
 * far end, writing the books to import and turning the exported ones into csv lines, so the
 * program's own reader and writer are not checked against each other. Each test launches the list
 * window, queues the file or folder to choose, presses the button, and then looks at the messages,
 * the table and the files.
 */
#include "proveedores_fixture.h"

#include <excel_templates.h>
#include <reports_environment.h>

#include <foundation/general.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <suppliers/mensajes_proveedores.h>
#include <suppliers/proveedores.h>
#include <support/controls.h>
#include <support/libreoffice.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace dovra;
using namespace dovra::test;

namespace {

class IntercambioProveedores : public ProveedoresTest {
protected:
    void SetUp() override {
        ProveedoresTest::SetUp();
        // A skip raised during set-up keeps the test body from running, so a machine without
        // LibreOffice reports skipped tests and not failed ones.
        if (!office.installed()) {
            GTEST_SKIP() << "LibreOffice is not installed";
        }
    }

    Proveedores& abrir() {
        lanzar("FIC_PRO");
        return *Proveedores::cargado();
    }

    // The sheet as LibreOffice writes it in the given format ("xlsx" or "xls").
    QString libro(const QString& formato, const SheetRows& filas,
                  const QString& hoja = QStringLiteral("Hoja1")) {
        // When the conversion fails the test is marked failed and goes on with an empty path, as a
        // function that returns a value cannot use the asserting macros.
        const std::optional<QString> convertido =
            office.workbook(QStringLiteral("libro"), filas, formato, hoja);
        EXPECT_TRUE(convertido.has_value()) << formato.toStdString();
        return convertido.value_or(QString());
    }

    // The path is queued before the click, because the file dialog opens while the click is
    // handled.
    void importar(const QString& ruta) {
        Proveedores& ventana = abrir();
        responder.answerFile(ruta);
        control<QPushButton>(&ventana, QStringLiteral("BotImportar"))->click();
    }

    // Seventeen titles, one for each column the import tests fill. The first row is not data: were
    // it read, "Columna 0" would become a supplier and the row counts would be one too high.
    static QVariantList cabecera() {
        QVariantList fila;
        for (int i = 0; i < 17; ++i) {
            fila << QStringLiteral("Columna %1").arg(i);
        }
        return fila;
    }

    LibreOffice office;
    QTemporaryDir carpeta;
};

// Existing and repeated codes are passed over, quotes and hostile texts are stored as they are, dates
// come from date cells and from texts read day first, and nothing below the first empty code is read.
class ImportacionLibro : public IntercambioProveedores, public testing::WithParamInterface<const char*> {};

TEST_P(ImportacionLibro, ImportsNewSuppliersFromTheSheet) {
    // 300 characters, longer than the name column keeps; 255 of them are stored and the row is
    // still accepted.
    const QString largo(300, u'n');
    // Row by row: "1" is already stored, "O'Reilly" is new, "o'reilly" repeats it in another case,
    // "N5" is new with awkward values, the blank row ends the reading, and "NUNCA" lies below it.
    // Two suppliers are therefore added to the five of the fixture, which makes 7.
    const SheetRows filas{
        cabecera(),
        {QStringLiteral("1"), QStringLiteral("Repetido")},
        {QStringLiteral("O'Reilly"),
         QStringLiteral("O'Reilly & Hijos"),
         {},
         944123456,
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         QStringLiteral("=1+1"),
         QDate(2024, 3, 1),
         {},
         QStringLiteral("AUDITORÍA EN ORIGEN"),
         QStringLiteral("=HYPERLINK(\"http://x\")")},
        {QStringLiteral("o'reilly"), QStringLiteral("Otra vez")},
        {QStringLiteral("N5"),
         largo,
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         QStringLiteral("15/01/2024"),
         QStringLiteral("no es fecha"),
         QStringLiteral("Sin tal tipo")},
        {},
        {QStringLiteral("NUNCA"), QStringLiteral("Debajo del vacío")},
    };
    importar(libro(QString::fromLatin1(GetParam()), filas));
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();

    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALPRO")), 7);
    // A code that already exists is passed over and not updated: the sheet's "Repetido" does not
    // replace the stored name.
    EXPECT_EQ(columna(QStringLiteral("1"), "PROCNOM").toString(), QStringLiteral("Aceros del Norte, S.A."));
    EXPECT_EQ(columna(QStringLiteral("O'Reilly"), "PROCNOM").toString(), QStringLiteral("O'Reilly & Hijos"));
    // The phone is a number in the sheet and has to arrive as plain digits, with no decimals or
    // exponent.
    EXPECT_EQ(columna(QStringLiteral("O'Reilly"), "PROCTEL").toString(), QStringLiteral("944123456"));
    EXPECT_EQ(columna(QStringLiteral("O'Reilly"), "PROCOBS").toString(), QStringLiteral("=1+1"));
    EXPECT_EQ(columna(QStringLiteral("O'Reilly"), "PRODALT").toString(), QStringLiteral("2024-03-01"));
    EXPECT_TRUE(columna(QStringLiteral("O'Reilly"), "PRODBAJ").isNull());
    // The sheet holds the type's description, here in capitals, and the import stores its code.
    EXPECT_EQ(columna(QStringLiteral("O'Reilly"), "TIE2COD").toInt(), 3);
    EXPECT_EQ(columna(QStringLiteral("O'Reilly"), "PROCSUM").toString(),
              QStringLiteral("=HYPERLINK(\"http://x\")"));
    EXPECT_EQ(columna(QStringLiteral("N5"), "PROCNOM").toString(), QString(255, u'n'));
    EXPECT_EQ(columna(QStringLiteral("N5"), "PRODALT").toString(), QStringLiteral("2024-01-15"));
    // A text that is no date leaves the date empty instead of stopping the import; likewise an
    // unknown type, below, gives no type code.
    EXPECT_TRUE(columna(QStringLiteral("N5"), "PRODBAJ").isNull());
    EXPECT_EQ(columna(QStringLiteral("N5"), "TIE2COD").toInt(), 0);
    EXPECT_EQ(Proveedores::cargado()->lista().count(), 7) << "the list shows the new suppliers";
}

// Runs the same sheet through both formats, since dates, numbers and texts are stored differently
// in each.
INSTANTIATE_TEST_SUITE_P(Formatos, ImportacionLibro, testing::Values("xlsx", "xls"));

// A code longer than a code may be: the whole import rolls back, with the import's message.
TEST_F(IntercambioProveedores, ACodeTooLongRollsTheWholeImportBack) {
    // The good row comes before the one with 21 characters, so it has been dealt with by the time
    // the import fails. Five suppliers in the table afterwards, and five in the list, show that it
    // was undone as well.
    importar(libro(QStringLiteral("xlsx"), {cabecera(),
                                            {QStringLiteral("BUENO"), QStringLiteral("Bueno")},
                                            {QString(21, u'X'), QStringLiteral("Largo")}}));
    EXPECT_EQ(mensajes(), QStringList{MensajesProveedores::ErrorImportar()});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALPRO")), 5);
    EXPECT_EQ(Proveedores::cargado()->lista().count(), 5);
}

TEST_F(IntercambioProveedores, BadWorkbooksAreToldAndImportNothing) {
    // A sound book whose only sheet is named "Datos" instead of "Hoja1": the import does not fall
    // back on whichever sheet it finds.
    const QString sinHoja =
        libro(QStringLiteral("xlsx"), {cabecera(), {QStringLiteral("X")}}, QStringLiteral("Datos"));
    const QString danado = QDir(carpeta.path()).filePath(QStringLiteral("danado.xlsx"));
    QFile fichero(danado);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    // Begins as a zip archive does, which is what an xlsx is, but goes on as plain text: a first
    // look at the file would accept it, reading it cannot.
    fichero.write("PK\x03\x04 no es un libro");
    fichero.close();
    for (const QString& ruta : {sinHoja, danado}) {
        importar(ruta);
        EXPECT_EQ(mensajes().last(), MensajesProveedores::ErrorImportar()) << ruta.toStdString();
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALPRO")), 5);
}

// The plain sheet holds every supplier in code order, texts as texts, read back by LibreOffice.
TEST_F(IntercambioProveedores, ThePlainSheetReadsBackInLibreOffice) {
    // Set up before the export, because it records the files the program opens; the last one
    // recorded is the sheet just written.
    ReportsEnvironment entorno;
    // A name that looks like a formula and notes holding a line break, two texts that a
    // spreadsheet or a csv line could easily change.
    run(QStringLiteral(
        "UPDATE KALPRO SET PROCNOM = '=HYPERLINK(\"http://x\")', PROCOBS = 'a' || char(13, 10) || 'b' "
        "WHERE PRO1COD = '10'"));
    Proveedores& ventana = abrir();
    control<QPushButton>(&ventana, QStringLiteral("BotExportar"))->click();
    ASSERT_FALSE(entorno.abiertos.isEmpty());
    const std::optional<QStringList> lineas = office.csvLines(entorno.abiertos.last());
    ASSERT_TRUE(lineas.has_value());
    // One line of titles and five suppliers. A line break left in the notes would show up here as
    // an extra line.
    ASSERT_EQ(lineas->size(), 6);
    EXPECT_TRUE(lineas->at(0).startsWith(QStringLiteral("Código,Nombre,Persona de contacto,Teléfono")));
    QStringList codigos;
    for (const QString& linea : lineas->mid(1)) {
        codigos << linea.section(u',', 0, 0);
    }
    // Code order is text order here, so "10" comes between "1" and "2".
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2"),
                                    QStringLiteral("3"), QStringLiteral("4")}));
    // The name comes back whole, not as the result of a formula. The doubled quotes are only how
    // csv writes a quote inside a quoted field.
    EXPECT_TRUE(lineas->at(2).startsWith(QStringLiteral("10,\"=HYPERLINK(\"\"http://x\"\")\"")))
        << lineas->at(2).toStdString();
    EXPECT_TRUE(lineas->at(2).contains(QStringLiteral(",ab,"))) << "notes on one line";
    EXPECT_TRUE(lineas->at(4).contains(QStringLiteral("O'Brien Components Ltd.")));
}

// A stored template of the point: one band per list row in the list's order, its markers replaced.
TEST_F(IntercambioProveedores, TheDefaultTemplateGetsABandPerListRow) {
    ReportsEnvironment entorno;
    // Row 2 holds the markers and is the band to repeat; rows 1 and 3 are fixed text that shows
    // what happens above and below it.
    storeExcelTemplate(session.cnnConexion,
                       {.numero = 1,
                        .punto = 10,
                        .nombre = QStringLiteral("Proveedores"),
                        .fichero = QStringLiteral("Proveedores")},
                       workbookWith({{QStringLiteral("A1"), QStringLiteral("Proveedores")},
                                     {QStringLiteral("A2"), QStringLiteral("[CÓDIGO]")},
                                     {QStringLiteral("B2"), QStringLiteral("[NOMBRE]")},
                                     {QStringLiteral("C2"), QStringLiteral("[TIPO]")},
                                     {QStringLiteral("D2"), QStringLiteral("[FECHA BAJA]")},
                                     {QStringLiteral("A3"), QStringLiteral("Fin")}}));
    Proveedores& ventana = abrir();
    ventana.lista().sortByColumn(0);
    ventana.lista().sortByColumn(0); // codes descending: 10, 4, 3, 2, 1
    control<QPushButton>(&ventana, QStringLiteral("BotExportar"))->click();
    ASSERT_FALSE(entorno.abiertos.isEmpty());
    const std::optional<QStringList> lineas = office.csvLines(entorno.abiertos.last());
    ASSERT_TRUE(lineas.has_value());
    // Seven lines: the title, five bands and "Fin", pushed down from row 3 to row 7. A marker with
    // no value leaves an empty cell, as the leaving date does for everyone but supplier 4.
    EXPECT_EQ(*lineas,
              (QStringList{QStringLiteral("Proveedores,,,"),
                           QStringLiteral("10,Embalajes Castilla,Evaluación por histórico,"),
                           // A date fills its cell as a date, in the sheet's day-first date format.
                           QStringLiteral("4,Pinturas Levante,Homologado por calidad concertada,30/06/2024"),
                           QStringLiteral("3,O'Brien Components Ltd.,Auditoría en origen,"),
                           QStringLiteral("2,Transportes Ávila,Evaluación por histórico,"),
                           QStringLiteral("1,\"Aceros del Norte, S.A.\",Homologado por calidad concertada,"),
                           QStringLiteral("Fin,,,")}));
}

TEST_F(IntercambioProveedores, SelectedRowsBecomeVCardsWithUniqueNames) {
    // Two suppliers of one name would write to the same file, the second replacing the first.
    run(QStringLiteral("UPDATE KALPRO SET PROCNOM = 'Mismo' WHERE PRO1COD IN ('1', '2')"));
    Proveedores& ventana = abrir();
    RegisterList& lista = ventana.lista();
    // The first call selects one row and the next two add to it, so that three suppliers are
    // exported at once.
    lista.select(0);
    lista.setSelected(1, true);
    lista.setSelected(2, true);
    responder.answerFolder(carpeta.path());
    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("botExpVCard"))->click();
    EXPECT_EQ(mensajes(), QStringList{MensajesProveedores::VCardExportada(carpeta.path())});
    // The second "Mismo" gets a number and both files survive. "O'Brien Components Ltd." loses its
    // final dot before the extension is added, which avoids "Ltd..vcf".
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*.vcf")}, QDir::Files),
              (QStringList{QStringLiteral("Mismo (2).vcf"), QStringLiteral("Mismo.vcf"),
                           QStringLiteral("O'Brien Components Ltd.vcf")}));
}

} // namespace
