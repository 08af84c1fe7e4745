#include "dovra/build_config.h"
#include "foundation/login.h"
#include "foundation/login_handover.h"
#include "foundation/parametros.h"
#include "foundation/program.h"
#include "foundation/recursos.h"
#include "foundation/startup.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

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

// Until the main window exists, a session shows who is logged in; closing it ends the session.
QMainWindow* showSessionWindow(const dovra::Session& session) {
    auto* window = new QMainWindow;
    window->setWindowTitle(dovra::program::name());
    window->setCentralWidget(new QLabel(QStringLiteral("Usuario: ") + session.strUsuario));
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, [] {
        if (dovra::Login* login = dovra::Login::cargado()) {
            login->close();
        }
    });
    window->show();
    return window;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(dovra::program::name());
    QApplication::setWindowIcon(dovra::programIcon());

    QPointer<QMainWindow> sessionWindow;
    dovra::startupSteps().showLogin = [] {
        provideDefaultDatabase();
        dovra::Login::cargar().show();
    };
    dovra::loginHandOver().startSession = [&sessionWindow](dovra::Session& session) {
        sessionWindow = showSessionWindow(session);
    };
    dovra::loginHandOver().unloadMainWindow = [&sessionWindow] { delete sessionWindow; };
    if (!dovra::Arrancar()) {
        return 0;
    }
    return QApplication::exec();
}
