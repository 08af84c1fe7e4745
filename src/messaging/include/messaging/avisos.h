#pragma once

#include <messaging/secuencia_avisos.h>

#include <foundation/window_base.h>

#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace dovra::Mensajeria {

class NotaVoz;

// The small alert that slides up from the bottom right corner of the screen's free area for one new
// message, annotation or pick-up. It stays until the user closes it or uses one of its actions. Each kind
// fills it through its filler: messaging registers "M" and "P", the agenda its own kinds.
class Avisos final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    // Shows a new alert, above the alerts already shown.
    static Avisos* Mostrar(Session& session, const Aviso& aviso);
    ~Avisos() override;
    Avisos(const Avisos&) = delete;
    Avisos& operator=(const Avisos&) = delete;

    // What a kind's filler sets: the picture, title and text; a voice note (a play picture appears only
    // for one that can be played); the detail action, and whether the alert offers a reply to its
    // sender. Without a reply, the detail picture takes the middle.
    void Presentar(const QPixmap& icono, const QString& titulo, const QString& texto);
    void PrepararVoz(const QByteArray& bytes);
    void EstablecerAcciones(std::function<void()> detalle, std::function<void()> respuesta);

    QLabel* picIcono;
    QLabel* labTitulo;
    QPushButton* ImgCancelar;
    QLabel* labDescripcion;
    QPushButton* imgPlay;
    QPushButton* imgDetalle;
    QPushButton* imgResponder;

    // The height the slide reaches, in pixels.
    int alturaFinal() const { return alturaFinal_; }
    // The slide: each tick raises the alert a step, until it stands whole.
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The close, detail and reply pictures light up under the pointer.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Avisos(Session& session, const Aviso& aviso);
    void Deslizar();
    void Colocar(int altura);
    void Desapilar();

    Session& session_;
    const Aviso aviso_;
    NotaVoz* nota_;
    int alturaMostrada_ = 0;
    int alturaFinal_;
    std::function<void()> detalle_;
    std::function<void()> respuesta_;
};

// Fills an alert of one kind from its key: the agenda registers its kinds here.
using RellenoAviso = std::function<void(Avisos& ventana, Session& session, const Aviso& aviso)>;
void registrarTipoAviso(const QString& tipo, RellenoAviso relleno);

} // namespace dovra::Mensajeria
