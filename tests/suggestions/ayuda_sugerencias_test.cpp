/*
 * Checks the suggestion windows and their help from the outside: F1 in a window must ask for its
 * own page, the registered functions must open the right windows, the windows must render to
 * images, and the help pages must contain the messages. The first three tests work on the
 * fixture's session; the last reads help pages alone and needs no session. The windows are
 * top-level and aren't tied to a test's local scope, so the tests that open them also close them
 * at the end.
 */
#include "sugerencias_fixture.h"

#include <suggestions/contestar.h>
#include <suggestions/funcionalidades_sugerencias.h>
#include <suggestions/seguimiento_sugerencias.h>
#include <suggestions/sugerencias.h>

#include <foundation/funcionalidades.h>
#include <support/ayuda_registrada.h>
#include <support/help_pages.h>

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace dovra;

namespace {

using AyudaSugerenciasTest = test::SugerenciasTest;

// F1 opens each window's page.
TEST_F(AyudaSugerenciasTest, F1OpensThePageOfTheWindow) {
    // Has to exist before the first key press: the keys asked for are read back from it, in the
    // order of the two presses.
    test::AyudaRegistrada ayuda;
    Sugerencias* alta = Sugerencias::Abrir(session);
    ASSERT_NE(alta, nullptr);
    QTest::keyClick(alta, Qt::Key_F1);
    SeguimientoSugerencias::Mostrar(session);
    QTest::keyClick(SeguimientoSugerencias::cargado(), Qt::Key_F1);
    EXPECT_EQ(ayuda.claves, (QStringList{"SUG_SUG", "RCA_SUG"}));
    alta->close();
    SeguimientoSugerencias::cargado()->close();
}

// SUG_SUG opens a new entry window each time, RCA_SUG the one follow-up list.
TEST_F(AyudaSugerenciasTest, TheDispatcherOpensTheWindows) {
    suggestions::registrarSugerencias();
    // Counts by object name and skips hidden windows, so one that is closed but not yet deleted
    // doesn't count. The bool adds 0 or 1.
    const auto contar = [](const char* nombre) {
        int abiertas = 0;
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            abiertas += ventana->objectName() == QLatin1String(nombre) && ventana->isVisible();
        }
        return abiertas;
    };
    // Entry windows are measured against this starting count, since several may be open at once.
    // The follow-up list is compared with a plain 1.
    const int altas = contar("Sugerencias");
    // Two rounds tell the behaviours apart: starting from 0 entry windows, they must leave 2 of
    // those but still a single list.
    for (int vez = 0; vez < 2; ++vez) {
        (*funcionalidadRegistrada(QStringLiteral("SUG_SUG")))(session);
        (*funcionalidadRegistrada(QStringLiteral("RCA_SUG")))(session);
    }
    EXPECT_EQ(contar("Sugerencias"), altas + 2);
    EXPECT_EQ(contar("SeguimientoSugerencias"), 1);
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana->isVisible()) {
            ventana->close();
        }
    }
}

// The three windows as a user sees them on the sample company, drawn into build/capturas.
TEST_F(AyudaSugerenciasTest, DrawsTheWindows) {
    SeguimientoSugerencias::Mostrar(session);
    SeguimientoSugerencias* lista = SeguimientoSugerencias::cargado();
    Sugerencias* alta = Sugerencias::Abrir(session);
    Contestar* detalle = Contestar::Abrir(session, 1, nullptr);
    // Stops here if a window failed to open, as the loop below dereferences all three pointers.
    ASSERT_TRUE(lista && alta && detalle);
    const QString carpeta = QStringLiteral(DOVRA_CAPTURES_DIR);
    // QPixmap::save doesn't create folders. mkpath also succeeds when the folder is already there.
    QDir().mkpath(carpeta);
    for (QWidget* ventana :
         {static_cast<QWidget*>(lista), static_cast<QWidget*>(alta), static_cast<QWidget*>(detalle)}) {
        const QPixmap imagen = ventana->grab();
        EXPECT_FALSE(imagen.isNull());
        // The object name becomes the file name, so the three windows need different names or one
        // image would overwrite another.
        EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(ventana->objectName() + QStringLiteral(".png"))));
    }
    detalle->close();
    alta->close();
    lista->close();
}

// The pages quote the windows' own messages, word for word.
TEST(AyudaSugerencias, ThePagesQuoteTheMessages) {
    // Adjacent literals are joined by the compiler, so where a message is split has no effect; the
    // spaces inside the quotes do count.
    const QList<std::pair<const char*, QStringList>> paginas{
        {"SUG_SUG",
         {"La fecha de alta no puede ser mayor que la fecha actual. Por favor, introduzca una fecha válida.",
          "No ha seleccionado el autor de la sugerencia. Por favor, seleccione el autor.",
          "No ha introducido ningún destinatario de la sugerencia. Por favor, introduzca algún destinatario.",
          "No ha introducido la descripción de la sugerencia. Por favor, introduzca la descripción de la "
          "sugerencia.",
          "Error de base de datos. Se ha producido un error al intentar grabar la sugerencia. Compruebe la "
          "conexión "
          "con la base de datos.",
          "Error de base de datos. Se ha producido al construir la lista de usuarios. Compruebe la conexión "
          "con la "
          "base de datos.",
          "Error de impresión. Se ha producido un error al imprimir la sugerencia.",
          "Error indefinido. Se ha producido un error al exportar la sugerencia.",
          "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?"}},
        {"RCA_SUG",
         {"Error de base de datos. Se ha producido un error al intentar grabar en la base de datos. "
          "Compruebe la "
          "conexión con la base datos.",
          "Error de base de datos. Se ha producido un error al asignar los valores al formulario. Compruebe "
          "la "
          "conexión con la base de datos.",
          "Error de impresión. Se ha producido un error al imprimir el informe. Compruebe que la impresora "
          "está "
          "conectada.",
          "Error de exportación. Se ha producido un error al exportar las sugerencias a Excel.",
          "Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro usuario. "
          "Inténtelo más tarde."}},
    };
    for (const auto& [clave, mensajes] : paginas) {
        const QString texto = test::helpPage(clave);
        for (const QString& mensaje : mensajes) {
            // The match is exact, including case, accents and punctuation. The key and message are
            // printed because one loop covers both pages.
            EXPECT_TRUE(texto.contains(mensaje)) << clave << ": " << mensaje.toStdString();
        }
    }
}

} // namespace
