#pragma once

#include <sound/player.h>

#include <functional>
#include <memory>

namespace dovra::sound {

// Plays wave files one at a time through the sound module (sound_module.h), which it loads when the first
// wave file is played. A file that cannot be played (missing, unreadable, not a wave file, failing to
// decode) makes the fallback sound instead, and so does every wave file when the module cannot be loaded.
// On a machine without an audio output nothing plays and nothing fails.
class EffectPlayer final : public Player {
public:
    explicit EffectPlayer(std::function<void()> fallback);
    ~EffectPlayer() override;
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    void play(const QString& path) override;

private:
    std::function<void()> fallback_;
    std::unique_ptr<Player> loaded_; // the module's player, made at the first wave file
};

} // namespace dovra::sound
