/*
 * Drives the suggestion window through its Excel import and export and compares the result with
 * what its fields and the written cells hold. Source sheets are written as flat files, converted
 * by LibreOffice and imported, while exported workbooks are read back cell by cell. Dialogs are
 * answered by a scripted responder, so an answer has to be queued before the click or close that
 * raises the dialog. A window with unsaved changes asks on closing, which is why a "BotNo" answer
 * comes before such a close. Nothing here saves a suggestion, so the windows stay new.
 */
#include "sugerencias_fixture.h"

#include <suggestions/sugerencias.h>

#include <foundation/general.h>
#include <support/libreoffice.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

using namespace dovra;

namespace {

// 59 characters long, so a cut at 50 falls inside a word and leaves "... medio ambiente y
// segurida".
const QString kLargo = QStringLiteral("Departamento de calidad, medio ambiente y seguridad laboral");

// A workbook as a user would write it in LibreOffice Calc, laid out as the plain export.
test::SheetRows filasSugerencia(const QVariant& fechaAlta, const QString& autor) {
    // Position is what matters: row 2 holds number, date and author in A, C and E, and the texts
    // sit one row below their labels, in A5, A8, A11 and A14. The empty rows keep that spacing, so
    // dropping one would shift all the values under it. A8 is left empty and A11 looks like a
    // formula on purpose, to cover a blank addressee and text that must not be calculated.
    return {
        {QStringLiteral("Nº de sugerencia"),
         {},
         QStringLiteral("Fecha de alta"),
         {},
         QStringLiteral("Autor")},
        {QStringLiteral("12"), {}, fechaAlta, {}, autor},
        {},
        {QStringLiteral("Destinatario 1")},
        {kLargo},
        {},
        {QStringLiteral("Destinatario 2")},
        {},
        {},
        {QStringLiteral("Destinatario 3")},
        {QStringLiteral("=1+1")},
        {},
        {QStringLiteral("Descripción de sugerencia")},
        {QStringLiteral("Revisar l'extintor de la nave 2")},
    };
}

// Each test gets its own temporary folder for its workbooks, removed with the fixture object when
// the test ends.
class SugerenciasExcelTest : public test::SugerenciasTest {
protected:
    // A QPointer is returned because the window can be destroyed on closing, and the pointer then
    // turns null instead of dangling.
    QPointer<Sugerencias> abrir() {
        Sugerencias* ventana = Sugerencias::Abrir(session);
        EXPECT_NE(ventana, nullptr);
        // It takes its number once its show has been handled.
        QCoreApplication::processEvents();
        return ventana;
    }
    // The file is closed when the local QFile goes out of scope, so the bytes are on disk before
    // the caller imports the returned path.
    QString escribir(const QString& nombre, const QByteArray& contenido) {
        QFile fichero(carpeta.filePath(nombre));
        EXPECT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write(contenido);
        return fichero.fileName();
    }
    // What the window's fields hold.
    static QStringList campos(const Sugerencias& v) {
        // The order is date, author code, the three addressees and description, and the expected
        // lists must follow it. The suggestion number is left out, so the 12 in the sample sheets
        // is never compared with the number the window shows.
        return {v.dtpFAlta->date().toString(Qt::ISODate),
                v.TxtAutor->currentData().toString(),
                v.TxtDestinatario1->text(),
                v.TxtDestinatario2->text(),
                v.TxtDestinatario3->text(),
                v.TxtDescripcion->toPlainText()};
    }
    // Queues the path first, because the click asks for the file at once, and returns the filter
    // text of that last request so that a test can check the offered formats.
    QString importar(Sugerencias& ventana, const QString& fichero) {
        responder.answerFile(fichero);
        ventana.BotImportar->click();
        const QStringList& filtros = responder.fileFilters();
        EXPECT_FALSE(filtros.isEmpty()) << "no file was asked for";
        return filtros.isEmpty() ? QString() : filtros.last();
    }

