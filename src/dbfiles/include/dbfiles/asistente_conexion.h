#pragma once

#include <foundation/window_base.h>

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dovra {

// "Asistente de conexión a la base de datos": a four-step assistant that decides which database file this
// installation uses. It creates a new one from the empty template or the sample database beside the program,
// or points the installation at a database that another installation created, writes the path into the
// settings once the database has opened, and can take the program back to the login window at once. Always
// shown modally.
class AsistenteConexion final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    explicit AsistenteConexion(QWidget* owner = nullptr);

    // Starts with "Conectar a una base de datos existente" chosen and path in the path box, for a database
    // that already stands where the settings would look for one: creating a new one there would replace it.
    void proponerExistente(const QString& path);

    // The last step has been reached: the database is there and the settings name it.
    bool booCompleta = false;
    // The step shown, 0 to 3.
    int intPaso = 0;

    std::array<QLabel*, 4> PicPanel;
    QRadioButton* OptNueva;
    QRadioButton* OptExistente;
    QLineEdit* TxtRutaBD;
    QLabel* ImgRutaBD;
    QLabel* LabNueva;
    QLabel* LabExistente;
    QCheckBox* chkPrueba;
    QCheckBox* chkReiniciar;
    QPushButton* BotAnterior;
    QPushButton* BotSiguiente;
    QPushButton* botProbar;
    QPushButton* BotCancelar;
    QPushButton* BotAceptar;
    QLabel* imgFondoLateral;

protected:
    bool helpAvailable() const override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    QLabel* addPanel(int step, const QString& title);
    void showStep(int step);
    void siguiente();
    void anterior();
    void aceptar();
    void examinar();
    void probar();
    bool crearBaseDatos();
    bool conectarExistente();
};

} // namespace dovra
