#pragma once

#include <foundation/error_info.h>
#include <foundation/window_base.h>

#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace dovra {

// "Configurar aplicación": what belongs to this workstation rather than to the database. Whether the
// program starts with the user's desktop session, how long the login waits before it enters with a
// remembered user, and which event sounds play. Nothing is kept until Aceptar; then the wait and the
// sounds go to the settings file and take effect at once, and the start entry is written or removed.
class ConfigurarAplicacion final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    ConfigurarAplicacion();

    // Shows the window modally and returns when it has closed; while one is open, brings that one forward.
    static void Mostrar();

    QTabBar* tbsConfig;
    std::array<QFrame*, 2> fmeConfig{};
    QCheckBox* chkWindows;
    QRadioButton* optNoEsperar;
    QRadioButton* optEsperar;
    QLineEdit* txtSegundos;
    QRadioButton* optIndefinido;
    QCheckBox* chkIniciar;
    QCheckBox* chkMensaje;
    QCheckBox* chkAgenda;
    QCheckBox* chkError;
    QCheckBox* chkMenu;
    QPushButton* botAceptar;
    QPushButton* botCancelar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConstruirInicio();
    void ConstruirSonidos();
    void ConstruirBotones();
    void CargarConfiguracion();
    // Whether the seconds in txtSegundos can be stored: a refused number keeps the window open with every
    // choice as the user left it.
    bool EsperaValida() const;
    // The failure of the first value that could not be stored; what came before it stays applied. The
    // seconds have been checked (EsperaValida).
    ErrorInfo AplicarConfiguracion();
    void Aceptar();
};

} // namespace dovra
