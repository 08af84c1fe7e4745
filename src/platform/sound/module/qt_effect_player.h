#pragma once

#include <sound/player.h>

#include <QHash>
#include <QPointer>
#include <functional>

class QSoundEffect;

namespace dovra::sound {

// Plays wave files through Qt Multimedia's sound effects, one at a time. A file that fails to decode
// makes the fallback sound instead.
class QtEffectPlayer final : public Player {
public:
    explicit QtEffectPlayer(std::function<void()> fallback);
    ~QtEffectPlayer() override;
    QtEffectPlayer(const QtEffectPlayer&) = delete;
    QtEffectPlayer& operator=(const QtEffectPlayer&) = delete;

    void play(const QString& path) override;

private:
    QSoundEffect* effectFor(const QString& path);

    std::function<void()> fallback_;
    // Each file is decoded once and kept ready for the next time it is played.
    QHash<QString, QSoundEffect*> effects_;
    QPointer<QSoundEffect> current_;
};

} // namespace dovra::sound
