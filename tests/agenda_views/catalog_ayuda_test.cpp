/*
 * Checks the agenda catalogues' help from two sides: the page key requested when F1 is pressed,
 * and the wording of the pages themselves. The first test launches real windows through the
 * fixture and must close them again, since the fixture's TearDown reports a window still visible
 * as a failure. The second opens no window and only searches the text helpPage returns.
 */
#include "catalog_fixture.h"

#include <agenda_views/anotaciones_predefinidas.h>
#include <agenda_views/busqueda_anotaciones.h>
#include <agenda_views/categorias.h>
#include <agenda_views/estados.h>
#include <agenda_views/iconos_sel.h>

#include <support/ayuda_registrada.h>
#include <support/help_pages.h>

namespace dovra::test {
namespace {

using CatalogoAyuda = CatalogTest;

// F1 in each window opens its page; the icon picker opens the categories' page.
TEST_F(CatalogoAyuda, F1OpensEachWindowsPage) {
    // Set up before the first key press, so that claves gathers the requested keys in the order of
    // the presses.
    AyudaRegistrada ayuda;
    for (const char* codigo : {"AGE_CAT", "AGE_EST", "AGE_PRE", "AGE_BUS"}) {
        lanzar(codigo);
    }
    const QList<QWidget*> ventanas{Categorias::cargado(), TiposEstado::cargado(),
                                   AnotacionesPredefinidas::cargado(), BuscarAnotaciones::cargado()};
    for (QWidget* ventana : ventanas) {
        ASSERT_NE(ventana, nullptr);
        QTest::keyClick(ventana, Qt::Key_F1);
    }
    IconosSel selector(nullptr);
    QTest::keyClick(&selector, Qt::Key_F1);
    // AGE_CAT comes twice: first from the categories window, last from the icon picker, which has
    // no key of its own.
    EXPECT_EQ(ayuda.claves, (QStringList{"AGE_CAT", "AGE_EST", "AGE_PRE", "AGE_BUS", "AGE_CAT"}));
    for (QWidget* ventana : ventanas) {
        EXPECT_TRUE(cerrar(ventana));
    }
}

// Each page quotes the messages its windows show.
TEST_F(CatalogoAyuda, ThePagesQuoteTheMessages) {
    const struct {
        const char* pagina;
        QStringList mensajes;
    } casos[] = {
        {"AGE_CAT",
         {"Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?",
          "No es posible actualizar este registro porque ha sido borrado por otro usuario.",
          "Error de base de datos. Se ha producido un error al modificar el valor."}},
        {"AGE_EST", {"Error indefinido. Se ha producido un error al intentar borrar el registro."}},
        {"AGE_PRE",
         {"Se han detectado modificaciones, ¿desea aceptar los cambios?",
          "Error de base de datos. Se ha producido un error al crear o modificar el registro de base de "
          "datos. "
          "Compruebe la conexión con la base de datos."}},
        {"AGE_BUS",
         {"Error de bloqueo. La anotación seleccionada ha sido borrada por otro usuario.",
          "Error de impresión. Se ha producido un error al realizar la impresión del informe."}},
    };
    for (const auto& caso : casos) {
        // simplified() turns each run of blanks and line breaks into one blank, so a message
        // wrapped over two lines of the page still matches.
        const QString texto = helpPage(caso.pagina).simplified();
        for (const QString& mensaje : caso.mensajes) {
            EXPECT_TRUE(texto.contains(mensaje)) << caso.pagina << ": " << mensaje.toStdString();
        }
    }
}

} // namespace
} // namespace dovra::test
