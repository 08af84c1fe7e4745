/*
 * Checks the sheets of the entry window: the plain export and its import, the export through a
 * stored template, and the printed document. The import tests compare a window's fields, gathered
 * as one list of texts, with the expected ones or with those it had before. Workbooks come either
 * from the window's own export or from LibreOffice, built from rows in the same layout. Deciders
 * are chosen through the picker, whose answer is queued before the button that opens it is
 * clicked.
 */
#include "entrada_fixture.h"

#include <excel_templates.h>
#include <record_sheet_steps.h>

#include <foundation/editing_controller.h>
#include <foundation/general.h>
#include <incidences/mensajes_alta_incidencia.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::test {
namespace {

namespace M = MensajesAltaIncidencia;

// A one-incidence workbook as a user would write it in LibreOffice Calc, laid out as the plain export.
SheetRows filasIncidencia(const QVariant& fecha, const QString& origen, const QStringList& decisores) {
    // The position of each row matters, because the import finds the values by cell: number in A2,
    // date in C2, detector in E2, origin in A5, gravity in C5, description in A8 and solution in
    // A11. The heading of the deciders stands in A13. An empty row is written as an empty list, so
    // that the rows after it keep their place.
    SheetRows filas{
        {QStringLiteral("Nº de incidencia"),
         {},
         QStringLiteral("Fecha de alta"),
         {},
         QStringLiteral("Detector de la incidencia")},
        {QStringLiteral("55"), {}, fecha, {}, QStringLiteral("José López Martín")},
        {},
        {QStringLiteral("Origen"), {}, QStringLiteral("Gravedad")},
        {origen, {}, QStringLiteral("4")},
        {},
        {QStringLiteral("Descripción de la incidencia")},
        {QStringLiteral("=HYPERLINK(\"x\") y l'abrazadera")},
        {},
        {QStringLiteral("Solución inmediata")},
        {QStringLiteral("Cambio de lote")},
        {},
        {QStringLiteral("Decisores")},
    };
    // One name per row from A14 down; with no names the sheet ends at its heading.
    for (const QString& nombre : decisores) {
        filas << QVariantList{nombre};
    }
    return filas;
}

class EntradaHoja : public EntradaTest {
protected:
    // Detector and origin are given by their codes and not by the texts shown, so a match proves
    // that the import found the right entry. A combo with nothing chosen gives an empty text, as
    // do the deciders when there are none.
    QStringList campos(const Incidencias& v) {
        return {v.dtpFAlta->date().toString(Qt::ISODate), v.TxtDetector->currentData().toString(),
                v.TxtOrigen->currentData().toString(),    v.TxtGravedad->currentText(),
                v.TxtDescripcion->toPlainText(),          v.TxtSolucion->toPlainText(),
                v.CodigosDecisores().join(u',')};
    }
    RecordSheetSteps hoja{responder};
};

// The plain sheet written by one window fills a new window of the kind: the fields, without the line
// ends of the texts, and the deciders; the number stays the new window's own. User text stays text.
TEST_F(EntradaHoja, ThePlainSheetComesBackIntoANewWindow) {
    QPointer<Incidencias> origen = abrir(1);
    rellenar(*origen, QStringLiteral("9"));
    origen->dtpFAlta->setDate(QDate(2026, 3, 2));
    // The text begins like a formula and holds a line break, which covers two rules at once: the
    // cell must stay text, and the break is dropped without a space, so "A0" and "segunda" end up
    // joined.
    origen->TxtDescripcion->setPlainText(QStringLiteral("=cmd|' /C calc'!A0\nsegunda línea"));
    elegirDecisores({QStringLiteral("admin"), QStringLiteral("mgarcia")});
    // Opens the decider picker, which takes the answer queued just before.
    origen->botNuevo->click();
    origen->BotExportar->click();
    std::optional<spreadsheet::Workbook> libro = RecordSheetSteps::onlyWorkbook(abiertos);
    ASSERT_TRUE(libro);
    const spreadsheet::Worksheet* escrita = libro->sheet(QStringLiteral("Hoja1"));
    ASSERT_NE(escrita, nullptr);
    const auto celda = [escrita](const char* d) { return RecordSheetSteps::cell(*escrita, d); };
    EXPECT_EQ(celda("A1").text, QStringLiteral("Nº de incidencia"));
    // Nothing has been saved yet, so this is the number forecast for the first incidence.
    EXPECT_EQ(celda("A2").text, QStringLiteral("1"));
    EXPECT_EQ(celda("C2").kind, spreadsheet::CellKind::Date);
    EXPECT_EQ(celda("A5").text, QStringLiteral("9 L'Horta Conservas, S.A."));
    EXPECT_EQ(celda("A8").kind, spreadsheet::CellKind::Text) << "a text, never a formula";
    EXPECT_EQ(celda("A8").text, QStringLiteral("=cmd|' /C calc'!A0segunda línea"));
    EXPECT_EQ(celda("A13").text, QStringLiteral("Decisores"));
    EXPECT_EQ(celda("A14").text, QStringLiteral("Administrador del sistema"));
    EXPECT_EQ(celda("A15").text, QStringLiteral("María García Pérez"));
    // The empty cell after the last name is what ends the decider list at import.
    EXPECT_TRUE(celda("A16").text.isEmpty());

    // The first window is still unsaved, so this one forecasts number 1 as well.
    QPointer<Incidencias> destino = abrir(1);
    hoja.importInto(*destino, abiertos.first());
    EXPECT_EQ(campos(*destino),
              (QStringList{QStringLiteral("2026-03-02"), QStringLiteral("admin"), QStringLiteral("9"),
                           QStringLiteral("3"), QStringLiteral("=cmd|' /C calc'!A0segunda línea"),
                           QStringLiteral("Se repasan a mano"), QStringLiteral("admin,mgarcia")}));
    // The imported values count as unsaved changes, so the user is still to save them.
    EXPECT_TRUE(destino->controlador().booModificado());
    EXPECT_EQ(destino->TxtCodigo->text(), origen->TxtCodigo->text()) << "the forecast, not the sheet's";
    // Saving shows that the imported deciders are real codes the database accepts, not just names
    // in the list.
    destino->BotGrabar->click();
    EXPECT_EQ(decisores(1), (QStringList{QStringLiteral("admin"), QStringLiteral("mgarcia")}));
    cerrar(origen);
    cerrar(destino);
}

// Workbooks made by LibreOffice, current and legacy: dates from date cells or day-first text; an origin of
// another kind and an unknown decider are passed over; the decider list ends at the first empty cell.
TEST_F(EntradaHoja, ImportsWorkbooksMadeByLibreOffice) {
    // Without LibreOffice the test fails here instead of passing with nothing checked.
    ASSERT_TRUE(hoja.calc.installed());
    struct Caso {
        const char* formato;
        QVariant fecha;
        QString origen;
        QStringList decisores;
        QStringList esperado;
    };
    // In the first case the unknown name in the middle is skipped and the one after it is still
    // read, giving "admin,jlopez". In the second, "3/2/2025" is 3 February and not 2 March. Its
    // origin is a supplier whose code 1 also belongs to a customer; the expected origin is empty,
    // so sharing the code is not enough for a match.
    const Caso casos[] = {
        {"xlsx",
         QDate(2025, 2, 3),
         QStringLiteral("1 Distribuciones Ebro, S.A."),
         {QStringLiteral("Administrador del sistema"), QStringLiteral("Nadie Conocido"),
          QStringLiteral("José López Martín")},
         {QStringLiteral("2025-02-03"), QStringLiteral("jlopez"), QStringLiteral("1"), QStringLiteral("4"),
          QStringLiteral("=HYPERLINK(\"x\") y l'abrazadera"), QStringLiteral("Cambio de lote"),
          QStringLiteral("admin,jlopez")}},
        {"xls",
         QStringLiteral("3/2/2025"),
         QStringLiteral("1 Aceros del Norte, S.A."),
         {},
         {QStringLiteral("2025-02-03"), QStringLiteral("jlopez"), QString(), QStringLiteral("4"),
          QStringLiteral("=HYPERLINK(\"x\") y l'abrazadera"), QStringLiteral("Cambio de lote"), QString()}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.formato);
        const std::optional<QString> libro = hoja.byLibreOffice(
            filasIncidencia(caso.fecha, caso.origen, caso.decisores), QString::fromLatin1(caso.formato));
        ASSERT_TRUE(libro);
        QPointer<Incidencias> ventana = abrir(1);
        // A decider that neither case expects is chosen first, so the comparison also shows that
        // the import replaces the list instead of adding to it, even when the sheet names nobody.
        elegirDecisores({QStringLiteral("mgarcia")});
        ventana->botNuevo->click();
        hoja.importInto(*ventana, *libro);
        EXPECT_EQ(campos(*ventana), caso.esperado);
        cerrar(ventana);
    }
}

// A workbook that cannot be read, or has no sheet "Hoja1", changes nothing and says so.
TEST_F(EntradaHoja, AnUnreadableWorkbookChangesNothing) {
    ASSERT_TRUE(hoja.calc.installed());
    // Each pair holds a workbook to import and the message expected for it.
    const QList<std::pair<QString, QString>> casos =
        hoja.unreadable(filasIncidencia(QDate(2025, 2, 3), QString(), {}), {QStringLiteral("xlsx")});
    // Fixes the number of cases, so the loop cannot pass by having nothing to run.
    ASSERT_EQ(casos.size(), 2);
    for (const auto& [fichero, mensaje] : casos) {
        QPointer<Incidencias> ventana = abrir(1);
        // The window is filled before the import, so that a refused one that cleared or partly
        // replaced the fields would show in the comparison with the earlier list.
        rellenar(*ventana, QStringLiteral("1"));
        elegirDecisores({QStringLiteral("mgarcia")});
        ventana->botNuevo->click();
        const QStringList antes = campos(*ventana);
        hoja.importInto(*ventana, fichero);
        EXPECT_EQ(mensajes().value(mensajes().size() - 1), mensaje);
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("Error de importación.")));
        EXPECT_EQ(campos(*ventana), antes);
        cerrar(ventana);
    }
}

