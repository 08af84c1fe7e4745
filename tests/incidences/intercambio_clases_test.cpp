/*
 * Checks how incidence classes travel between KALCIN and spreadsheets. The first test feeds
 * hand-built rows straight to the row filter. The others drive the class window through its import
 * and export buttons, with LibreOffice writing the books to import and reading back what was
 * exported. Dialog answers are queued in the responder before a button is clicked, and the path of
 * an exported book is caught by replacing the document opener. Results are then checked in the
 * table, in the window's list and in the messages shown.
 */
#include "incidencias_fixture.h"

#include <excel_templates.h>

#include <incidences/clases_incidencias.h>
#include <incidences/hoja_clases.h>
#include <incidences/mensajes_clases.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/controls.h>
#include <support/libreoffice.h>
#include <support/scoped_home.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace dovra;
using namespace dovra::test;

namespace {

// Builds a sheet row in memory, so the row filter can be tested without a book or LibreOffice. An
// empty string becomes an Empty cell instead of a Text cell holding nothing.
reports::FilaHoja fila(const QStringList& textos) {
    reports::FilaHoja f;
    for (const QString& texto : textos) {
        spreadsheet::CellValue celda;
        celda.kind = texto.isEmpty() ? spreadsheet::CellKind::Empty : spreadsheet::CellKind::Text;
        celda.text = texto;
        f.celdas << celda;
    }
    return f;
}

// The rows of a sheet to the classes added: stored codes of five characters, existence tested on what is
// stored and as the database compares codes, cut descriptions, kinds by their exact names.
TEST(HojaClasesTest, RowsBecomeNewClasses) {
    reports::CodeSet codigos{QStringLiteral("ENT")};
    const std::vector<reports::FilaHoja> filas{
        fila({QStringLiteral("ABCDE1"), QStringLiteral("Primera"),
              QStringLiteral("Reclamaciones de clientes")}),
        fila({QStringLiteral("ABCDE2"), QStringLiteral("Mismo código guardado"), QString()}),
        fila({QStringLiteral("ent"), QStringLiteral("Existe"), QString()}),
        fila({QStringLiteral("O'K"), QString(150, u'd'), QStringLiteral("reclamaciones de clientes")}),
        fila({QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("Hostil"), QStringLiteral("Sin tipo ")}),
        fila({QStringLiteral("S"), QString(), QStringLiteral("Sin tipo")}),
    };
    // Six rows give four classes: ABCDE2 is cut to ABCDE, which the first row has already taken,
    // and "ent" matches the stored ENT despite its case.
    const std::vector<ClaseFila> nuevas = HojaClases::ClasesNuevas(filas, codigos);
    ASSERT_EQ(nuevas.size(), 4u);
    EXPECT_EQ(nuevas[0].CIN1COD, QStringLiteral("ABCDE"));
    EXPECT_EQ(nuevas[0].CINNTIP, 1);
    EXPECT_EQ(nuevas[1].CIN1COD, QStringLiteral("O'K"));
    // The description came in with 150 characters and is kept to its first 100.
    EXPECT_EQ(nuevas[1].CINCDES, QString(100, u'd'));
    EXPECT_EQ(nuevas[1].CINNTIP, -1) << "names compare exactly";
    EXPECT_EQ(nuevas[2].CIN1COD, QStringLiteral("=cmd|"));
    // "Sin tipo " with a trailing space is not the name "Sin tipo", so the kind is the unknown
    // one, -1, whereas the exact name in the last row gives 0.
    EXPECT_EQ(nuevas[2].CINNTIP, -1);
    EXPECT_EQ(nuevas[3].CINCDES, QString());
    EXPECT_EQ(nuevas[3].CINNTIP, 0);
}

// Fixture for the tests that need real books. It joins the window helpers of its base with a
// LibreOffice that writes and reads the files.
class IntercambioClases : public IncidenciasTest {
protected:
    // The base goes first because it prepares the session and the tables. A skip raised in SetUp
    // keeps the test body from running, so without LibreOffice these tests are reported as
    // skipped, not failed.
    void SetUp() override {
        IncidenciasTest::SetUp();
        if (!office.installed()) {
            GTEST_SKIP() << "LibreOffice is not installed";
        }
    }
    ClasesIncidencias& abrir() {
        lanzar("FIC_CIN");
        return *ClasesIncidencias::cargado();
    }
    // The sheet as LibreOffice writes it in the given format.
    QString libro(const QString& formato, const SheetRows& filas,
                  const QString& hoja = QStringLiteral("Hoja1")) {
        // The counter gives each book of a test its own name, libro1, libro2 and so on, so that a
        // later one does not replace an earlier one.
        const std::optional<QString> convertido =
            office.workbook(QStringLiteral("libro%1").arg(++libros), filas, formato, hoja);
        EXPECT_TRUE(convertido.has_value()) << formato.toStdString();
        // A failed conversion is recorded without stopping the test, and the caller goes on with
        // an empty path.
        return convertido.value_or(QString());
    }
    void importar(const QString& ruta) {
        ClasesIncidencias& ventana = abrir();
        // Both answers are queued before the click because click() runs the import before it
        // returns: first the file to open, then the closing of a message box if one appears.
        responder.answerFile(ruta);
        responder.answer(ScriptedResponder::closeBox());
        control<QPushButton>(&ventana, QStringLiteral("BotImportar"))->click();
    }
    // Exports the open list and answers the plain sheet's lines as LibreOffice reads them.
    QStringList exportar(ClasesIncidencias& ventana) {
        QString escrito;
        // Takes the place of the program that would open the exported book, keeps its path and
        // reports success.
        spreadsheet::setDocumentOpener([&escrito](const QString& ruta) {
            escrito = ruta;
            return true;
        });
        control<QPushButton>(&ventana, QStringLiteral("BotExportar"))->click();
        // The opener holds a reference to the local escrito, so it has to be removed before this
        // method returns.
        spreadsheet::setDocumentOpener({});
        EXPECT_FALSE(escrito.isEmpty());
        return office.csvLines(escrito).value_or(QStringList());
    }
    QVariant columna(const QString& codigo, const char* campo) {
        // A column name cannot be bound as a parameter, so campo is placed in the statement's text
        // and must be a literal from the test. The code is bound, which lets O'K through
        // unchanged.
        return valueOf(QStringLiteral("SELECT %1 FROM KALCIN WHERE CIN1COD = ?").arg(QLatin1String(campo)),
                       {codigo});
    }

