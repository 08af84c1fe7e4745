#pragma once

#include <zip/status.h>

#include <QFile>
#include <QString>

namespace dovra::zip {

// A file written under a temporary name in its folder and renamed over its final name only when complete,
// so a failure never leaves a partial file under that name. What already bears the final name is replaced
// itself: a link there is replaced, never followed.
class ReplacingFile {
public:
    ReplacingFile(const QString& folder, const QString& name);
    ~ReplacingFile(); // removes the temporary file unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    Status open();
    bool write(const char* data, qint64 size);
    Status commit();

private:
    QString finalPath_;
    QFile temporary_;
    bool committed_ = false;
};

} // namespace dovra::zip
