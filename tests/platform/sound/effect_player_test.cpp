/*
 * Checks when EffectPlayer calls its fallback: for a missing file or one without wave data, but
 * not for a shipped sound. The fixture sets the sound module's path before each test and counts
 * the calls, and the last test asks isWaveFile directly, without a player.
 */
#include <sound/effect_player.h>
#include <sound/sound_module.h>
#include <sound/wave_file.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dovra::sound;

namespace {

QString shippedSound(const char* name) {
    return QDir(QStringLiteral(DOVRA_SOUNDS_DIR)).filePath(QString::fromUtf8(name));
}

class EffectPlayerTest : public testing::Test {
protected:
    void SetUp() override { setModuleFile(QStringLiteral(DOVRA_SOUND_MODULE)); }

    QString fileWith(const QByteArray& bytes) const {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("sonido.wav"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    int fallbacks = 0;
    // The callback counts in fallbacks, which is declared first and so outlives the player.
    EffectPlayer player{[this] { ++fallbacks; }};
};

TEST_F(EffectPlayerTest, AFileThatCannotBePlayedGivesTheFallbackSound) {
    player.play(QDir(folder.path()).filePath(QStringLiteral("falta.wav")));
    player.play(fileWith("no es un sonido"));
    player.play(fileWith(QByteArray()));
    // No event loop runs before this check, so play itself must have called the fallback for the
    // missing, the text and the empty file.
    EXPECT_EQ(fallbacks, 3);
}

// With or without an audio output (build machines have none), a good file never falls back or fails.
TEST_F(EffectPlayerTest, AWaveFileNeverFallsBack) {
    player.play(shippedSound("Clic.wav"));
    player.play(shippedSound("Error.wav"));
    EXPECT_EQ(fallbacks, 0);
}

TEST(WaveFile, RecognisesTheShippedSounds) {
    for (const char* name : {"IniciarSesión.wav", "NuevoMensaje.wav", "NuevaAnotación.wav", "Error.wav",
                             "Clic.wav", "Nulo.wav"}) {
        EXPECT_TRUE(isWaveFile(shippedSound(name))) << name;
    }
}

} // namespace
