#pragma once

#include <zip/status.h>

#include <QString>

namespace dovra::zip {

// The failure of an extraction into folder for want of room, whenever the disk fills: before, while or as a
// file is renamed into place.
Status noRoomIn(const QString& folder);

// Writes the whole of data into the descriptor of a file: 0, or the system's error number of the write that
// failed (ENOSPC for a write that took nothing, the end of the disk's room).
int writeAll(int descriptor, const char* data, qint64 size);

// A file written under a temporary name in its folder and renamed over its final name only when complete,
// so a failure never leaves a partial file under that name. What already bears the final name is replaced
// itself: a link there is replaced, never followed.
class ReplacingFile {
public:
    // The temporary name begins with temporaryPrefix.
    ReplacingFile(const QString& folder, const QString& name, const QString& temporaryPrefix);
    ~ReplacingFile(); // removes the temporary file unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    Status open();
    bool write(const char* data, qint64 size);
    // Whether a write failed for want of room.
    bool full() const;
    Status commit();

private:
    // The failure told by the system error of the call that failed.
    Status failure() const;

    QString finalPath_;
    QString temporaryPrefix_;
    QString temporaryPath_;
    int descriptor_ = -1;
    int error_ = 0;
    bool committed_ = false;
};

} // namespace dovra::zip
