#include <dbfiles/ficheros_base_datos.h>

#include <db/presence.h>
#include <db/room_probe.h>
#include <dbfiles/asistente_conexion.h>
#include <dbfiles/conversion.h>
#include <dbfiles/copias_seguridad.h>
#include <dbfiles/earlier_installation.h>
#include <dbfiles/informacion_jet.h>
#include <dbfiles/new_database.h>
#include <dbfiles/reinitialisation.h>
#include <dbfiles/replacement_leftovers.h>
#include <foundation/ficheros.h>
#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/parametros.h>
#include <foundation/prompts.h>
#include <foundation/startup.h>
#include <foundation/window_base.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>

namespace dovra {

namespace {

// Whether a window is open besides those that are always loaded during a session (the main window and the
// hidden resources and login windows).
bool otherWindowsOpen() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && type != Qt::Popup && type != Qt::ToolTip && window != mainWindow()) {
            return true;
        }
    }
    return false;
}

void abrirAsistente() {
    if (otherWindowsOpen()) {
        Ficheros::MostrarErrorGeneral(
            false, QStringLiteral(
                       "Por favor, cierre todos los formularios antes de iniciar el asistente de conexión."));
        return;
    }
    AsistenteConexion assistant;
    showModal(assistant);
}

// From the login window the assistant always restarts the login, which is the only way on. With no database
// named in the settings, a file where a new database would be made is proposed rather than replaced.
void abrirAsistenteDesdeLogin() {
    AsistenteConexion assistant(Login::cargado());
    assistant.chkReiniciar->setEnabled(false);
    const QString proposal = rutaNuevaBaseDatos(QString()).file;
    if (!Parametros::booRutaConfigurada && QFileInfo::exists(proposal)) {
        assistant.proponerExistente(proposal);
    }
    showModal(assistant);
}

void mostrarInformacionJet() {
    InformacionJet notice(Login::cargado());
    showModal(notice);
}

void abrirCopiasSeguridad() {
    showSingle<CopiasSeguridad>([] { return new CopiasSeguridad; });
}

} // namespace

void registrarFicherosBaseDatos() {
    presence::announceConnections();
    loginHandOver().convertDatabase = &ConvertirBaseDatos;
    loginHandOver().openConnectionAssistant = &abrirAsistenteDesdeLogin;
    loginHandOver().showEngineNotice = &mostrarInformacionJet;
    // What runs cut short left beside the database: a replacement's folders, a probe for room's file.
    loginHandOver().databaseOpened = [](const QString& database) {
        removeReplacementLeftovers(database);
        db::removeProbeLeftovers(database);
    };
    startupSteps().takeOverEarlierInstallation = &RestaurarConfiguracionAnterior;
    registrarFuncionalidad(QStringLiteral("CON_ASI"), [](Session&) { abrirAsistente(); });
    registrarFuncionalidad(QStringLiteral("CON_COP"), [](Session&) { abrirCopiasSeguridad(); });
    registrarFuncionalidad(QStringLiteral("CON_INI"), [](Session&) { IniciarBD(); });
    registrarFuncionalidad(QStringLiteral("CON_PRU"), [](Session&) { CargarPrueba(); });
}

} // namespace dovra