    test::LibreOffice calc;
    QTemporaryDir carpeta;
};

// Workbooks made by LibreOffice, current and legacy, fill the fields: dates from date cells or day-first
// text, the author by name (the first active employee of it), addressees cut to their 50 characters.
TEST_F(SugerenciasExcelTest, ImportsWorkbooksMadeByLibreOffice) {
    // The source workbooks of this test exist only through LibreOffice's conversion, so without it
    // there is nothing to import.
    if (!calc.installed()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    // The sheets, converted in one run of LibreOffice for each format.
    const auto fuente = [&](const char* nombre, const QVariant& fechaAlta, const QString& autor,
                            const QString& hoja = QStringLiteral("Hoja1")) {
        const QString ruta = carpeta.filePath(QLatin1String(nombre));
        EXPECT_TRUE(test::writeFlatSheet(ruta, hoja, filasSugerencia(fechaAlta, autor))) << nombre;
        return ruta;
    };
    const QString jose = QStringLiteral("José López Martín");
    // One source for each behaviour: a real date cell, a date typed as text, a date and author
    // that match nothing, and a sheet named "Datos" instead of "Hoja1".
    const QStringList fuentes{
        fuente("fecha.fods", QDate(2025, 3, 4), jose),
        fuente("texto.fods", QStringLiteral("7/8/2024"), jose),
        fuente("sinfecha.fods", QStringLiteral("pronto"), QStringLiteral("Nadie")),
        fuente("otra.fods", QDate(2025, 3, 4), jose, QStringLiteral("Datos")),
    };
    // Asserted rather than expected, since the cases below open the converted files by name. The
    // results keep the base name, so fecha.fods gives fecha.xlsx and, from the next call,
    // fecha.xls.
    ASSERT_TRUE(calc.convert(fuentes, QStringLiteral("xlsx"), carpeta.path()));
    ASSERT_TRUE(calc.convert({fuentes.first()}, QStringLiteral("xls:MS Excel 97"), carpeta.path()));

    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    const QString cortado = kLargo.left(50);
    const QString descripcion = QStringLiteral("Revisar l'extintor de la nave 2");
    struct Caso {
        const char* fichero;
        QStringList campos;
    };
    // "7/8/2024" must come out as 2024-08-07, the 7th of August and not the 8th of July. "pronto"
    // is no date and "Nadie" no employee, so that case expects a new window's defaults, today and
    // mgarcia, while its other fields are still filled.
    const QList<Caso> casos{
        {"fecha.xlsx",
         {QStringLiteral("2025-03-04"),
          QStringLiteral("jlopez"),
          cortado,
          {},
          QStringLiteral("=1+1"),
          descripcion}},
        {"fecha.xls",
         {QStringLiteral("2025-03-04"),
          QStringLiteral("jlopez"),
          cortado,
          {},
          QStringLiteral("=1+1"),
          descripcion}},
        {"texto.xlsx",
         {QStringLiteral("2024-08-07"),
          QStringLiteral("jlopez"),
          cortado,
          {},
          QStringLiteral("=1+1"),
          descripcion}},
        {"sinfecha.xlsx", {hoy, QStringLiteral("mgarcia"), cortado, {}, QStringLiteral("=1+1"), descripcion}},
    };
    for (const Caso& caso : casos) {
        QPointer<Sugerencias> ventana = abrir();
        // A8 is empty in the sheets, so this text must disappear: a blank cell clears the field
        // rather than leaving the old value.
        ventana->TxtDestinatario2->setText(QStringLiteral("se vacía"));
        const QString filtro = importar(*ventana, carpeta.filePath(QLatin1String(caso.fichero)));
        EXPECT_TRUE(filtro.startsWith(QStringLiteral("Libro de Excel(*.xlsx)"))) << "current formats first";
        EXPECT_TRUE(filtro.contains(QStringLiteral("*.xls"))) << filtro.toStdString();
        EXPECT_EQ(campos(*ventana), caso.campos) << caso.fichero;
        EXPECT_TRUE(ventana->booModificado()) << caso.fichero;
        EXPECT_TRUE(ventana->booNuevo()) << caso.fichero << ": nothing saved";
        // The import has marked the window as modified, so closing it asks; "BotNo" drops the
        // changes and keeps the database as it was.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        ventana->close();
    }
    // Four cases give four closing questions, so a larger number would mean that an import had
    // shown a message of its own.
    EXPECT_TRUE(responder.shown().size() == qsizetype(casos.size())) << "only the closing questions";

    // A workbook without "Hoja1", and a damaged one: told, nothing changes.
    QPointer<Sugerencias> ventana = abrir();
    const QStringList antes = campos(*ventana);
    // Begins with the signature of a zip file, as an xlsx does, but plain text follows, so the
    // failure comes from reading the contents and not from the first bytes.
    const QString roto =
        escribir(QStringLiteral("roto.xlsx"), QByteArray("PK\x03\x04") + QByteArray(" esto no es un libro"));
    // The damaged file goes last because the check after the loop looks at the last message shown.
    for (const QString& fichero : {carpeta.filePath(QStringLiteral("otra.xlsx")), roto}) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        importar(*ventana, fichero);
        EXPECT_TRUE(responder.last()
                        .text(QStringLiteral("LabMensaje"))
                        .startsWith(QStringLiteral("Error de importación.")))
            << fichero.toStdString();
        // A refused import must leave the fields as they were and the window unmodified. That is
        // also why the final close needs no queued answer.
        EXPECT_EQ(campos(*ventana), antes);
        EXPECT_FALSE(ventana->booModificado());
    }
    EXPECT_TRUE(responder.last()
                    .text(QStringLiteral("LabMensaje"))
                    .contains(QStringLiteral("no ha sido posible leer"), Qt::CaseInsensitive));
    ventana->close();
}

// The plain sheet holds the labels and the values where the import reads them, user text as text; read
// back by LibreOffice and by the import, it gives the same suggestion.
TEST_F(SugerenciasExcelTest, ExportsThePlainSheet) {
    QPointer<Sugerencias> ventana = abrir();
    ventana->dtpFAlta->setDate(QDate(2026, 2, 3));
    ventana->TxtDestinatario1->setText(QStringLiteral("Dirección"));
    ventana->TxtDestinatario2->setText(QStringLiteral("=1+1"));
    // Both kinds of line break are used. The sheet is expected to hold the three lines joined with
    // nothing between them, and a later import cannot bring the breaks back.
    ventana->TxtDescripcion->setPlainText(QStringLiteral("Primera línea\r\nSegunda línea\ntercera"));
    ventana->BotExportar->click();
    // The code below takes the first entry of this list, so the test stops here if the export
    // opened no workbook.
    ASSERT_EQ(abiertos.size(), 1);
    spreadsheet::Workbook libro = ultimoLibro();
    const spreadsheet::Worksheet& hoja = *libro.sheet(QStringLiteral("Hoja1"));
    // The same positions as in filasSugerencia. A11 belongs to the third addressee, which was not
    // filled, so it must be empty while its label in A10 is still written.
    const QList<std::pair<const char*, QString>> celdas{
        {"A1", QStringLiteral("Nº de sugerencia")},
        {"A2", QStringLiteral("6")},
        {"C1", QStringLiteral("Fecha de alta")},
        {"C2", QStringLiteral("03/02/2026")},
        {"E1", QStringLiteral("Autor")},
        {"E2", QStringLiteral("María García Pérez")},
        {"A4", QStringLiteral("Destinatario 1")},
        {"A5", QStringLiteral("Dirección")},
        {"A7", QStringLiteral("Destinatario 2")},
        {"A8", QStringLiteral("=1+1")},
        {"A10", QStringLiteral("Destinatario 3")},
        {"A11", QString()},
        {"A13", QStringLiteral("Descripción de sugerencia")},
        {"A14", QStringLiteral("Primera líneaSegunda líneatercera")},
    };
    for (const auto& [direccion, esperado] : celdas) {
        EXPECT_EQ(celda(hoja, direccion), esperado) << direccion;
    }
    // The texts compared above would look the same if C2 held a string or A8 a formula's source,
    // so the kind of each cell is checked separately.
    EXPECT_EQ(hoja.value(*spreadsheet::CellPosition::parse(QStringLiteral("C2"))).kind,
              spreadsheet::CellKind::Date);
    EXPECT_EQ(hoja.value(*spreadsheet::CellPosition::parse(QStringLiteral("A8"))).kind,
              spreadsheet::CellKind::Text);
    EXPECT_FALSE(hoja.fillColor(*spreadsheet::CellPosition::parse(QStringLiteral("A13"))).isEmpty());
    EXPECT_TRUE(ventana->booNuevo()) << "an export writes nothing";

    // A second window, still holding its defaults, shows that the values come from the exported
    // file and not from the fields that were typed.
    QPointer<Sugerencias> otra = abrir();
    importar(*otra, abiertos.first());
    EXPECT_EQ(campos(*otra), (QStringList{QStringLiteral("2026-02-03"), QStringLiteral("mgarcia"),
                                          QStringLiteral("Dirección"), QStringLiteral("=1+1"), QString(),
                                          QStringLiteral("Primera líneaSegunda líneatercera")}));

    // Only this part depends on LibreOffice; the checks above run without it.
    if (calc.installed()) {
        const auto lineas = calc.csvLines(abiertos.first());
        ASSERT_TRUE(lineas.has_value());
        // Line indexes start at 0, so 1, 7 and 13 are rows 2, 8 and 14. The sheet is five columns
        // wide, A to E, hence the four trailing commas after a row with a value only in A.
        EXPECT_EQ(lineas->value(1), QStringLiteral("6,,03/02/2026,,María García Pérez"));
        EXPECT_EQ(lineas->value(7), QStringLiteral("=1+1,,,,")) << "text, not a formula";
        EXPECT_EQ(lineas->value(13), QStringLiteral("Primera líneaSegunda líneatercera,,,,"));
    }
    // Both windows hold unsaved changes, one typed and one imported, so each close needs its own
    // answer.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    otra->close();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ventana->close();
}

// The default template of point 2 takes the window's values at its markers; a description that holds the
// description's marker is written once.
TEST_F(SugerenciasExcelTest, FillsTheTemplateOfItsPoint) {
    // Template 1 belongs to point 2, the one this window exports through. Its cells mix markers
    // with fixed text, put three markers in one cell, and include one that must end up blank.
    anadirPlantilla(
        1, 2,
        {{QStringLiteral("A1"), QStringLiteral("Sugerencia nº [CÓDIGO] del [FECHA]")},
         {QStringLiteral("A2"), QStringLiteral("[AUTOR]")},
         {QStringLiteral("A3"), QStringLiteral("[DESTINATARIO1]/[DESTINATARIO2]/[DESTINATARIO3]")},
         {QStringLiteral("A4"), QStringLiteral("Texto: [DESCRIPCIÓN]")},
         {QStringLiteral("A5"), QStringLiteral("[NO INSERTAR]")}});
    // Also a default template, but of point 6, so it must not be the one chosen.
    anadirPlantilla(2, 6, {{QStringLiteral("A1"), QStringLiteral("otro punto")}});
    QPointer<Sugerencias> ventana = abrir();
    ventana->dtpFAlta->setDate(QDate(2026, 2, 3));
    ventana->TxtDestinatario1->setText(QStringLiteral("Dirección"));
    ventana->TxtDestinatario3->setText(QStringLiteral("=2*3"));
    ventana->TxtDescripcion->setPlainText(QStringLiteral("Ver [DESCRIPCIÓN]\ny más"));
    ventana->BotExportar->click();
    ASSERT_EQ(abiertos.size(), 1);
    spreadsheet::Workbook libro = ultimoLibro();
    const spreadsheet::Worksheet& hoja = *libro.sheet(0);
    EXPECT_EQ(celda(hoja, "A1"),
              QStringLiteral("Sugerencia nº 6 del ") + General::shortDateText(QDate(2026, 2, 3)));
    EXPECT_EQ(celda(hoja, "A2"), QStringLiteral("María García Pérez"));
    // The second addressee is empty, so its marker is replaced by nothing and the two slashes
    // meet.
    EXPECT_EQ(celda(hoja, "A3"), QStringLiteral("Dirección//=2*3"));
    // The description takes over the whole cell, so the "Texto: " before the marker is gone. The
    // marker typed inside the description stays as text, because what was inserted is not searched
    // again, and the line break is dropped.
    EXPECT_EQ(celda(hoja, "A4"), QStringLiteral("Ver [DESCRIPCIÓN]y más"));
    EXPECT_EQ(celda(hoja, "A5"), QString());
    // The export neither asked which template to use nor reported an error.
    EXPECT_TRUE(responder.shown().isEmpty());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ventana->close();
}

} // namespace
