/*
 * Prints the annotation sheet from an open editor to a PDF and looks for the expected texts on the
 * page that comes out. The test is skipped where pdftotext is not installed, as the page's text
 * could not be read back.
 */
#include "agenda_fixture.h"

#include <reports_environment.h>

#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::test {
namespace {

class HojaAnotacion : public AgendaTest, protected ReportsEnvironment {
protected:
    QList<PaginaPdf> imprimir(QPushButton* boton) {
        // The base's method is named in full because this one hides it.
        return ReportsEnvironment::imprimir(responder, [boton] { boton->click(); });
    }
};

// The sheet prints what the editor shows, unsaved edits included, without the description's trailing
// blank lines; an annotation without an alert prints the label alone.
TEST_F(HojaAnotacion, PrintsWhatTheEditorShows) {
    if (!HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    Agenda::DetalleAnotacion* editor = abrir(1);
    editor->txtDescripcion->setPlainText(QStringLiteral("Auditoría interna\nsegunda línea\n\n   \n"));
    QList<PaginaPdf> paginas = imprimir(editor->BotImprimir);
    ASSERT_EQ(paginas.size(), 1);
    const PaginaPdf& hoja = paginas.first();
    for (const char* texto : {"DETALLE DE ANOTACIÓN", "Fecha de la anotación: 15/12/2026 10:00",
                              "Fecha de aviso: 15/12/2026 9:30", "Propietario: María García Pérez",
                              "Estado: Pendiente", "Categoría: Auditoría", "Descripción:", "segunda línea",
                              "Notas:", "Revisar las fichas de recepción de octubre.", "Página 1 de 1"}) {
        EXPECT_NE(hoja.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }
    ASSERT_NE(hoja.buscar(QStringLiteral("segunda línea")), nullptr);
    // Compares vertical positions: the last line of the description has to stand above the notes.
    EXPECT_LT(hoja.buscar(QStringLiteral("segunda línea"))->arriba(),
              hoja.buscar(QStringLiteral("Notas:"))->arriba());
    // The edited description was not saved, so closing asks and "No" discards it. The second
    // editor is closed unchanged and needs no answer.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);

    editor = abrir(11);
    paginas = imprimir(editor->BotImprimir);
    ASSERT_EQ(paginas.size(), 1);
    ASSERT_NE(paginas.first().buscar(QStringLiteral("Fecha de aviso:")), nullptr);
    // The found text must equal the label, which proves that no date follows it.
    EXPECT_EQ(paginas.first().buscar(QStringLiteral("Fecha de aviso:"))->texto(), "Fecha de aviso:");
    cerrar(editor);
}

} // namespace
} // namespace dovra::test
