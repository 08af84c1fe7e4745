// The sound module loads when the first wave file is played, not before, and the first sound still plays.
// A loaded module stays for the process: each case runs in a fresh process of its own (a death test run
// "threadsafe" starts the test program again), whatever ran before it.
#include <sound/effect_player.h>
#include <sound/sound_module.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace dovra::sound;

namespace {

bool multimediaMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

QString shippedSound(const char* name) {
    return QDir(QStringLiteral(DOVRA_SOUNDS_DIR)).filePath(QString::fromUtf8(name));
}

// Runs the case in a fresh process, where its failures are reported as the process's.
#define IN_A_FRESH_PROCESS(body)                                                                             \
    do {                                                                                                     \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                      \
        EXPECT_EXIT(                                                                                         \
            {                                                                                                \
                body();                                                                                      \
                std::exit(testing::Test::HasFailure() ? 1 : 0);                                              \
            },                                                                                               \
            testing::ExitedWithCode(0), "");                                                                 \
    } while (false)

void firstWaveFileLoadsTheModule() {
    setModuleFile(QStringLiteral(DOVRA_SOUND_MODULE));
    EXPECT_FALSE(moduleLoaded());
    EXPECT_FALSE(multimediaMapped()) << "the program's sound layer links Qt Multimedia again";
    int fallbacks = 0;
    EffectPlayer player([&] { ++fallbacks; });
    // What is no wave file falls back without loading anything.
    player.play(shippedSound("falta.wav"));
    EXPECT_EQ(fallbacks, 1);
    EXPECT_FALSE(moduleLoaded());
    player.play(shippedSound("IniciarSesión.wav"));
    EXPECT_TRUE(moduleLoaded());
    EXPECT_TRUE(multimediaMapped());
    EXPECT_EQ(fallbacks, 1);
}

TEST(SoundModule, LoadsAtTheFirstWaveFilePlayedAndThatSoundPlays) {
    IN_A_FRESH_PROCESS(firstWaveFileLoadsTheModule);
}

// An installation without its module still gives a sound: the desktop's default one.
void missingModule() {
    const QTemporaryDir folder;
    setModuleFile(QDir(folder.path()).filePath(QString::fromLatin1(kModuleFileName)));
    int fallbacks = 0;
    EffectPlayer player([&] { ++fallbacks; });
    player.play(shippedSound("Clic.wav"));
    player.play(shippedSound("Error.wav"));
    EXPECT_EQ(fallbacks, 2);
    EXPECT_FALSE(moduleLoaded());
    const std::unique_ptr<VoiceDevice> device = desktopVoiceDevice();
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    EXPECT_EQ(device->openInput(format), nullptr);
    EXPECT_FALSE(device->play(shippedSound("Clic.wav"), [] {}));
}

TEST(SoundModuleMissing, EveryWaveFileGivesTheFallbackSoundAndNoVoiceDevice) {
    IN_A_FRESH_PROCESS(missingModule);
}

} // namespace
