#pragma once

#include <sound/voice_device.h>

#include <QMetaObject>

class QAudioOutput;
class QAudioSource;
class QMediaPlayer;

namespace dovra::sound {

// The desktop's sound card through Qt Multimedia: raw PCM from the default input, wave files played on
// the default output.
class QtVoiceDevice final : public VoiceDevice {
public:
    QtVoiceDevice();
    ~QtVoiceDevice() override;

    QIODevice* openInput(const QAudioFormat& format) override;
    void closeInput() override;
    bool play(const QString& path, std::function<void()> finished) override;
    void stopPlaying() override;

private:
    std::unique_ptr<QAudioSource> source_;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    QMetaObject::Connection end_;
};

} // namespace dovra::sound
