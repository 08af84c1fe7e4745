/*
 * Records, plays, loads and returns one voice note, kept as a WAV file in the temporary directory.
 * Grabar writes a provisional header and AnadirMuestras appends sound as it arrives; Detener takes
 * the last samples and rewrites the header with the real length. Cargar fills the same file from
 * bytes that pass NotaVozValida, and Bytes reads it back whole. bytesDatos_ counts the sound
 * written so far and so gives the place of the next block.
 */
#include <messaging/nota_voz.h>

#include <sound/voice_device.h>

#include <QDir>
#include <QtEndian>

namespace dovra::Mensajeria {
namespace {

// 12 bytes of RIFF header, 24 of format block and 8 of data header; the samples start right after
// them.
constexpr int kCabeceraWav = 44;

// The desktop's sound card, through the sound module, which loads when a note is first recorded or played.
class DispositivoEscritorio final : public DispositivoAudio {
public:
    QIODevice* abrirEntrada(const QAudioFormat& formato) override { return tarjeta_->openInput(formato); }
    void cerrarEntrada() override { tarjeta_->closeInput(); }
    bool reproducir(const QString& ruta, std::function<void()> terminado) override {
        return tarjeta_->play(ruta, std::move(terminado));
    }
    void detenerReproduccion() override { tarjeta_->stopPlaying(); }

private:
    std::unique_ptr<sound::VoiceDevice> tarjeta_ = sound::desktopVoiceDevice();
};

FabricaDispositivoAudio& fabrica() {
    // Empty until a factory is set, and then NotaVoz uses the desktop's device.
    static FabricaDispositivoAudio actual;
    return actual;
}

// Writes four bytes in little-endian order, as WAV requires; the array must already reach posicion
// + 4.
void EscribirEntero(QByteArray& destino, int posicion, quint32 valor) {
    qToLittleEndian(valor, destino.data() + posicion);
}

} // namespace

// Affects notes created afterwards, since each takes its device in the constructor.
void setFabricaDispositivoAudio(FabricaDispositivoAudio nueva) {
    fabrica() = std::move(nueva);
}

// Comparing with the declared length refuses a note that arrived cut short. The minimum is a whole
// header, so 43 bytes fail whatever they hold.
bool NotaVozValida(const QByteArray& bytes, qint64 longitudDeclarada) {
    return bytes.size() <= kMaximoNotaVoz && bytes.size() == longitudDeclarada &&
           bytes.size() >= kCabeceraWav && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

NotaVoz::NotaVoz(QObject* parent)
    : QObject(parent), fichero_(QDir::tempPath() + QStringLiteral("/dovra-voz-XXXXXX.wav")) {
    dispositivo_ = fabrica() ? fabrica()() : std::make_unique<DispositivoEscritorio>();
    // 16000 samples a second, one channel and two bytes each make 32000 bytes for a second of
    // sound.
    formato_.setSampleRate(16000);
    formato_.setChannelCount(1);
    formato_.setSampleFormat(QAudioFormat::Int16);
    // Unique across processes and workstations, readable by this user alone, removed with the object. Should
    // it not open, every write fails and the note reads back empty: a message goes without it.
    static_cast<void>(fichero_.open());
    limite_.setSingleShot(true);
    limite_.setInterval(kDuracionMaximaGrabacionMs);
    connect(&limite_, &QTimer::timeout, this, &NotaVoz::Detener);
}

// Closes the device directly instead of calling Detener, so no header is written and no signal
// sent while the object is going away.
NotaVoz::~NotaVoz() {
    if (entrada_) {
        dispositivo_->cerrarEntrada();
    }
    dispositivo_->detenerReproduccion();
}

bool NotaVoz::Grabar() {
    // Ends a running recording or playback first. The file is cleared only once the input has
    // opened, so a failure leaves the earlier note in place.
    Detener();
    QIODevice* entrada = dispositivo_->abrirEntrada(formato_);
    if (!entrada) {
        return false;
    }
    entrada_ = entrada;
    bytesDatos_ = 0;
    fichero_.resize(0);
    // Holds the first 44 bytes for the header, whose lengths are not known until Detener.
    EscribirCabecera(0);
    connect(entrada, &QIODevice::readyRead, this, &NotaVoz::AnadirMuestras);
    limite_.start();
    return true;
}

void NotaVoz::AnadirMuestras() {
    if (!entrada_) {
        return;
    }
    const QByteArray muestras = entrada_->readAll();
    // The count grows only after a write, so a block that fails leaves no hole: the next one goes
    // to the same place.
    if (!muestras.isEmpty() && fichero_.seek(kCabeceraWav + bytesDatos_) && fichero_.write(muestras) > 0) {
        bytesDatos_ += static_cast<quint32>(muestras.size());
    }
}

// Stops playback in either case; the rest applies only while recording.
void NotaVoz::Detener() {
    dispositivo_->detenerReproduccion();
    if (!entrada_) {
        return;
    }
    limite_.stop();
    // Takes what the device still holds, which closing the input would lose.
    AnadirMuestras();
    disconnect(entrada_, nullptr, this, nullptr);
    dispositivo_->cerrarEntrada();
    entrada_ = nullptr;
    EscribirCabecera(bytesDatos_);
    tieneNota_ = true;
    emit grabacionTerminada();
}

bool NotaVoz::Reproducir() {
    if (!tieneNota_ || grabando()) {
        return false;
    }
    // The device opens the file by name, so buffered bytes must reach it first.
    fichero_.flush();
    return dispositivo_->reproducir(fichero_.fileName(), [this] { emit reproduccionTerminada(); });
}

bool NotaVoz::Cargar(const QByteArray& bytes) {
    Detener();
    // The bytes are checked against their own size, so here the limit, the minimum and the marks
    // decide. Bytes refused at this point leave the file untouched.
    if (!NotaVozValida(bytes, bytes.size()) || !fichero_.resize(0) || !fichero_.seek(0) ||
        fichero_.write(bytes) != bytes.size() || !fichero_.flush()) {
        return false;
    }
    tieneNota_ = true;
    return true;
}

void NotaVoz::Vaciar() {
    Detener();
    static_cast<void>(fichero_.resize(0)); // a file that cannot shrink is overwritten by the next recording
    // Must follow Detener, which sets the flag when it ends a recording.
    tieneNota_ = false;
}

QByteArray NotaVoz::Bytes() const {
    // A second handle reads from the start without moving the position of fichero_; it sees what
    // has been flushed.
    QFile lectura(fichero_.fileName());
    return lectura.open(QIODevice::ReadOnly) ? lectura.readAll() : QByteArray();
}

// For one second of sound, 32000 bytes, offset 4 gets 32036, the byte rate at 28 is 16000 * 1 * 2
// = 32000, the frame size at 32 is 2, the bits at 34 are 16 and offset 40 gets 32000.
void NotaVoz::EscribirCabecera(quint32 bytesDatos) {
    QByteArray cabecera(kCabeceraWav, '\0');
    const quint16 canales = static_cast<quint16>(formato_.channelCount());
    const quint32 frecuencia = static_cast<quint32>(formato_.sampleRate());
    const quint16 bytesMuestra = static_cast<quint16>(formato_.bytesPerSample());
    cabecera.replace(0, 4, "RIFF");
    // The RIFF length leaves out its own first 8 bytes: 44 - 8 = 36, plus the sound.
    EscribirEntero(cabecera, 4, 36 + bytesDatos);
    cabecera.replace(8, 8, "WAVEfmt ");
    EscribirEntero(cabecera, 16, 16);
    qToLittleEndian<quint16>(1, cabecera.data() + 20); // PCM
    qToLittleEndian<quint16>(canales, cabecera.data() + 22);
    EscribirEntero(cabecera, 24, frecuencia);
    EscribirEntero(cabecera, 28, frecuencia * canales * bytesMuestra);
    qToLittleEndian<quint16>(static_cast<quint16>(canales * bytesMuestra), cabecera.data() + 32);
    qToLittleEndian<quint16>(static_cast<quint16>(8 * bytesMuestra), cabecera.data() + 34);
    cabecera.replace(36, 4, "data");
    EscribirEntero(cabecera, 40, bytesDatos);
    if (fichero_.seek(0)) {
        static_cast<void>(fichero_.write(cabecera)); // a failed write shows when the note is read back
    }
    static_cast<void>(
        fichero_.flush()); // as the write: a note that did not reach the file reads back invalid
}

} // namespace dovra::Mensajeria
