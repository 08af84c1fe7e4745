#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

namespace dovra::test {

// One stored (uncompressed) entry of a hand-made archive, which may lie about itself.
struct HandmadeEntry {
    QByteArray name;
    QByteArray data;
    std::optional<quint32> unixMode = std::nullopt;     // recorded as made on Unix when given
    std::optional<quint64> declaredSize = std::nullopt; // the size the headers claim, instead of the data's
};

// A zip archive written byte by byte, so tests can make entries that no well-behaved tool writes: names
// reaching outside the folder, links, sizes that do not match the data. Sizes beyond 4 GiB are declared
// in Zip64 fields.
QByteArray handmadeArchive(const QList<HandmadeEntry>& entries);

} // namespace dovra::test
