#include "dovra/build_config.h"
#include "foundation/parametros.h"
#include "foundation/program.h"
#include "foundation/recursos.h"
#include "foundation/startup.h"
#include "reports/funcionalidades.h"
#include "reports/plantillas_registro.h"
#include "shell/sesion_principal.h"

#include <QApplication>
#include <QFile>

namespace {

// Until the connection assistant exists, a database that is neither configured nor present starts as
// a copy of the empty template beside the program.
void provideDefaultDatabase() {
    namespace Parametros = dovra::Parametros;
    if (!Parametros::booRutaConfigurada && !QFile::exists(Parametros::strRutaBD)) {
        QFile::copy(dovra::program::file(QString::fromLatin1(dovra::build::kEmptyTemplateName)),
                    Parametros::strRutaBD);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(dovra::program::name());
    QApplication::setWindowIcon(dovra::programIcon());
    // The main window may stand hidden while the session goes on: the program ends when the login
    // window has gone, not when the last visible window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    dovra::instalarPrincipal([] { QCoreApplication::quit(); });
    dovra::reports::registrarFuncionalidades();
    dovra::reports::registrarPlantillas();
    dovra::startupSteps().showLogin = [] {
        provideDefaultDatabase();
        dovra::mostrarLogin(false);
    };
    if (!dovra::Arrancar()) {
        return 0;
    }
    return QApplication::exec();
}
