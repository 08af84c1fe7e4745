#pragma once

#include <zip/status.h>

#include <QString>

namespace dovra::zip {

// Writes `archive` holding `file` as its only entry, named `entryName` or, when that is empty, the file's
// own name without its folders. With a password the entry is encrypted with the zip format's traditional
// password encryption, which every zip tool reads. An existing archive of that name is replaced; the new
// one is written under a temporary name beside it and renamed into place only when complete, so a failed
// backup never leaves a partial archive under the final name.
Status compressFile(const QString& file, const QString& archive, const QString& password,
                    const QString& entryName = {});

// The failure of compressFile when the archive's disk had no room left for it: its bytes, an entry for a new
// file, or the user's quota.
Status noRoomForArchive(const QString& archive);

} // namespace dovra::zip
