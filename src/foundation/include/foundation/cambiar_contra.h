#pragma once

#include <foundation/window_base.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dovra {

struct Session;

// "Cambiar contraseña": an active application user replaces his password before logging in, giving
// his code, the current password and the new one twice.
class CambiarContra final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    explicit CambiarContra(Session& session, QWidget* parent = nullptr);

    QLineEdit* txtUsuario;
    QLineEdit* txtContra;
    QLineEdit* txtNueva;
    QLineEdit* txtRepetir;
    QPushButton* BotAceptar;
    QPushButton* BotCancelar;

private:
    void aceptar();

    Session& session_;
};

} // namespace dovra
