#pragma once

#include <foundation/window_base.h>

#include <QDialog>

class QLabel;
class QPushButton;

namespace dovra {

struct Session;

// "Acerca de ...": the program's picture with the product name, the version and compatibility letter of
// the database and the program's own version written over it.
class AcercaDe final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    explicit AcercaDe(Session& session);

    // Shows the box modally and returns when it has closed; while one is open, brings that one forward.
    static void Mostrar(Session& session);

    QLabel* imgPresentacion;
    QLabel* labNombre;
    QLabel* labVersionBD;
    QLabel* labLetra;
    QLabel* labVersion;
    QPushButton* botAceptar;
    QWidget* picFoco;

private:
    void CargarParametros(Session& session);
};

} // namespace dovra
