#pragma once

#include <zip/status.h>

#include <QList>
#include <QString>
#include <functional>

namespace dovra::zip {

// Asked for the password of an encrypted entry (named as the archive stores it); answers the text the user
// typed, or an empty text when the user gave none.
using PasswordPrompt = std::function<QString(const QString& entryName)>;

struct ExtractOptions {
    // The most that an archive's files may declare in all, far above any database of this system: a larger
    // declaration is a damaged or hostile archive.
    quint64 maxTotalSize = quint64(8) << 30;
};

// A file an extraction would write: its name in the target folder and its declared size.
struct ArchiveFile {
    QString name;
    quint64 size = 0;
};

// The files that extracting `archive` would write. Fails, with the status extraction would give before
// writing anything, for an archive that cannot be read or holds an entry that extraction refuses.
Status listArchiveFiles(const QString& archive, QList<ArchiveFile>* files,
                        const ExtractOptions& options = {});

// Extracts every file of `archive` directly into the existing `folder`, dropping the folder names stored in
// the archive and replacing files of the same names. Nothing is written outside the folder: an archive with
// an entry that is absolute, steps up with "..", is a link or a special file, or declares more than allowed
// is refused before anything is written. Each file is written under a temporary name (".dovra-" and a random
// ending) and renamed into place once its data has been checked, so a failure leaves no partial file; a disk
// that fills on the way is told as no room.
//
// `askPassword` is asked for each encrypted entry that the last password given does not open, at most once
// per entry and never again after an empty answer. status::kBadPassword when no file was extracted for
// want of its password; status::kPartlyExtracted when only some were.
Status extractArchive(const QString& archive, const QString& folder, const PasswordPrompt& askPassword,
                      const ExtractOptions& options = {});

// The one file of `archive` extracted into `folder` as extractArchive does, under `name` whatever name the
// archive gives it, and until it is whole under a temporary name that begins with temporaryPrefix; an archive
// of more files is refused before anything is written.
Status extractSoleFile(const QString& archive, const QString& folder, const QString& name,
                       const QString& temporaryPrefix, const PasswordPrompt& askPassword);

} // namespace dovra::zip
