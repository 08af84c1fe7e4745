#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <functional>
#include <memory>

class QIODevice;

namespace dovra::Mensajeria {

// A stored note larger than this is not played.
inline constexpr qint64 kMaximoNotaVoz = 16 * 1024 * 1024;
// A recording stops by itself after this long.
inline constexpr int kDuracionMaximaGrabacionMs = 5 * 60 * 1000;

// Whether the bytes read from MENVOZ can be played: within the cap, a RIFF/WAVE file, and as many bytes
// as the row says it holds.
bool NotaVozValida(const QByteArray& bytes, qint64 longitudDeclarada);

// The sound card behind the voice notes: the desktop's by default; tests put a stand-in in its place.
class DispositivoAudio {
public:
    virtual ~DispositivoAudio() = default;
    // A started source of PCM in the format asked for, owned by the device until cerrarEntrada; null when
    // there is no input device.
    virtual QIODevice* abrirEntrada(const QAudioFormat& formato) = 0;
    virtual void cerrarEntrada() = 0;
    // Starts playing the wave file; terminado runs when it has played to its end. False when there is no
    // output device or the file cannot be played.
    virtual bool reproducir(const QString& ruta, std::function<void()> terminado) = 0;
    virtual void detenerReproduccion() = 0;
};
using FabricaDispositivoAudio = std::function<std::unique_ptr<DispositivoAudio>()>;
// Replaces how the notes reach the sound card (tests); an empty factory restores the desktop's.
void setFabricaDispositivoAudio(FabricaDispositivoAudio fabrica);

// One voice note being worked on: a working wave file private to this process, which the recorder writes
// (16-bit PCM) and the player plays. The file goes with the object. Used by every window with a voice note.
class NotaVoz final : public QObject {
    Q_OBJECT
public:
    explicit NotaVoz(QObject* parent = nullptr);
    ~NotaVoz() override;

    // Starts a new recording from the beginning of the file; false, with nothing changed, without an
    // input device.
    bool Grabar();
    // Ends a recording or playing in progress.
    void Detener();
    // Plays the note; false without an output device or a note.
    bool Reproducir();

    // Puts stored bytes in the working file; false when they are not a note that can be played.
    bool Cargar(const QByteArray& bytes);
    // Drops the note: nothing to play or store until the next recording or load.
    void Vaciar();
    // The working file's bytes, to be stored.
    QByteArray Bytes() const;

    bool tieneNota() const { return tieneNota_; }
    bool grabando() const { return entrada_ != nullptr; }
    QString ruta() const { return fichero_.fileName(); }

signals:
    void grabacionTerminada();
    void reproduccionTerminada();

private:
    void AnadirMuestras();
    void EscribirCabecera(quint32 bytesDatos);

    std::unique_ptr<DispositivoAudio> dispositivo_;
    QTemporaryFile fichero_;
    QPointer<QIODevice> entrada_;
    QAudioFormat formato_;
    quint32 bytesDatos_ = 0;
    QTimer limite_;
    bool tieneNota_ = false;
};

} // namespace dovra::Mensajeria
