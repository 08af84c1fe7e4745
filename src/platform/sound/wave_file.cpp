/*
 * Recognises a WAVE file by its first twelve bytes, which must begin with "RIFF" and end with
 * "WAVE".
 */
#include <sound/wave_file.h>

#include <QFile>

namespace dovra::sound {

bool isWaveFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(12);
    return header.size() == 12 && header.startsWith("RIFF") && header.endsWith("WAVE");
}

} // namespace dovra::sound
