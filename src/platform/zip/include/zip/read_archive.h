#pragma once

#include <zip/status.h>

#include <QString>
#include <memory>

typedef struct zip zip_t;
typedef struct zip_error zip_error_t;
typedef struct zip_file zip_file_t;

namespace dovra::zip {

// The status and details of a libzip error met while reading an archive.
Status readFailure(zip_error_t* error);

struct EntryCloser {
    void operator()(zip_file_t* entry) const;
};
// An entry of an archive open for reading, closed with the object.
using OpenEntry = std::unique_ptr<zip_file_t, EntryCloser>;

// An archive open for reading, closed with the object.
class ReadArchive {
public:
    ReadArchive() = default;
    ~ReadArchive();
    ReadArchive(const ReadArchive&) = delete;
    ReadArchive& operator=(const ReadArchive&) = delete;

    // Only a regular file is opened: a pipe or a device would block or never end.
    Status open(const QString& path);
    zip_t* handle() const { return archive_; }

private:
    zip_t* archive_ = nullptr;
};

} // namespace dovra::zip
