/*
 * Exports the audit entry to workbooks, reads workbooks back into it and prints it, then compares
 * the cells, fields or printed lines with what the window held. A test opens its window with
 * abrir(), fills it with rellenar() and then changes just the fields it examines. The counter
 * starts at 500, so the first number forecast or saved is 501. Exported workbooks are found
 * through abiertos, imports go through hoja, and mensajes() gives what the user was told.
 */
#include "audit_fixture.h"

#include <excel_templates.h>
#include <record_sheet_steps.h>

#include <foundation/editing_controller.h>
#include <foundation/general.h>
#include <incidences/mensajes_alta_incidencia.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::test {
namespace {

// A one-non-conformity workbook as a user would write it in LibreOffice Calc, laid out as the plain export.
SheetRows filasAuditoria(const QVariant& fecha, const QString& origen, const QString& gravedad) {
    // Each value stands below its heading, with columns B and D left empty: number, date and
    // detector in row 2, origin and severity in row 5, the description in A8. The empty rows keep
    // these addresses, the same ones the export test reads. The description looks like a formula
    // and holds an apostrophe, to show that it arrives as plain text.
    return {
        {QStringLiteral("Número"), {}, QStringLiteral("Fecha de alta"), {}, QStringLiteral("Detector")},
        {QStringLiteral("77"), {}, fecha, {}, QStringLiteral("AENOR, auditoría de seguimiento")},
        {},
        {QStringLiteral("Origen"), {}, QStringLiteral("Gravedad")},
        {origen, {}, gravedad},
        {},
        {QStringLiteral("Descripción/Ref.")},
        {QStringLiteral("=HYPERLINK(\"x\") y l'almacén sin registros")},
    };
}

class AuditoriaHoja : public AuditoriaTest {
protected:
    // Snapshot in a fixed order: date, detector, origin, severity, description. The number is left
    // out because an import does not change it, and the lists are read by their shown text, not by
    // index.
    static QStringList campos(const NoConformidadesA& v) {
        return {v.dtpFAlta->date().toString(Qt::ISODate), v.TxtDetector->text(), v.TxtOrigen->currentText(),
                v.TxtGravedad->currentText(), v.TxtDescripcion->toPlainText()};
    }
    // Shares the fixture's responder, which exists by now because base class members are built
    // first.
    RecordSheetSteps hoja{responder};
};

// The plain sheet written by one window, before any save, fills a new window: the fields, the description
// without its line ends; the number stays the new window's own. User text stays text.
TEST_F(AuditoriaHoja, ThePlainSheetComesBackIntoANewWindow) {
    QPointer<NoConformidadesA> origen = abrir();
    ASSERT_TRUE(origen);
    rellenar(*origen);
    origen->dtpFAlta->setDate(QDate(2026, 3, 2));
    // Detector and description both begin with an equals sign, the case in which a cell could
    // become a formula. The description also mixes CR LF with a bare LF, so both line ends are
    // covered.
    origen->TxtDetector->setText(QStringLiteral("=cmd|' /C calc'!A0"));
    origen->TxtDescripcion->setPlainText(QStringLiteral("=SUM(A1:A2)\r\nsegunda línea\nde O'Neill"));
    origen->BotExportar->click();
    std::optional<spreadsheet::Workbook> libro = RecordSheetSteps::onlyWorkbook(abiertos);
    ASSERT_TRUE(libro);
    const spreadsheet::Worksheet* escrita = libro->sheet(QStringLiteral("Hoja1"));
    ASSERT_NE(escrita, nullptr);
    const auto celda = [escrita](const char* d) { return RecordSheetSteps::cell(*escrita, d); };
    // A2 is 501 although nothing has been saved: the sheet carries the forecast, the counter's 500
    // plus one.
    const std::pair<const char*, const char*> textos[] = {
        {"A1", "Número"},   {"A2", "501"}, {"C1", "Fecha de alta"},   {"E1", "Detector"}, {"A4", "Origen"},
        {"C4", "Gravedad"}, {"C5", "5"},   {"A7", "Descripción/Ref."}};
    for (const auto& [direccion, texto] : textos) {
        EXPECT_EQ(celda(direccion).text, QString::fromUtf8(texto)) << direccion;
    }
    // Only the kind of the date cell is checked here; its value is checked by the import below,
    // which must give 2026-03-02.
    EXPECT_EQ(celda("C2").kind, spreadsheet::CellKind::Date);
    for (const char* direccion : {"E2", "A8"}) {
        EXPECT_EQ(celda(direccion).kind, spreadsheet::CellKind::Text)
            << direccion << ": a text, never a formula";
    }
    EXPECT_EQ(celda("E2").text, QStringLiteral("=cmd|' /C calc'!A0"));
    // Line ends are dropped with nothing in their place, so the words around them join: "línea"
    // and "de" become "líneade".
    EXPECT_EQ(celda("A8").text, QStringLiteral("=SUM(A1:A2)segunda líneade O'Neill"));

    // The first window is still open and unsaved, so no number has been taken yet: this one
    // forecasts 501 too, and its save below stores row 501.
    QPointer<NoConformidadesA> destino = abrir();
    hoja.importInto(*destino, abiertos.first());
    EXPECT_EQ(campos(*destino),
              (QStringList{QStringLiteral("2026-03-02"), QStringLiteral("=cmd|' /C calc'!A0"),
                           QStringLiteral("Auditoría externa"), QStringLiteral("5"),
                           QStringLiteral("=SUM(A1:A2)segunda líneade O'Neill")}));
    // An import counts as an edit, so the values reach the database only with the save that
    // follows.
    EXPECT_TRUE(destino->controlador().booModificado());
    EXPECT_EQ(destino->TxtCodigo->text(), QStringLiteral("501")) << "the forecast, not the sheet's";
    destino->BotGrabar->click();
    EXPECT_EQ(columna(501, "INCCDET").toString(), QStringLiteral("=cmd|' /C calc'!A0"));
    cerrar(origen);
    cerrar(destino);
}

// A description longer than a cell holds is neither cut short nor written as a formula: the plain sheet tells
// its failure and shows what it wrote before it.
TEST_F(AuditoriaHoja, ADescriptionBeyondACellIsToldNotCut) {
    QPointer<NoConformidadesA> ventana = abrir();
    rellenar(*ventana);
    // An Excel cell holds at most 32,767 characters, so the 100,000 added here cannot fit.
    ventana->TxtDescripcion->setPlainText(QStringLiteral("=cmd|' /C calc'!A0") +
                                          QString(100000, QLatin1Char('x')));
    ventana->BotExportar->click();
    // Comparing the whole list also proves that the failure is told once and that nothing else is
    // shown.
    EXPECT_EQ(mensajes(), QStringList{MensajesAltaIncidencia::ErrorExportar()});
    std::optional<spreadsheet::Workbook> libro = RecordSheetSteps::onlyWorkbook(abiertos);
    ASSERT_TRUE(libro);
    const spreadsheet::Worksheet* escrita = libro->sheet(QStringLiteral("Hoja1"));
    ASSERT_NE(escrita, nullptr);
    // Positions are row and column counted from 1: {2, 1} is A2 with the number, {5, 3} is C5 with
    // the severity, and {8, 1} is A8, which stays empty because the description was refused.
    EXPECT_EQ(escrita->text({2, 1}), QStringLiteral("501"));
    EXPECT_EQ(escrita->text({5, 3}), QStringLiteral("5"));
    EXPECT_TRUE(escrita->text({8, 1}).isEmpty());
    cerrar(ventana);
}

// Workbooks made by LibreOffice, current and legacy: dates from date cells or day-first text; an origin or a
// severity that is no entry of its list leaves the list as it was.
TEST_F(AuditoriaHoja, ImportsWorkbooksMadeByLibreOffice) {
    // Without LibreOffice the test fails here and is not skipped, since no workbook could be made.
    ASSERT_TRUE(hoja.calc.installed());
    struct Caso {
        const char* formato;
        QVariant fecha;
        QString origen;
        QString gravedad;
        QStringList esperado;
    };
    const QString descripcion = QStringLiteral("=HYPERLINK(\"x\") y l'almacén sin registros");
    const QString detector = QStringLiteral("AENOR, auditoría de seguimiento");
    // Both cases must give 3 February 2025, the first from a date cell, the second from
    // "3/2/2025". In the second, "auditoría interna" differs from the list entry only in its
    // capital letter and still does not match, so the "Auditoría externa" and "5" set by
    // rellenar() remain.
    const Caso casos[] = {
        {"xlsx",
         QDate(2025, 2, 3),
         QStringLiteral("Auditoría interna"),
         QStringLiteral("4"),
         {QStringLiteral("2025-02-03"), detector, QStringLiteral("Auditoría interna"), QStringLiteral("4"),
          descripcion}},
        {"xls",
         QStringLiteral("3/2/2025"),
         QStringLiteral("auditoría interna"),
         QStringLiteral("3"),
         {QStringLiteral("2025-02-03"), detector, QStringLiteral("Auditoría externa"), QStringLiteral("5"),
          descripcion}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.formato);
        // Closing the previous round's window may have shown a question, which must not count
        // among the messages of this import.
        olvidarMensajes();
        const std::optional<QString> libro = hoja.byLibreOffice(
            filasAuditoria(caso.fecha, caso.origen, caso.gravedad), QString::fromLatin1(caso.formato));
        ASSERT_TRUE(libro);
        QPointer<NoConformidadesA> ventana = abrir();
        // Known starting values let the comparison tell a field the import replaced from one it
        // left alone.
        rellenar(*ventana);
        hoja.importInto(*ventana, *libro);
        EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();
        EXPECT_EQ(campos(*ventana), caso.esperado);
        cerrar(ventana);
    }
}

// A workbook that cannot be read, or has no sheet "Hoja1", changes nothing and says so.
TEST_F(AuditoriaHoja, AnUnreadableWorkbookChangesNothing) {
    ASSERT_TRUE(hoja.calc.installed());
    const QList<std::pair<QString, QString>> casos = hoja.unreadable(
        filasAuditoria(QDate(2025, 2, 3), QStringLiteral("Auditoría interna"), QStringLiteral("4")),
        {QStringLiteral("xlsx"), QStringLiteral("xls")});
    // Each pair holds a file and the message it must cause. The size is checked because an empty
    // list would let the loop pass without examining anything.
    ASSERT_EQ(casos.size(), 3);
    for (const auto& [fichero, mensaje] : casos) {
        SCOPED_TRACE(fichero.toStdString());
        olvidarMensajes();
        QPointer<NoConformidadesA> ventana = abrir();
        rellenar(*ventana);
        // Saving first clears the modified flag, so if it is set after the import, the import set
        // it. Each round uses up a number, which does not disturb the comparison because campos()
        // leaves it out.
        ventana->BotGrabar->click();
        const QStringList antes = campos(*ventana);
        hoja.importInto(*ventana, fichero);
        EXPECT_EQ(mensajes(), QStringList{mensaje});
        EXPECT_EQ(campos(*ventana), antes);
        EXPECT_FALSE(ventana->controlador().booModificado());
        cerrar(ventana);
    }
}

// A template of point 5: every marker replaced by what the window shows, the description whole in its cell
// even when it holds a marker itself.
TEST_F(AuditoriaHoja, FillsTheTemplateOfItsPoint) {
    // Removes whatever is stored for point 5, so that the template added next is the only one for
    // it.
    run(QStringLiteral("DELETE FROM PLAPLA WHERE FUP2COD = 5"));
    storeExcelTemplate(session.cnnConexion,
                       {.numero = 9001,
                        .punto = 5,
                        .nombre = QStringLiteral("Auditoría"),
                        .fichero = QStringLiteral("auditoria")},
                       workbookWith({{QStringLiteral("A1"), QStringLiteral("Nº [CÓDIGO] del [FECHA]")},
                                     {QStringLiteral("A2"), QStringLiteral("[DETECTOR]")},
                                     {QStringLiteral("A3"), QStringLiteral("[ORIGEN]")},
                                     {QStringLiteral("A4"), QStringLiteral("G[GRAVEDAD]")},
                                     {QStringLiteral("A5"), QStringLiteral("[DESCRIPCIÓN]")},
                                     {QStringLiteral("A6"), QStringLiteral("[NO INSERTAR]")}}));
    QPointer<NoConformidadesA> ventana = abrir();
    rellenar(*ventana);
    ventana->dtpFAlta->setDate(QDate(2026, 1, 5));
    // Replacing markers again in text already inserted would put the description in twice. The
    // expected cell keeps the marker as typed and loses only the line end.
    ventana->TxtDescripcion->setPlainText(QStringLiteral("Trae [DESCRIPCIÓN]\ndentro"));
    ventana->BotExportar->click();
    std::optional<spreadsheet::Workbook> libro = RecordSheetSteps::onlyWorkbook(abiertos);
    ASSERT_TRUE(libro);
    // A1 has two markers amid other text and A4 a letter before its marker, so replacement has to
    // work inside a cell. "[NO INSERTAR]" leaves A6 empty.
    EXPECT_EQ(RecordSheetSteps::columnA(*libro->sheet(0), 6),
              (QStringList{QStringLiteral("Nº 501 del ") + General::shortDateText(QDate(2026, 1, 5)),
                           QStringLiteral("Bureau Veritas"), QStringLiteral("Auditoría externa"),
                           QStringLiteral("G5"), QStringLiteral("Trae [DESCRIPCIÓN]dentro"), QString()}));
    cerrar(ventana);
}

// The sheet prints after the first save, the fields as they stand; a description of several pages is
// wrapped over them, each under the title and number, and counted in the page total.
TEST_F(AuditoriaHoja, PrintsTheSheetAsTheFieldsStand) {
    ASSERT_TRUE(HayPdfToText());
    QPointer<NoConformidadesA> ventana = abrir();
    rellenar(*ventana);
    ventana->BotGrabar->click();
    ASSERT_TRUE(ventana->BotImprimir->isEnabled());
    // Changed after the save and not stored, so finding this text on the page proves that printing
    // reads the fields and not the saved row.
    ventana->TxtDetector->setText(QStringLiteral("Cambiado sin grabar"));
    const QList<PaginaPdf> paginas = imprimir(ventana->BotImprimir);
    ASSERT_EQ(paginas.size(), 1);
    const PaginaPdf& pagina = paginas.first();
    // No date was set in this window, so its default, the current day, is expected.
    const QString fecha = General::shortDateText(QDate::currentDate());
    for (const QString& texto :
         {QStringLiteral("ALTA DE NO CONFORMIDAD DE AUDITORÍA"), QStringLiteral("Número: 501"),
          QStringLiteral("Fecha de alta: ") + fecha, QStringLiteral("Origen: Auditoría externa"),
          QStringLiteral("Gravedad: 5"), QStringLiteral("Auditor: Cambiado sin grabar"),
          QStringLiteral("Descripción/Referencia:"), QStringLiteral("Registros de calibración incompletos"),
          QStringLiteral("Página 1 de 1")}) {
        EXPECT_NE(pagina.buscar(texto), nullptr) << texto.toStdString();
    }
    const LineaPdf* linea = pagina.buscar(QStringLiteral("Fecha de alta:"));
    ASSERT_NE(linea, nullptr);
    EXPECT_TRUE(linea->texto().contains(QStringLiteral("Gravedad: 5"))) << "one line for the three";

    // Eighty numbered lines do not fit on one page, and finding number 80 on the last page shows
    // that the text runs to its end.
    QStringList lineas;
    for (int i = 0; i < 80; ++i) {
        lineas << QStringLiteral("Hallazgo %1 del informe").arg(i + 1);
    }
    ventana->TxtDescripcion->setPlainText(lineas.join(u'\n'));
    const QList<PaginaPdf> largas = imprimir(ventana->BotImprimir);
    ASSERT_GE(largas.size(), 2);
    const PaginaPdf& ultima = largas.last();
    EXPECT_NE(ultima.buscar(QStringLiteral("ALTA DE NO CONFORMIDAD DE AUDITORÍA")), nullptr);
    EXPECT_NE(ultima.buscar(QStringLiteral("Número: 501")), nullptr);
    EXPECT_NE(ultima.buscar(QStringLiteral("Hallazgo 80 del informe")), nullptr);
    // arg() fills every occurrence of the same place marker, so one call sets both numbers: three
    // pages give "Página 3 de 3".
    EXPECT_NE(ultima.buscar(QStringLiteral("Página %1 de %1").arg(largas.size())), nullptr);
    cerrar(ventana);
}

} // namespace
} // namespace dovra::test
