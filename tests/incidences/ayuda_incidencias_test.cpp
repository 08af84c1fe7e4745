/*
 * Holds the help pages to the windows they document. The first test opens five windows, presses F1
 * in each and compares the page asked for with the one expected. The second looks in the page
 * texts for the messages that the classes, detail, import and database code supplies, so changing
 * one of those messages means changing its page as well.
 */
#include "incidencias_fixture.h"

#include <foundation/database_texts.h>
#include <incidences/clases_incidencias.h>
#include <incidences/decisores_sel.h>
#include <incidences/detalle_incidencia.h>
#include <incidences/ficha_clase_incidencia.h>
#include <incidences/importar_incidencias.h>
#include <incidences/mensajes_clases.h>
#include <incidences/mensajes_detalle.h>
#include <incidences/mensajes_importacion.h>
#include <support/ayuda_registrada.h>
#include <support/help_pages.h>

#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

using AyudaIncidencias = IncidenciasTest;

TEST_F(AyudaIncidencias, F1OpensEachWindowsPage) {
    lanzar("FIC_CIN");
    lanzar("INC_IMP");
    FichaClaseIncidencia* ficha = FichaClaseIncidencia::Abrir(session, QString(), QString(), nullptr);
    ASSERT_NE(ficha, nullptr);
    DecisoresSel selector(session, nullptr);
    selector.show();
    DetalleIncidencia editor(session, nullptr, FilaImportada{});
    editor.show();
    // Five windows share three pages: the class card uses the class list's, and the row editor the
    // import's.
    const std::pair<QWidget*, const char*> ventanas[] = {{ClasesIncidencias::cargado(), "FIC_CIN"},
                                                         {ficha, "FIC_CIN"},
                                                         {ImportarIncidencias::cargado(), "INC_IMP"},
                                                         {&selector, "SEL"},
                                                         {&editor, "INC_IMP"}};
    for (const auto& [ventana, clave] : ventanas) {
        // Made anew for each window and before its key press; comparing with a one-element list
        // also fails if F1 asks for help twice.
        AyudaRegistrada ayuda;
        QTest::keyClick(ventana, Qt::Key_F1);
        EXPECT_EQ(ayuda.claves, QStringList{QString::fromLatin1(clave)});
    }
}

// The pages quote the messages the windows show, word for word.
TEST(PaginasAyudaIncidencias, QuoteEveryMessage) {
    namespace M = MensajesClases;
    namespace P = DatabaseTexts;
    const QString clases = helpPage("FIC_CIN");
    for (const QString& mensaje :
         {M::PreguntaBorrar(), M::Referenciada(QStringLiteral("X")).section(u'X', 0, 0),
          M::Referenciada(QStringLiteral("X")).section(u'X', 1), M::ErrorImportar(), M::ErrorExportarHoja(),
          M::ErrorLeer(), M::DescripcionObligatoria(), M::PalabraReservada(), M::ErrorListaTipos(),
          P::tableAccessFailure(), P::saveFailure(), P::deleteFailure(), P::codeRequired(), P::codeTaken()}) {
        // Trimmed because a piece cut next to the code can keep a space at that end.
        EXPECT_TRUE(clases.contains(mensaje.trimmed())) << mensaje.toStdString();
    }
    const QString importar = helpPage("INC_IMP");
    namespace I = MensajesImportacion;
    for (const QString& mensaje :
         {I::ErrorImportar(), I::ErrorPlantilla(), I::PreguntaSalir(), P::saveFailure(),
          MensajesDetalle::ErrorListaClases(), MensajesDetalle::ErrorListaUsuarios(),
          MensajesDetalle::ErrorListaOrigen(), MensajesDetalle::PreguntaCambios()}) {
        EXPECT_TRUE(importar.contains(mensaje)) << mensaje.toStdString();
    }
    EXPECT_TRUE(helpPage("SEL").contains(QStringLiteral("Selección de decisor")));
}

} // namespace
