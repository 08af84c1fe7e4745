#pragma once

#include <sound/player.h>

#include <QHash>
#include <QPointer>
#include <functional>

class QSoundEffect;

namespace dovra::sound {

// Plays wave files through Qt Multimedia's sound effects, one at a time. A file that cannot be played
// (missing, unreadable, not a wave file, or failing to decode) makes the fallback sound instead. On a
// machine without an audio output nothing plays and nothing fails.
class EffectPlayer final : public Player {
public:
    explicit EffectPlayer(std::function<void()> fallback);
    ~EffectPlayer() override;
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    void play(const QString& path) override;

private:
    QSoundEffect* effectFor(const QString& path);

    std::function<void()> fallback_;
    // Each file is decoded once and kept ready for the next time it is played.
    QHash<QString, QSoundEffect*> effects_;
    QPointer<QSoundEffect> current_;
};

} // namespace dovra::sound
