/*
 * Keeps one sound effect per path, made at its first play and reused afterwards. Whichever effect
 * was started last is stopped before another starts.
 */
#include "qt_effect_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace dovra::sound {

QtEffectPlayer::QtEffectPlayer(std::function<void()> fallback) : fallback_(std::move(fallback)) {}

QtEffectPlayer::~QtEffectPlayer() {
    qDeleteAll(effects_);
}

void QtEffectPlayer::play(const QString& path) {
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        return;
    }
    if (current_) {
        current_->stop();
    }
    QSoundEffect* effect = effectFor(path);
    if (effect->status() == QSoundEffect::Error) {
        // Decoding failed earlier; try the file afresh next time, in case it has been replaced.
        effects_.remove(path);
        // If current_ points to this effect, the QPointer becomes null with the delete, so the
        // next play() does not stop a dead object.
        delete effect;
        fallback_();
        return;
    }
    current_ = effect;
    current_->play();
}

QSoundEffect* QtEffectPlayer::effectFor(const QString& path) {
    if (QSoundEffect* effect = effects_.value(path)) {
        return effect;
    }
    auto* effect = new QSoundEffect;
    // Connected before setSource, so that no status change is missed; a decoding failure after
    // play() has returned still reaches the fallback.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, effect] {
        if (effect->status() == QSoundEffect::Error) {
            fallback_();
        }
    });
    effect->setSource(QUrl::fromLocalFile(path));
    effects_.insert(path, effect);
    return effect;
}

} // namespace dovra::sound
