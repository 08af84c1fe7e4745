// The entry of the sound module, which the program looks up by name once it has loaded the module.
#include "qt_effect_player.h"
#include "qt_voice_device.h"

#include <sound/sound_module.h>

#include <QAudioDevice>
#include <QMediaDevices>

using namespace dovra::sound;

namespace {

std::unique_ptr<Player> makeEffectPlayer(std::function<void()> fallback) {
    return std::make_unique<QtEffectPlayer>(std::move(fallback));
}

std::unique_ptr<VoiceDevice> makeVoiceDevice() {
    return std::make_unique<QtVoiceDevice>();
}

void prepare() {
    static_cast<void>(QMediaDevices::defaultAudioOutput());
}

} // namespace

extern "C" Q_DECL_EXPORT const ModuleInterface* dovra_sound_module() {
    static const ModuleInterface interface { kModuleVersion, &makeEffectPlayer, &makeVoiceDevice, &prepare };
    return &interface;
}
