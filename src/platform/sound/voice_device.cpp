#include <sound/voice_device.h>

#include <sound/sound_module.h>

namespace dovra::sound {

namespace {

// Asks for the module only when it records or plays: a voice note that is never played loads nothing.
class DesktopVoiceDevice final : public VoiceDevice {
public:
    QIODevice* openInput(const QAudioFormat& format) override {
        return device() ? device_->openInput(format) : nullptr;
    }
    void closeInput() override {
        if (device_) {
            device_->closeInput();
        }
    }
    bool play(const QString& path, std::function<void()> finished) override {
        return device() && device_->play(path, std::move(finished));
    }
    void stopPlaying() override {
        if (device_) {
            device_->stopPlaying();
        }
    }

private:
    VoiceDevice* device() {
        if (!device_) {
            if (const ModuleInterface* loadedModule = module()) {
                device_ = loadedModule->makeVoiceDevice();
            }
        }
        return device_.get();
    }

    std::unique_ptr<VoiceDevice> device_;
};

} // namespace

std::unique_ptr<VoiceDevice> desktopVoiceDevice() {
    return std::make_unique<DesktopVoiceDevice>();
}

} // namespace dovra::sound
