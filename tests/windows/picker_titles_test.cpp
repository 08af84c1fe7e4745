/*
 * Builds each picker window in turn and checks that its title band has a picture. The windows are
 * never shown, so the picture must already be set when the constructor returns.
 */
#include <access/usuarios_sel.h>
#include <access/usuarios_sel_mul.h>
#include <agenda_views/anotaciones_predefinidas_sel.h>
#include <agenda_views/iconos_sel.h>
#include <customers/clientes_sel.h>
#include <incidences/decisores_sel.h>
#include <messaging/mensajes_predefinidos_sel.h>
#include <suppliers/proveedores_sel.h>
#include <support/registry_windows_fixture.h>

#include <QLabel>
#include <functional>
#include <memory>

using namespace dovra;

namespace {

using PickerTitlesTest = test::RegistryWindowsTest;

// Every picker's title band shows its title picture beside its text, as the list windows' bands do.
TEST_F(PickerTitlesTest, EveryPickerShowsItsTitlePicture) {
    // Functions instead of finished windows, so that one picker exists at a time and is destroyed
    // before the next is built. A new picker has to be added here by hand to be covered.
    const std::function<std::unique_ptr<PickerBase>()> pickers[] = {
        [this] { return std::make_unique<ClientesSel>(session, nullptr, true); },
        [this] { return std::make_unique<ProveedoresSel>(session, nullptr); },
        [this] { return std::make_unique<UsuariosSel>(session, nullptr); },
        [this] { return std::make_unique<UsuariosSelMul>(session, nullptr); },
        [this] { return std::make_unique<DecisoresSel>(session, nullptr); },
        [this] { return std::make_unique<Mensajeria::MensajesPredefinidosSel>(session, nullptr); },
        [this] { return std::make_unique<AnotacionesPredefinidasSel>(session, nullptr); },
        [] { return std::make_unique<IconosSel>(nullptr); },
    };
    for (const auto& abrir : pickers) {
        const std::unique_ptr<PickerBase> picker = abrir();
        SCOPED_TRACE(picker->objectName().toStdString());
        // Stops the test before the pointer is used; an empty picture below only marks a failure
        // and lets the remaining pickers be checked.
        ASSERT_NE(picker->imgTitulo, nullptr);
        EXPECT_FALSE(picker->imgTitulo->pixmap().isNull());
    }
}

} // namespace
