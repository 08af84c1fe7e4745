#pragma once

#include <QString>
#include <optional>

namespace dovra::zip {

// Where an archive entry lands when extracted into a folder. Folder names stored in the archive are
// dropped, so every file lands directly in the folder; entries that could reach outside it or that are
// not plain files are refused.
struct EntryPlacement {
    enum class Kind {
        File,    // written as `bareName` in the folder
        Folder,  // nothing to write: folder names are dropped
        Refused, // an absolute path, a ".." step, a link or a special file
    };
    Kind kind = Kind::Refused;
    QString bareName;
};

// `unixMode` is the entry's Unix file mode when the archive records one.
EntryPlacement placeEntry(const QString& storedName, std::optional<quint32> unixMode);

} // namespace dovra::zip
