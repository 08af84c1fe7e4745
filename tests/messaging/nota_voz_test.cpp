/*
 * Exercises a voice note from recording to playback against a test audio device, then the check
 * that decides which bytes count as a playable wave file. The tests that record declare the device
 * before any note, so it outlives them, and switch its input and output through its shared state.
 * Bytes taken from one note are loaded into another, which is how a stored message would be heard
 * again.
 */
#include <dispositivo_prueba.h>

#include <messaging/nota_voz.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtEndian>
#include <gtest/gtest.h>

namespace dovra::test {
namespace {

using Mensajeria::NotaVoz;

// Reads without a bounds check: posicion + 4 must not pass the end, which the size assertion in
// the recording test guarantees for its calls.
quint32 entero(const QByteArray& bytes, int posicion) {
    return qFromLittleEndian<quint32>(bytes.constData() + posicion);
}

TEST(NotaVozTest, ARecordingIsStoredAsA16BitPcmWaveFile) {
    AudioDePrueba audio;
    NotaVoz nota;
    ASSERT_TRUE(nota.Grabar());
    EXPECT_TRUE(nota.grabando());
    // No event loop runs between Detener and the count, so the signal has to be emitted before
    // Detener returns.
    QSignalSpy terminada(&nota, &NotaVoz::grabacionTerminada);
    nota.Detener();
    EXPECT_EQ(terminada.count(), 1);
    ASSERT_TRUE(nota.tieneNota());

    const QByteArray bytes = nota.Bytes();
    ASSERT_EQ(bytes.size(), 44 + 32000) << "one second of 16 kHz mono 16-bit samples";
    EXPECT_EQ(bytes.left(4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 32044 - 8 = 32036.
    EXPECT_EQ(entero(bytes, 4), quint32(bytes.size() - 8));
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 20), 1) << "PCM";
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 34), 16);
    EXPECT_EQ(entero(bytes, 24), 16000u);
    // The data size is one second of samples: 16000 samples of 2 bytes each.
    EXPECT_EQ(entero(bytes, 40), 32000u);
    EXPECT_TRUE(Mensajeria::NotaVozValida(bytes, bytes.size()));

    // A second recording starts again at the beginning of the file.
    ASSERT_TRUE(nota.Grabar());
    nota.Detener();
    EXPECT_EQ(nota.Bytes(), bytes);
}

TEST(NotaVozTest, StoredBytesReadBackUnchangedIntoAPrivateFileThatGoesWithTheNote) {
    AudioDePrueba audio;
    QByteArray bytes;
    QString ruta;
    {
        NotaVoz grabada;
        ASSERT_TRUE(grabada.Grabar());
        grabada.Detener();
        bytes = grabada.Bytes();
        NotaVoz leida;
        ASSERT_TRUE(leida.Cargar(bytes));
        EXPECT_EQ(leida.Bytes(), bytes);
        ruta = leida.ruta();
        EXPECT_NE(ruta, grabada.ruta());
        EXPECT_TRUE(QFileInfo::exists(ruta));
        EXPECT_EQ(QFile(ruta).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions{});

        ASSERT_TRUE(leida.Reproducir());
        ASSERT_EQ(audio.estado.reproducidos, QStringList{ruta});
        QSignalSpy fin(&leida, &NotaVoz::reproduccionTerminada);
        audio.estado.terminar();
        EXPECT_EQ(fin.count(), 1);
    }
    // Both notes were destroyed at the end of the block; ruta is declared outside it so the path
    // can still be checked.
    EXPECT_FALSE(QFileInfo::exists(ruta));
}

TEST(NotaVozTest, WithoutASoundCardNothingRecordsOrPlays) {
    AudioDePrueba audio;
    audio.estado.entrada = false;
    audio.estado.salida = false;
    NotaVoz nota;
    EXPECT_FALSE(nota.Grabar());
    EXPECT_FALSE(nota.tieneNota());
    EXPECT_FALSE(nota.Reproducir()) << "no note";
    // Only the input comes back, so the note exists and the last refusal can come only from the
    // missing output.
    audio.estado.entrada = true;
    ASSERT_TRUE(nota.Grabar());
    nota.Detener();
    EXPECT_FALSE(nota.Reproducir()) << "no output";
}

TEST(NotaVozTest, OnlyWholeWaveFilesWithinTheCapArePlayed) {
    // The explicit 16 keeps the embedded zeros, where a plain literal would end at "RIFF". With 28
    // more bytes it makes a 44-byte header.
    QByteArray cabecera("RIFF\0\0\0\0WAVEfmt ", 16);
    cabecera.append(QByteArray(28, '\0'));
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        qint64 declarada;
        bool valida;
    };
    // Each rejected case breaks one condition: the short and the oversized ones declare their true
    // length, so only their size can refuse them.
    const Caso casos[] = {
        {"a wave file", cabecera, cabecera.size(), true},
        {"length differs from its row", cabecera, cabecera.size() + 1, false},
        {"not RIFF", QByteArray("RIFX") + cabecera.mid(4), cabecera.size(), false},
        {"not WAVE", cabecera.left(8) + "AVI " + cabecera.mid(12), cabecera.size(), false},
        {"too short", cabecera.left(20), 20, false},
        {"over the cap", cabecera + QByteArray(Mensajeria::kMaximoNotaVoz, '\0'),
         cabecera.size() + Mensajeria::kMaximoNotaVoz, false},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(Mensajeria::NotaVozValida(caso.bytes, caso.declarada), caso.valida) << caso.nombre;
    }
    NotaVoz nota;
    EXPECT_FALSE(nota.Cargar(QByteArray("no es un wav")));
    EXPECT_FALSE(nota.tieneNota());
}

} // namespace
} // namespace dovra::test
