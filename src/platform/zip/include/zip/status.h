#pragma once

#include <result/status.h>

#include <QString>

namespace dovra::zip {

// Status codes of archive operations. Callers act on three cases: 0 success, kBadPassword when nothing was
// extracted for want of the right password, any other value another failure. Where the Info-ZIP programs
// have an exit code of the same meaning the number is theirs (unzip's for extraction, zip's for
// compression), so a status reads as their manuals describe it.
namespace status {
constexpr int kOk = 0;
constexpr int kProcedureFailed = -1; // the operation itself broke down (for instance out of memory)

// Extraction.
constexpr int kPartlyExtracted = 1; // some files extracted, others not for want of their password
constexpr int kCorrupt = 2;         // damaged headers, data or checksum
constexpr int kRefusedEntry = 3;    // an entry would land outside the folder, is no plain file, or is too big
constexpr int kNotAnArchive = 9;    // missing, not a regular file, or not a zip archive
constexpr int kNothingToExtract = 11; // the archive holds no file
constexpr int kWriteFailed = 50;      // the folder cannot be written or has no room
constexpr int kTruncated = 51;        // the archive ends before its data does
constexpr int kUnsupported = 81;      // compression or encryption method this build cannot read
constexpr int kBadPassword = 82;      // nothing extracted: the password was wrong or none was given

// Compression.
constexpr int kArchiveWriteFailed = 14;
constexpr int kArchiveNotCreated = 15;
constexpr int kBadParameters = 16;
constexpr int kFileNotReadable = 18;
} // namespace status

// An archive's failures carry the status numbers above.
struct ArchiveFailures {
    static constexpr bool kGathersFailures = false;
    static QString source() { return QStringLiteral("Dovra.Zip"); }
};

// What an archive operation gives back: the status number callers act on and a text for the error details.
using Status = result::Status<ArchiveFailures>;

} // namespace dovra::zip
