#pragma once

#include <messaging/datos_mensajes.h>

#include <foundation/window_base.h>

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dovra {
class RegisterList;
}

namespace dovra::Mensajeria {

class GrabadoraVoz;
class NotaVoz;

// One message, read only: sender, time of sending, each recipient with his read time, text and voice
// note. Opening it marks the message read for the user when he is a recipient. A window of its own at
// each opening, on the message code it is given; a message the user neither sent nor received shows
// nothing.
class DetalleMensaje final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    static DetalleMensaje* Abrir(Session& session, qint32 mensaje);

    QLineEdit* txtEmisor;
    RegisterList* lvwPara;
    QLineEdit* txtFechaLectura;
    QLineEdit* txtFechaEnvio;
    QLabel* labVoz;
    QPushButton* picPlay;
    QPushButton* picStop;
    QPlainTextEdit* txtDescripcion;
    QPushButton* botResponder;
    QPushButton* BotReenviar;
    QPushButton* BotCancelar;

private:
    DetalleMensaje(Session& session, qint32 mensaje);
    bool Cargar();

    Session& session_;
    const qint32 mensaje_;
    DetalleLeido detalle_;
    NotaVoz* nota_;
};

// A date and time of the tables as the workstation shows it; empty for an empty text.
QString FechaHora(const QString& almacenada);

} // namespace dovra::Mensajeria
