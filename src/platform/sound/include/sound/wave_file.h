#pragma once

#include <QString>

namespace dovra::sound {

// Whether path names a readable file that begins like a RIFF/WAVE file.
bool isWaveFile(const QString& path);

} // namespace dovra::sound
