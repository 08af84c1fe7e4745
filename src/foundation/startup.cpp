#include <foundation/startup.h>

#include <foundation/after_paint.h>
#include <foundation/parametros.h>
#include <foundation/pointer.h>
#include <foundation/presentacion.h>
#include <foundation/program.h>
#include <foundation/recursos.h>
#include <foundation/single_instance.h>
#include <foundation/sonidos.h>

#include <QApplication>
#include <QWidget>

namespace dovra {

namespace {

void showProgramWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == program::name()) {
            window->showNormal();
            window->raise();
            window->activateWindow();
            return;
        }
    }
}

void run(const std::function<void()>& step) {
    if (step) {
        step();
    }
}

} // namespace

StartupSteps& startupSteps() {
    static StartupSteps steps;
    return steps;
}

bool Arrancar() {
    setBusyPointer();
    auto* instance = new SingleInstance(SingleInstance::programKey(), qApp);
    if (!instance->claim()) {
        delete instance;
        setDefaultPointer();
        return false;
    }
    QObject::connect(instance, &SingleInstance::activationRequested, instance, [] {
        if (const auto& show = startupSteps().showRunningInstance) {
            show();
        } else {
            showProgramWindow();
        }
    });

    Presentacion& splash = Presentacion::cargar();
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    // The order is required: the takeover in the resources window's load may write the database path, so
    // the settings come after it, and both before the main and login windows that use them. The main window
    // is loaded hidden before the login window, whose load may open the connection assistant: its restart
    // unloads the main window, and with it the login window, before it shows a new login.
    Recursos::instancia();
    Parametros::CargarParametrosIni();
    run(startupSteps().loadMainWindow);
    run(startupSteps().showLogin);
    // What plays the sounds loads once the login window is on screen; the first sound comes with a login.
    afterFirstPaint(&Sonidos::prepare);
    setDefaultPointer();
    return true;
}

} // namespace dovra
