#pragma once

#include <QTimer>
#include <QWidget>

class QPushButton;

namespace dovra::Mensajeria {

class NotaVoz;

// The recorder's three picture buttons over a voice note: record (which blinks while recording), stop
// and play. The compose window and the agenda's annotation editor place one each.
class GrabadoraVoz final : public QWidget {
    Q_OBJECT
public:
    // sinEntrada: what the user is told when there is no device to record with.
    GrabadoraVoz(QWidget* parent, NotaVoz& nota, QString sinEntrada = kSinEntradaMensaje);

    static inline const QString kSinEntradaMensaje =
        QStringLiteral("Error de grabación. No se ha encontrado ningún dispositivo de audio para grabar el "
                       "mensaje de voz. El texto del mensaje puede enviarse igualmente.");

    // Without write access: no record button; stop and play move up to the left.
    void SoloReproduccion();

    QPushButton* picRecord;
    QPushButton* picStop;
    QPushButton* picPlay;

signals:
    // A recording began: the window has changes and a note to store.
    void grabacionIniciada();

private:
    void Grabar();
    void Detener();
    void Reproducir();
    void Parpadear();

    NotaVoz& nota_;
    const QString sinEntrada_;
    QTimer Timer1; // the record button's blink
    bool encendido_ = false;
};

} // namespace dovra::Mensajeria
