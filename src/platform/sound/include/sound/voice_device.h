#pragma once

#include <QAudioFormat>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace dovra::sound {

// A sound card for voice notes: raw PCM from its input, wave files played on its output.
class VoiceDevice {
public:
    virtual ~VoiceDevice() = default;
    // A started source of PCM in the format asked for, owned by the device until closeInput; null when
    // there is no input device.
    virtual QIODevice* openInput(const QAudioFormat& format) = 0;
    virtual void closeInput() = 0;
    // Starts playing the wave file; finished runs when it has played to its end. False when there is no
    // output device or the file cannot be played.
    virtual bool play(const QString& path, std::function<void()> finished) = 0;
    virtual void stopPlaying() = 0;
};

// The desktop's sound card. The sound module loads when the device is first asked to record or play;
// without the module it has neither input nor output.
std::unique_ptr<VoiceDevice> desktopVoiceDevice();

} // namespace dovra::sound
