/*
 * Ties the supplier windows to their help pages from both ends. One test opens the windows,
 * presses F1 in each and checks the page key asked for. The other loads the pages themselves and
 * looks in them for the texts the message functions return, so a message reworded in the program
 * but not in its page fails here.
 */
#include "proveedores_fixture.h"

#include <foundation/database_texts.h>
#include <suppliers/mensajes_proveedores.h>
#include <suppliers/proveedores.h>
#include <suppliers/proveedores_aceptados.h>
#include <suppliers/proveedores_sel.h>
#include <suppliers/tipos_evaluacion.h>
#include <support/ayuda_registrada.h>
#include <support/help_pages.h>

#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

using AyudaProveedores = ProveedoresTest;

TEST_F(AyudaProveedores, F1OpensEachWindowsPage) {
    lanzar("FIC_PRO");
    lanzar("FIC_TIE");
    lanzar("RCA_RPA");
    ProveedoresSel selector(session, nullptr);
    selector.show();
    const std::pair<QWidget*, const char*> ventanas[] = {{Proveedores::cargado(), "FIC_PRO"},
                                                         {TiposEvaluacion::cargado(), "FIC_TIE"},
                                                         {ProveedoresAceptados::cargado(), "RCA_RPA"},
                                                         {&selector, "SEL"}};
    for (const auto& [ventana, clave] : ventanas) {
        // A new recorder for each window, so its list holds the keys of this one press; comparing
        // the whole list also refuses a second request.
        AyudaRegistrada ayuda;
        QTest::keyClick(ventana, Qt::Key_F1);
        EXPECT_EQ(ayuda.claves, QStringList{QString::fromLatin1(clave)});
    }
}

// The pages quote the messages the windows show, word for word.
TEST(PaginasAyudaProveedores, QuoteEveryMessage) {
    namespace M = MensajesProveedores;
    namespace D = DatabaseTexts;
    const QString proveedores = helpPage("FIC_PRO");
    // Messages that carry a supplier's name are built with "X" in its place and cut there, since a
    // page can quote only the fixed part: section(u'X', 0, 0) is what stands before it,
    // section(u'X', 1) what follows. The cut can leave a space at the edge, hence trimmed().
    for (const QString& mensaje :
         {D::tableAccessFailure(), D::saveFailure(), M::PreguntaBorrar(), D::deleteFailure(),
          D::modifyFailure(), M::ErrorLeer(), M::NombreObligatorio(), M::PalabraReservada(),
          D::codeRequired(), M::NombreExiste(), D::codeTaken(), M::ErrorListaTipos(), M::ErrorLeerVCard(),
          M::ErrorImportar(), M::ErrorExportarHoja(),
          M::Referenciado(QStringLiteral("X")).section(u'X', 0, 0),
          M::BorradoPorOtro(QStringLiteral("X")).section(u'X', 1)}) {
        EXPECT_TRUE(proveedores.contains(mensaje.trimmed())) << mensaje.toStdString();
    }
    const QString tipos = helpPage("FIC_TIE");
    for (const QString& mensaje :
         {M::ErrorNuevoTipo(), M::ErrorModificarTipo(), M::TipoBorradoPorOtro(), D::saveFailure(),
          M::TipoReferenciado(QStringLiteral("X")).section(u'X', 1)}) {
        EXPECT_TRUE(tipos.contains(mensaje.trimmed())) << mensaje.toStdString();
    }
    const QString aceptados = helpPage("RCA_RPA");
    for (const QString& mensaje : {M::ErrorTiposAceptados(), D::tableAccessFailure(), M::ErrorImprimir()}) {
        EXPECT_TRUE(aceptados.contains(mensaje)) << mensaje.toStdString();
    }
    EXPECT_TRUE(helpPage("SEL").contains(QStringLiteral("Selección de proveedor")));
}

} // namespace
