/*
 * Records through an audio source made anew for each openInput(), and plays through one media
 * player made at the first play() and kept for later ones. The two sides share no state.
 */
#include "qt_voice_device.h"

#include <QAudioOutput>
#include <QAudioSource>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace dovra::sound {

QtVoiceDevice::QtVoiceDevice() = default;

QtVoiceDevice::~QtVoiceDevice() = default;

QIODevice* QtVoiceDevice::openInput(const QAudioFormat& format) {
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull() || !input.isFormatSupported(format)) {
        return nullptr;
    }
    // The device returned by start() belongs to this source, so closing the input or opening it
    // again ends the earlier pointer's life.
    source_ = std::make_unique<QAudioSource>(input, format);
    QIODevice* data = source_->start();
    if (!data) {
        source_.reset();
    }
    return data;
}

void QtVoiceDevice::closeInput() {
    if (source_) {
        source_->stop();
        source_.reset();
    }
}

bool QtVoiceDevice::play(const QString& path, std::function<void()> finished) {
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        return false;
    }
    if (!player_) {
        player_ = std::make_unique<QMediaPlayer>();
        output_ = std::make_unique<QAudioOutput>();
        player_->setAudioOutput(output_.get());
    }
    // The player outlives each sound, so the previous handler must go first; otherwise an earlier
    // finished would run again at the end of this file. At the first play there is nothing to
    // disconnect.
    QObject::disconnect(end_);
    end_ = QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                            [finished = std::move(finished)](QMediaPlayer::MediaStatus status) {
                                if (status == QMediaPlayer::EndOfMedia) {
                                    finished();
                                }
                            });
    player_->setSource(QUrl::fromLocalFile(path));
    player_->play();
    return player_->error() == QMediaPlayer::NoError;
}

void QtVoiceDevice::stopPlaying() {
    if (player_) {
        player_->stop();
    }
}

} // namespace dovra::sound
