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
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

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

    // The takeover in the resources window's load may write the database path, so the settings come
    // after it, and both before the main and login windows that use them.
    Recursos::instancia();
    Parametros::CargarParametrosIni();
    run(startupSteps().showLogin);
    // The main window stays hidden until a login; it loads once the login window is on screen (a login
    // before that loads it itself), and so does what plays the sounds, the first of which comes with it.
    afterFirstPaint([] {
        run(startupSteps().loadMainWindow);
        Sonidos::prepare();
    });
    setDefaultPointer();
    return true;
}

} // namespace dovra
