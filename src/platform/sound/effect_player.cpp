/*
 * Checks each file before touching the sound module, so that a file refused by isWaveFile gets the
 * fallback without loading the library.
 */
#include <sound/effect_player.h>

#include <sound/sound_module.h>
#include <sound/wave_file.h>

namespace dovra::sound {

EffectPlayer::EffectPlayer(std::function<void()> fallback) : fallback_(std::move(fallback)) {}

EffectPlayer::~EffectPlayer() = default;

void EffectPlayer::play(const QString& path) {
    if (!isWaveFile(path)) {
        fallback_();
        return;
    }
    if (!loaded_) {
        const ModuleInterface* loadedModule = module();
        if (!loadedModule) {
            fallback_();
            return;
        }
        // The fallback is copied, not moved, because play() still calls it for files refused
        // later.
        loaded_ = loadedModule->makeEffectPlayer(fallback_);
    }
    loaded_->play(path);
}

} // namespace dovra::sound