// A template of point 1: every marker replaced, the texts whole in their cells even when they hold a
// marker themselves, the deciders joined by commas.
TEST_F(EntradaHoja, FillsTheTemplateOfItsPoint) {
    // The template is stored for point 1 and the window opened below is of kind 2, so the point is
    // not the kind. The markers stand alone in a cell, between other text as in A1, or right after
    // a letter as in A4, where "G[GRAVEDAD]" becomes "G3".
    storeExcelTemplate(
        session.cnnConexion,
        {.numero = 1, .punto = 1, .nombre = QStringLiteral("Hoja"), .fichero = QStringLiteral("hoja")},
        workbookWith({{QStringLiteral("A1"), QStringLiteral("Nº [CÓDIGO] del [FECHA]")},
                      {QStringLiteral("A2"), QStringLiteral("[DETECTOR]")},
                      {QStringLiteral("A3"), QStringLiteral("[ORIGEN]")},
                      {QStringLiteral("A4"), QStringLiteral("G[GRAVEDAD]")},
                      {QStringLiteral("A5"), QStringLiteral("[DESCRIPCIÓN]")},
                      {QStringLiteral("A6"), QStringLiteral("[SOLUCIÓN]")},
                      {QStringLiteral("A7"), QStringLiteral("[DECISORES]")},
                      {QStringLiteral("A8"), QStringLiteral("[NO INSERTAR]")}}));
    QPointer<Incidencias> ventana = abrir(2);
    rellenar(*ventana, QStringLiteral("1"));
    ventana->dtpFAlta->setDate(QDate(2026, 1, 5));
    // The description contains its own marker. Replacing again in text already filled in would
    // expand it a second time; the expected cell keeps it as typed.
    ventana->TxtDescripcion->setPlainText(QStringLiteral("Trae [DESCRIPCIÓN] dentro"));
    elegirDecisores({QStringLiteral("admin"), QStringLiteral("jlopez")});
    ventana->botNuevo->click();
    ventana->BotExportar->click();
    std::optional<spreadsheet::Workbook> libro = RecordSheetSteps::onlyWorkbook(abiertos);
    ASSERT_TRUE(libro);
    // Eight rows are compared, up to A8, where the marker "[NO INSERTAR]" must leave an empty
    // cell.
    EXPECT_EQ(RecordSheetSteps::columnA(*libro->sheet(0), 8),
              (QStringList{QStringLiteral("Nº 1 del ") + General::shortDateText(QDate(2026, 1, 5)),
                           QStringLiteral("Administrador del sistema"),
                           QStringLiteral("1 Aceros del Norte, S.A."), QStringLiteral("G3"),
                           QStringLiteral("Trae [DESCRIPCIÓN] dentro"), QStringLiteral("Se repasan a mano"),
                           QStringLiteral("Administrador del sistema, José López Martín"), QString()}));
    cerrar(ventana);
}

