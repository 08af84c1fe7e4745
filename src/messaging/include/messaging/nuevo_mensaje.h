#pragma once

#include <messaging/datos_mensajes.h>

#include <foundation/window_base.h>

#include <QByteArray>
#include <QWidget>
#include <memory>

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace dovra {
class RegisterList;
struct Session;
namespace Conexion {
class PooledConnection;
}
} // namespace dovra

namespace dovra::Mensajeria {

class GrabadoraVoz;
class NotaVoz;

// The compose window: a text, a voice note or both to one or more users. Each opening is a window of its
// own, shown modeless; it takes a pooled connection at its first send and keeps it until it closes.
class NuevoMensaje final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    // A new, empty window, shown.
    static NuevoMensaje* Abrir(Session& session);
    // A new window filled for a reply or a forward, shown; what it is filled with is no change of the
    // user's, so closing it untouched asks nothing. A note that is not a playable wave file is left out.
    static NuevoMensaje* Abrir(Session& session, const QList<Persona>& para, const QString& texto,
                               const QByteArray& voz = {});
    ~NuevoMensaje() override;

    // 0 when sent (the window then closes), -1 when not; every failure is told first.
    int EnviarMensaje();
    // The recipients' codes in list order.
    QStringList destinatarios() const;
    bool booMensajeVoz = false;

    RegisterList* lvwPara;
    QPlainTextEdit* txtDescripcion;
    QPushButton* botEnviar;
    QPushButton* botPredefinido;
    QPushButton* botCancelar;
    GrabadoraVoz* fmeGrabadora;
    QMenu* mnuEdicion;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The closing question: true when the window may close (nothing typed, sent already, "Sí" sent it, or
    // "No").
    bool maySendOrDrop();
    explicit NuevoMensaje(Session& session);
    void AnadirDestinatario(const Persona& persona);
    void SeleccionarDestinatarios();
    void SeleccionarPredefinido();
    void QuitarElemento();
    int ValidarMensaje() const;

    Session& session_;
    NotaVoz* nota_;
    std::unique_ptr<Conexion::PooledConnection> conexion_;
    bool modificado_ = false;
    bool booModoInteractivo = true;
    bool enviado_ = false;
};

} // namespace dovra::Mensajeria
