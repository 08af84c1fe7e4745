#pragma once

#include <zip/status.h>

#include <QList>
#include <QString>
#include <zip.h>

namespace dovra::zip {

// A file an extraction will write.
struct PlannedFile {
    zip_uint64_t index = 0;
    QString storedName;
    QString bareName;
    quint64 size = 0; // as the archive declares it
    quint32 crc = 0;
    zip_uint16_t encryptionMethod = ZIP_EM_NONE;

    bool encrypted() const { return encryptionMethod != ZIP_EM_NONE; }
};

// Checks every entry of an open archive before anything is written: any entry that would reach outside the
// folder, is a link or a special file, or uses a method this build cannot read refuses the whole archive,
// and so do declared sizes adding up to more than `maxTotalSize`.
Status planExtraction(zip_t* archive, quint64 maxTotalSize, QList<PlannedFile>* files);

} // namespace dovra::zip
