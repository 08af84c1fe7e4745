#pragma once

#include <db/status.h>
#include <foundation/window_base.h>
#include <reports/logo_impresion.h>
#include <reports/propietario_informe.h>

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace dovra {
struct Session;
}

namespace dovra::reports {

class Imprimir;

// "Configurar logotipo de impresión": the print logo, the header height and the bottom margin of every
// report. It stores them in the parameter row for every workstation's next start and gives them to the
// running engine at once; its test page prints with the values on the screen before they are stored.
class ConfigurarLogo final : public WindowBase<QWidget>, public PropietarioInforme {
    Q_OBJECT
public:
    static const QString kTitulo;

    ConfigurarLogo(Session& session, Imprimir& imp, QWidget* parent = nullptr);

    // The one window, brought forward when it is open already.
    static ConfigurarLogo& Mostrar(Session& session);

    // The test page, "HOJA DE PRUEBA", with this window's logo, header height and bottom margin in place of
    // the engine's for the run.
    void ImprimirInforme() override;
    void DibujarInforme(Imprimir& imp) override;

    // The picture the logo frame shows.
    const QImage& Logo() const { return logo_.imagen; }

    QLabel* ImgLogo;
    QSlider* sldAltura;
    QSlider* sldInferior;
    QPushButton* BotAceptar;
    QPushButton* BotExaminar;
    QPushButton* BotImprimir;
    QPushButton* botRestab;
    QPushButton* BotCancelar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ConstruirMarcos();
    void ConstruirBotones();
    void MostrarLogo(LogoImpresion logo);
    void Examinar();
    void Aceptar();
    // Writes the logo file and the sliders into the parameter row, and the sliders into the engine.
    db::Status GuardarParametros(const QByteArray& fichero);
    void Restablecer();
    void ImprimirHojaPrueba();

    Session& session_;
    Imprimir& imp_;
    LogoImpresion logo_;
    // The folder of the file the logo shown was read from; empty for the program's own logo.
    QString carpetaLogo_;
};

} // namespace dovra::reports
