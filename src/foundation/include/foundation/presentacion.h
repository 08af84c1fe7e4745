#pragma once

#include <foundation/window_base.h>

#include <QWidget>

class QLabel;

namespace dovra {

// The splash shown while the program starts, until the login window loads.
class Presentacion final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    QLabel* imgPresentacion;

    // Loads the splash (once) and returns it.
    static Presentacion& cargar();
    // The loaded splash, or nullptr.
    static Presentacion* cargada();
    static void descargar();

private:
    Presentacion();
};

} // namespace dovra
