/*
 * Plays one save of an employee card per table row and checks whether the administrator rules let
 * it through. A row may first change the sample company by SQL; then someone logs in, a card
 * opens, one change is made through its widgets and BotGrabar is pressed. The messages shown and
 * the controller's modified flag are compared with the row: a refused save must leave the card
 * modified, an accepted one must not.
 */
#include "ficha_fixture.h"

#include <access/mensajes_usuarios.h>
#include <foundation/optional_date_edit.h>

#include <QCheckBox>
#include <functional>

using namespace dovra;
using namespace dovra::test;

namespace {

// One save of a card under the administrator rules: who is logged in, whose card, what he changes, and
// the message the save shows (none when it is saved).
struct CasoRegla {
    // Doubles as the GoogleTest name of the case, so it must be unique and hold only letters,
    // digits and underscores.
    const char* nombre;
    const char* conectado;
    const char* empleado; // empty: a new employee
    std::function<void(QWidget& ficha)> cambiar;
    QString mensaje;
    // Run on the sample company before the card opens.
    const char* antes = "";
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures, instead of
// the bytes of the struct.
void PrintTo(const CasoRegla& caso, std::ostream* out) {
    *out << caso.nombre;
}

// A click toggles, so this takes the user away only from an employee whose box starts ticked.
void quitarUsuario(QWidget& ficha) {
    control<QCheckBox>(&ficha, QStringLiteral("chkUsuario"))->click();
}

void hacerAdministrador(QWidget& ficha) {
    auto* usuario = control<QCheckBox>(&ficha, QStringLiteral("chkUsuario"));
    // Clicking a box that is already ticked would take the user away, hence the check.
    if (!usuario->isChecked()) {
        usuario->click();
    }
    elegirPerfil(ficha, QStringLiteral("Administrador"));
}

class ReglasDeLaFicha : public FichaTest, public testing::WithParamInterface<CasoRegla> {};

TEST_P(ReglasDeLaFicha, DecidenLaGrabacion) {
    const CasoRegla& caso = GetParam();
    if (*caso.antes != '\0') {
        run(QString::fromUtf8(caso.antes));
    }
    // The quality responsible may change employees here, so that only the rules stop him.
    concederUsuarios(2);
    session.strUsuario = QString::fromLatin1(caso.conectado);
    FichaEmpleado* ficha = abrir(QString::fromLatin1(caso.empleado));
    if (*caso.empleado == '\0') {
        escribir(ficha, "txtCodigo", QStringLiteral("nuevo"));
        escribir(ficha, "txtNombre", QStringLiteral("Empleado Nuevo"));
    }
    caso.cambiar(*ficha);
    // The answer is lined up before the press, because a message would come up during it. Cases
    // that save leave it unused.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(ficha, "BotGrabar");
    // The whole list is compared, so a second message after the expected one also fails the case.
    EXPECT_EQ(mensajes(), caso.mensaje.isEmpty() ? QStringList() : QStringList{caso.mensaje});
    EXPECT_EQ(ficha->controlador().booModificado(), !caso.mensaje.isEmpty());
}

const QString kNinguno;

// Each message has a close neighbour that is saved. Giving rmartin profile 1 still ends in
// SinAdministrador(), while giving it to jlopez lets the user of admin be removed.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReglasDeLaFicha,
    testing::Values(
        CasoRegla{"propioUsuario", "admin", "admin", quitarUsuario, MensajesUsuarios::CambioPropio()},
        CasoRegla{"propiaBaja", "mgarcia", "mgarcia",
                  [](QWidget& f) {
                      control<OptionalDateEdit>(&f, QStringLiteral("dtpBaja"))->setDate(QDate(2026, 1, 1));
                  },
                  MensajesUsuarios::CambioPropio()},
        CasoRegla{"propioPerfil", "mgarcia", "mgarcia",
                  [](QWidget& f) { elegirPerfil(f, QStringLiteral("Empleado")); },
                  MensajesUsuarios::CambioPropio()},
        CasoRegla{"propioNombre", "mgarcia", "mgarcia",
                  [](QWidget& f) { escribir(&f, "txtNombre", QStringLiteral("María García")); }, kNinguno},
        CasoRegla{"administradorHaceAdministrador", "admin", "jlopez", hacerAdministrador, kNinguno},
        CasoRegla{"otroHaceAdministrador", "mgarcia", "jlopez", hacerAdministrador,
                  MensajesUsuarios::SoloAdministrador()},
        // The position "Director general" proposes the administrator profile.
        CasoRegla{"otroDejaQueElCargoLoProponga", "mgarcia", "",
                  [](QWidget& f) {
                      // No profile is picked by hand, so the refusal has to come from the one the
                      // position brings.
                      control<QCheckBox>(&f, QStringLiteral("chkUsuario"))->click();
                      elegir(&f, "cmbCargo", QStringLiteral("Director general"));
                  },
                  MensajesUsuarios::SoloAdministrador()},
        CasoRegla{"otroCambiaLaContrasenaDelAdministrador", "mgarcia", "admin",
                  [](QWidget& f) { teclear(&f, "txtContra", QStringLiteral("otra")); },
                  MensajesUsuarios::SoloAdministrador()},
        CasoRegla{"otroQuitaAlUnicoAdministrador", "mgarcia", "admin", quitarUsuario,
                  MensajesUsuarios::SinAdministrador()},
        CasoRegla{"unAdministradorDeBajaNoCuenta", "mgarcia", "admin", quitarUsuario,
                  MensajesUsuarios::SinAdministrador(),
                  "UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'rmartin'"},
        CasoRegla{"conOtroAdministradorActivo", "mgarcia", "admin", quitarUsuario, kNinguno,
                  "UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'jlopez'"},
        CasoRegla{"unNuevoSinUsuarioConPerfilAdministrador", "admin", "",
                  [](QWidget& f) { elegir(&f, "cmbCargo", QStringLiteral("Director general")); }, kNinguno}),
    [](const testing::TestParamInfo<CasoRegla>& info) { return std::string(info.param.nombre); });

} // namespace