    QTemporaryDir carpeta;
    LibreOffice office;
    int libros = 0;
};

// The parameter is the file format that libro() asks LibreOffice for.
class ImportacionClases : public IntercambioClases, public testing::WithParamInterface<const char*> {};

// New codes are added in the sheet's order at the end of the list; existing ones, those a row above
// already added (by their first five characters) and everything below the first empty code are passed
// over; numbers, quotes and hostile texts are stored as texts.
TEST_P(ImportacionClases, ImportsNewClassesFromTheSheet) {
    importar(libro(
        QString::fromLatin1(GetParam()),
        {{QStringLiteral("Código"), QStringLiteral("Descripción")},
         {QStringLiteral("ent"), QStringLiteral("Existe")},
         {QStringLiteral("ABCDE1"), QStringLiteral("Larga"), QStringLiteral("Incidencias de proveedores")},
         {QStringLiteral("ABCDE2"), QStringLiteral("Repetida")},
         {77, QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("Sin tipo")},
         {QStringLiteral("O'K"), QStringLiteral("Comilla"), QStringLiteral("Otro")},
         {},
         {QStringLiteral("NUNCA"), QStringLiteral("Debajo del vacío")}}));
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();
    // The six sample classes plus ABCDE, 77 and O'K.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALCIN")), 9);
    // The existing class keeps its own description; the sheet's "Existe" does not overwrite it.
    EXPECT_EQ(columna(QStringLiteral("ENT"), "CINCDES").toString(), QStringLiteral("Retraso en la entrega"));
    EXPECT_EQ(columna(QStringLiteral("ABCDE"), "CINCDES").toString(), QStringLiteral("Larga"));
    EXPECT_EQ(columna(QStringLiteral("ABCDE"), "CINNTIP").toInt(), 2);
    EXPECT_EQ(columna(QStringLiteral("77"), "CINCDES").toString(),
              QStringLiteral("=HYPERLINK(\"http://x\")"));
    EXPECT_EQ(columna(QStringLiteral("77"), "CINNTIP").toInt(), 0);
    EXPECT_EQ(columna(QStringLiteral("O'K"), "CINNTIP").toInt(), -1);
    EXPECT_FALSE(existeClase(QStringLiteral("NUNCA")));
    RegisterList& lista = ClasesIncidencias::cargado()->lista();
    // The first six rows are the sample's, so what follows is what the import appended, in sheet
    // order and not sorted.
    EXPECT_EQ(textos(lista).mid(6),
              (QStringList{QStringLiteral("ABCDE"), QStringLiteral("77"), QStringLiteral("O'K")}));
}

INSTANTIATE_TEST_SUITE_P(Formatos, ImportacionClases, testing::Values("xlsx", "xls"));

// Damaged, foreign and Hoja1-less books, and a write the database refuses: the import's message, nothing
// stored, and the list shows the file.
TEST_F(IntercambioClases, BadWorkbooksAndRefusedWritesImportNothing) {
    // A valid book whose only sheet is called Datos, so the import finds no Hoja1.
    const QString sinHoja = libro(QStringLiteral("xlsx"), {{QStringLiteral("C")}, {QStringLiteral("X")}},
                                  QStringLiteral("Datos"));
    const QString danado = QDir(carpeta.path()).filePath(QStringLiteral("danado.xlsx"));
    QFile fichero(danado);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    // Starts with the signature of a ZIP archive, which an xlsx is, but no archive follows.
    fichero.write("PK\x03\x04 no es un libro");
    fichero.close();
    const QString ajeno = QDir(carpeta.path()).filePath(QStringLiteral("ajeno.xls"));
    QFile texto(ajeno);
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("Esto es un texto, no un libro.\n");
    texto.close();
    for (const QString& ruta : {sinHoja, danado, ajeno}) {
        importar(ruta);
        EXPECT_EQ(mensajes().last(), MensajesClases::ErrorImportar()) << ruta.toStdString();
        // Each pass closes its window and flushes the pending deletes, so the next importar()
        // starts with a new one.
        ClasesIncidencias::cargado()->close();
        flushDeferredDeletes();
    }
    // Refuses only MALA, which comes after BUENA in the sheet, so the failure arrives when one
    // insert has already been accepted.
    run(QStringLiteral("CREATE TRIGGER NO_ALTA BEFORE INSERT ON KALCIN WHEN NEW.CIN1COD = 'MALA' "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    importar(libro(QStringLiteral("xlsx"), {{QStringLiteral("C")},
                                            {QStringLiteral("BUENA"), QStringLiteral("Buena")},
                                            {QStringLiteral("MALA"), QStringLiteral("Mala")}}));
    EXPECT_EQ(mensajes().last(), MensajesClases::ErrorImportar());
    // Still the six sample classes: BUENA is undone together with the refused row, so an import is
    // stored whole or not at all.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALCIN")), 6);
    EXPECT_EQ(ClasesIncidencias::cargado()->lista().count(), 6) << "the list is read again";
}

// The plain sheet: the list's rows in its order as texts, read back by LibreOffice; imported into a
// database without those classes it gives them back.
TEST_F(IntercambioClases, ThePlainSheetReadsBackAndImportsBack) {
    ScopedHome casa;
    // A code and a description that both begin with an equals sign, to show that they are written
    // as texts and not calculated.
    run(QStringLiteral("INSERT INTO KALCIN (CIN1COD, CINCDES, CINNTIP) VALUES ('=1+1', '=SUMA(A1)', 3)"));
    QString escrito;
    spreadsheet::setDocumentOpener([&escrito](const QString& ruta) {
        escrito = ruta;
        return true;
    });
    ClasesIncidencias& ventana = abrir();
    control<QPushButton>(&ventana, QStringLiteral("BotExportar"))->click();
    spreadsheet::setDocumentOpener({});
    ASSERT_FALSE(escrito.isEmpty());
    const std::optional<QStringList> lineas = office.csvLines(escrito);
    ASSERT_TRUE(lineas.has_value());
    // Codes are ordered as texts, so 10 comes before 9. The kind of class 10 is -1, which has no
    // name and leaves its cell empty.
    EXPECT_EQ(*lineas,
              (QStringList{QStringLiteral("Código,Descrpción,Tipo"),
                           QStringLiteral("=1+1,=SUMA(A1),Incidencias de procesos internos"),
                           QStringLiteral("10,Otras causas,"),
                           QStringLiteral("9,Embalaje dañado,Incidencias de proveedores"),
                           QStringLiteral("DOC,Documentación incompleta,Sin tipo"),
                           QStringLiteral("ENT,Retraso en la entrega,Reclamaciones de clientes"),
                           QStringLiteral("MAT,Material defectuoso,Incidencias de proveedores"),
                           QStringLiteral("PRC,Proceso fuera de control,Incidencias de procesos internos")}));
    ventana.close();
    flushDeferredDeletes();

    // Existing codes are passed over on import, so the table is emptied first to make all seven
    // rows count as new.
    run(QStringLiteral("DELETE FROM KALCIN"));
    importar(escrito);
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALCIN")), 7);
    EXPECT_EQ(columna(QStringLiteral("=1+1"), "CINCDES").toString(), QStringLiteral("=SUMA(A1)"));
    EXPECT_EQ(columna(QStringLiteral("MAT"), "CINNTIP").toInt(), 2);
    EXPECT_EQ(columna(QStringLiteral("10"), "CINNTIP").toInt(), -1) << "an empty kind name stays unknown";
}

// A predefined template of point 11: a band per list row in the list's order, the markers replaced.
TEST_F(IntercambioClases, TheDefaultTemplateGetsABandPerListRow) {
    ScopedHome casa;
    storeExcelTemplate(
        session.cnnConexion,
        {.numero = 1, .punto = 11, .nombre = QStringLiteral("Clases"), .fichero = QStringLiteral("Clases")},
        workbookWith({{QStringLiteral("A1"), QStringLiteral("Clases")},
                      {QStringLiteral("A2"), QStringLiteral("[CÓDIGO]")},
                      {QStringLiteral("B2"), QStringLiteral("[DESCRIPCIÓN]")},
                      {QStringLiteral("C2"), QStringLiteral("[TIPO]")},
                      {QStringLiteral("A3"), QStringLiteral("Fin")}}));
    ClasesIncidencias& ventana = abrir();
    // The first call sorts the codes ascending and the second, on the same column, reverses them.
    ventana.lista().sortByColumn(0);
    ventana.lista().sortByColumn(0);                                 // codes descending
    run(QStringLiteral("DELETE FROM KALCIN WHERE CIN1COD = 'MAT'")); // gone since the list was read
    // MAT, deleted after the list was read, gets no band, so five bands come out in the list's
    // order. "Clases" and "Fin" stand outside the band and appear once, with "Fin" pushed from row
    // 3 to row 7.
    EXPECT_EQ(exportar(ventana),
              (QStringList{QStringLiteral("Clases,,"),
                           QStringLiteral("PRC,Proceso fuera de control,Incidencias de procesos internos"),
                           QStringLiteral("ENT,Retraso en la entrega,Reclamaciones de clientes"),
                           QStringLiteral("DOC,Documentación incompleta,Sin tipo"),
                           QStringLiteral("9,Embalaje dañado,Incidencias de proveedores"),
                           QStringLiteral("10,Otras causas,"), QStringLiteral("Fin,,")}));
}

} // namespace