// The sheet "ALTA INCIDENCIA" prints the fields as they stand, saved or not; a long solution goes on to a
// second page under the same title and number.
TEST_F(EntradaHoja, PrintsTheSheetAsTheFieldsStand) {
    // The printed pages are checked by their text, which needs this tool to be read back.
    ASSERT_TRUE(HayPdfToText());
    QPointer<Incidencias> ventana = abrir(1);
    rellenar(*ventana, QStringLiteral("9"));
    elegirDecisores({QStringLiteral("mgarcia")});
    ventana->botNuevo->click();
    // Printing is disabled in a new window until its first save.
    ventana->BotGrabar->click();
    ASSERT_TRUE(ventana->BotImprimir->isEnabled());
    // Changed after the save and not saved again, so finding this text on the page shows that the
    // fields are printed and not the stored row. The blank lines at its end must not push the
    // sheet onto a second page.
    ventana->TxtDescripcion->setPlainText(QStringLiteral("Cambiada sin grabar\n\n  "));
    const QList<PaginaPdf> paginas = imprimir(*ventana);
    ASSERT_EQ(paginas.size(), 1);
    const PaginaPdf& pagina = paginas.first();
    for (const char* texto : {"ALTA INCIDENCIA", "Nº incidencia: 1", "Detector: Administrador del sistema",
                              "Origen: 9 L'Horta Conservas, S.A.", "Gravedad: 3", "Descripción incidencia:",
                              "Cambiada sin grabar", "Solución inmediata:", "Se repasan a mano",
                              "Decisores:", "María García Pérez", "Página 1 de 1"}) {
        EXPECT_NE(pagina.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }

    QStringList lineas;
    // Fifty numbered lines are too many for one page. Finding "Paso 50" on the second shows that
    // the end of the text is not cut off.
    for (int i = 0; i < 50; ++i) {
        lineas << QStringLiteral("Paso %1 de la solución").arg(i + 1);
    }
    ventana->TxtSolucion->setPlainText(lineas.join(u'\n'));
    const QList<PaginaPdf> largas = imprimir(*ventana);
    ASSERT_EQ(largas.size(), 2);
    EXPECT_NE(largas[1].buscar(QStringLiteral("ALTA INCIDENCIA")), nullptr);
    EXPECT_NE(largas[1].buscar(QStringLiteral("Nº incidencia: 1")), nullptr);
    EXPECT_NE(largas[1].buscar(QStringLiteral("Paso 50 de la solución")), nullptr);
    EXPECT_NE(largas[1].buscar(QStringLiteral("Página 2 de 2")), nullptr);
    cerrar(ventana);
}

} // namespace
} // namespace dovra::test
