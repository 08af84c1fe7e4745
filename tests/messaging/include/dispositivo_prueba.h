#pragma once

#include <messaging/nota_voz.h>

#include <QBuffer>
#include <QStringList>
#include <memory>

namespace dovra::test {

// The sound card of a machine without one, or a stand-in that hands out a second of a tone as its
// input and plays by recording the file asked for; terminar() ends the playing.
struct EstadoAudio {
    bool entrada = true;
    bool salida = true;
    QStringList reproducidos;
    std::function<void()> terminar;
};

class DispositivoPrueba final : public Mensajeria::DispositivoAudio {
public:
    explicit DispositivoPrueba(EstadoAudio& estado) : estado_(estado) {}
    QIODevice* abrirEntrada(const QAudioFormat& formato) override {
        if (!estado_.entrada) {
            return nullptr;
        }
        QByteArray muestras(formato.bytesForDuration(1000000), '\0');
        for (qsizetype i = 0; i + 1 < muestras.size(); i += 2) {
            muestras[i + 1] = static_cast<char>((i / 40) % 2 ? 0x20 : -0x20);
        }
        buffer_ = std::make_unique<QBuffer>();
        buffer_->setData(muestras);
        buffer_->open(QIODevice::ReadOnly);
        return buffer_.get();
    }
    void cerrarEntrada() override { buffer_.reset(); }
    bool reproducir(const QString& ruta, std::function<void()> terminado) override {
        if (!estado_.salida) {
            return false;
        }
        estado_.reproducidos << ruta;
        estado_.terminar = std::move(terminado);
        return true;
    }
    void detenerReproduccion() override {}

private:
    EstadoAudio& estado_;
    std::unique_ptr<QBuffer> buffer_;
};

// Puts the stand-in in place for as long as it lives.
class AudioDePrueba {
public:
    AudioDePrueba() {
        Mensajeria::setFabricaDispositivoAudio(
            [this] { return std::make_unique<DispositivoPrueba>(estado); });
    }
    ~AudioDePrueba() { Mensajeria::setFabricaDispositivoAudio({}); }
    EstadoAudio estado;
};

} // namespace dovra::test
