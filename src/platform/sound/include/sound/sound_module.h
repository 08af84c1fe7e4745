#pragma once

#include <sound/player.h>
#include <sound/voice_device.h>

#include <QString>
#include <functional>
#include <memory>

// The sound module: what plays and records through Qt Multimedia, built as a library of its own that the
// program loads the first time it plays a sound or wants a voice device, never at its start. It is looked
// for beside the executable, then in the installed program's module folder; once loaded it stays.
namespace dovra::sound {

// What the module gives. The version changes with the layout, so that a module of another build is refused.
struct ModuleInterface {
    int version;
    // Plays wave files that isWaveFile accepted; fallback runs for one that fails to decode.
    std::unique_ptr<Player> (*makeEffectPlayer)(std::function<void()> fallback);
    std::unique_ptr<VoiceDevice> (*makeVoiceDevice)();
    // Brings up the audio backend, which otherwise comes up at the first sound.
    void (*prepare)();
};
inline constexpr int kModuleVersion = 1;
// The module's file name and the function that gives its interface.
inline constexpr const char* kModuleFileName = "dovra_sound_qt.so";
inline constexpr const char* kModuleEntry = "dovra_sound_module";

// The module, loaded at the first call; null when it cannot be found or loaded (said once as a warning).
const ModuleInterface* module();

// Whether the module has been loaded in this process.
bool moduleLoaded();

// Loads the module and brings up its audio backend ahead of the first sound, while nothing waits for it.
void prepareModule();

// Where the module is to be found instead of beside the executable (tests, benchmarks); before the first
// load.
void setModuleFile(const QString& path);

} // namespace dovra::sound
