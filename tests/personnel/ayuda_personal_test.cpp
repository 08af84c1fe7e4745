/*
 * Checks the help of the personnel windows from both ends. The first test presses F1 in four open
 * windows and compares the help keys recorded; the second reads the text of the two pages and
 * looks for the messages they must quote. Changing a message quoted here therefore means changing
 * the help page too, and also the literal below where the text is written out.
 */
#include "personal_fixture.h"

#include <access/mensajes_usuarios.h>
#include <support/ayuda_registrada.h>
#include <support/help_pages.h>

#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

using AyudaPersonal = PersonalTest;

// F1 opens the page of each window's functionality.
TEST_F(AyudaPersonal, F1OpensThePageOfTheWindow) {
    // The recorder is created before any key press, so that the requests for help reach it from
    // the first window on.
    AyudaRegistrada ayuda;
    QTest::keyClick(&empleados(), Qt::Key_F1);
    QTest::keyClick(&cargos(), Qt::Key_F1);
    QTest::keyClick(detalle(QStringLiteral("asanz")), Qt::Key_F1);
    QTest::keyClick(hoja(1), Qt::Key_F1);
    // Keys are recorded in the order of the presses. An employee's record shares the page of the
    // employee list, and a position's sheet that of the position list.
    EXPECT_EQ(ayuda.claves, (QStringList{"GRH_EMP", "GRH_CAR", "GRH_EMP", "GRH_CAR"}));
}

// The pages quote the windows' own messages, word for word.
TEST(AyudaPersonalPaginas, ThePagesQuoteTheMessages) {
    // Each entry pairs a help key with the texts its page must contain. Those taken from
    // MensajesUsuarios follow that class; the literals must be kept equal by hand.
    const QList<std::pair<const char*, QStringList>> paginas{
        {"GRH_EMP",
         {MensajesUsuarios::ConfirmarBorrado(), MensajesUsuarios::BorrarseASiMismo(),
          MensajesUsuarios::BorrarUnicoAdministrador(), MensajesUsuarios::BajaASiMismo(),
          MensajesUsuarios::BajaUnicoAdministrador(), MensajesUsuarios::ErrorBorrar(),
          MensajesUsuarios::ErrorModificar(), MensajesUsuarios::SinAdministrador(),
          MensajesUsuarios::SinPermiso(), MensajesUsuarios::NombreObligatorio(),
          MensajesUsuarios::PalabraReservada(), MensajesUsuarios::CodigoObligatorio(),
          MensajesUsuarios::CodigoExistente(), MensajesUsuarios::ErrorGrabar(),
          QStringLiteral(
              "Error de importación. Se ha producido un error al importar los empleados desde Excel."),
          QStringLiteral(
              "Error de bloqueo. El registro accedido ha sido borrado de la base de datos desde otra "
              "conexión."),
          QStringLiteral(
              "Error de formato. Alguno de los títulos fuera del plan de empresa tiene la fecha de inicio "
              "mayor que la fecha de fin. Por favor, introduzca las fechas correctamente."),
          QStringLiteral("Error inesperado. Se ha producido un error al construir la lista de títulos."),
          QStringLiteral(
              "Error de impresión. Se ha producido un error al imprimir el informe. Compruebe que la "
              "impresora está conectada.")}},
        {"GRH_CAR",
         {QStringLiteral(
              "Los cargos seleccionados serán borrados definitivamente de la base de datos. ¿Está seguro "
              "de que desea continuar?"),
          QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista de tareas."),
          QStringLiteral(
              "Error de base de datos. Se ha producido un error al construir la lista de dependencias."),
          QStringLiteral(
              "Error de base de datos. Se ha producido un error al intentar grabar en la base de datos. "
              "Compruebe la conexión con la base datos."),
          QStringLiteral(
              "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?")}},
    };
    for (const auto& [clave, mensajes] : paginas) {
        const QString texto = helpPage(clave);
        for (const QString& mensaje : mensajes) {
            // The match is an exact substring, accents and punctuation included; a failure prints
            // the page's key and the missing message.
            EXPECT_TRUE(texto.contains(mensaje)) << clave << ": " << mensaje.toStdString();
        }
    }
}

} // namespace
