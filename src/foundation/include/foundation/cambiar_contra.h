#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dovra {

struct Session;

// "Cambiar contraseña": an active application user replaces his password before logging in, giving
// his code, the current password and the new one twice.
class CambiarContra final : public QDialog {
    Q_OBJECT
public:
    explicit CambiarContra(Session& session, QWidget* parent = nullptr);

    QLabel* imgFondoTitulo;
    QLabel* imgTitulo;
    QLabel* labTitulo;
    QLineEdit* txtUsuario;
    QLineEdit* txtContra;
    QLineEdit* txtNueva;
    QLineEdit* txtRepetir;
    QPushButton* BotAceptar;
    QPushButton* BotCancelar;
    QLabel* imgAyuda;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aceptar();

    Session& session_;
};

} // namespace dovra
