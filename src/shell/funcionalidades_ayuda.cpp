/*
 * Plugs the help commands, the settings dialog and the notification area icon into the rest of the
 * program. registrarAyuda only stores callbacks; they run later, when a code is launched or the
 * main window calls one of its extensions. The icon's callbacks share one pointer.
 */
#include <shell/funcionalidades_ayuda.h>

#include <dovra/build_config.h>

#include <foundation/ayudas.h>
#include <foundation/funcionalidades.h>
#include <foundation/general.h>
#include <foundation/login.h>
#include <foundation/parametros.h>
#include <shell/acerca_de.h>
#include <shell/ayuda.h>
#include <shell/config_barras.h>
#include <shell/configurar_aplicacion.h>
#include <shell/icono_tareas.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>

#include <QPointer>

namespace dovra {
namespace {

// Clears itself when the icon is destroyed along with the main window that owns it, so a later
// load creates a new one.
QPointer<IconoTareas> iconoTareas;

} // namespace

// An address in the settings file wins over the one built into the program.
QString direccionWeb() {
    const QString configurada = Parametros::readSetting(QStringLiteral("CONFIG"), QStringLiteral("WEB"));
    return configurada.isEmpty() ? QString::fromUtf8(build::kMakerWebAddress) : configurada;
}

void registrarAyuda() {
    // Every viewer reads the catalogue through the session's main connection, and goes with it.
    Ayudas::setFabricaVisor([]() -> Ayudas::VisorAyuda* {
        Login* login = Login::cargado();
        if (!login) {
            return nullptr;
        }
        auto* visor = new Ayuda(login->session().cnnConexion);
        // With the viewer as receiver, the connection disappears if the viewer is destroyed before
        // the login.
        QObject::connect(login, &QObject::destroyed, visor, &QObject::deleteLater);
        return visor;
    });
    registrarFuncionalidad(QStringLiteral("AYU_TEM"), [](Session&) { Ayudas::AbrirTemasAyuda(); });
    registrarFuncionalidad(QStringLiteral("AYU_BUS"), [](Session&) { Ayudas::AbrirBusquedaAyuda(); });
    registrarFuncionalidad(QStringLiteral("AYU_WEB"), [](Session&) { General::AbrirWeb(direccionWeb()); });
    registrarFuncionalidad(QStringLiteral("AYU_ACE"), [](Session& session) { AcercaDe::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("CON_APL"), [](Session&) { ConfigurarAplicacion::Mostrar(); });

    ExtensionesPrincipal& extensiones = extensionesPrincipal();
    extensiones.cargarIconoTareas = [](Principal& principal) {
        if (!iconoTareas) {
            iconoTareas = new IconoTareas(principal);
        }
    };
    // The icon may be the one that asked to leave: it goes once its menu has returned.
    extensiones.descargarIconoTareas = [] {
        if (iconoTareas) {
            // deleteLater waits for the event loop, so the icon is hidden at once; clearing the
            // pointer lets a new icon be loaded before the old one is gone.
            iconoTareas->icono->hide();
            iconoTareas->deleteLater();
            iconoTareas = nullptr;
        }
    };
    extensiones.iconoTareasVisible = [] { return iconoTareas && iconoTareas->Visible(); };
    extensiones.configurarBarras = [](Principal& principal) {
        if (Session* session = principal.session()) {
            ConfigBarras::Mostrar(*session, principal.intBarra, &principal);
        }
    };
}

} // namespace dovra
