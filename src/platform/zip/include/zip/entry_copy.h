#pragma once

#include <zip/extraction_plan.h>
#include <zip/status.h>

#include <QByteArray>
#include <QString>

namespace dovra::zip {

// Writes one planned file into `folder`, decrypting it with `password` when the entry is encrypted. The file
// appears under its name only when all of its data was read and checked; until then it has a temporary name
// beginning with temporaryPrefix.
Status copyEntry(zip_t* archive, const PlannedFile& file, const QString& folder,
                 const QString& temporaryPrefix, const QByteArray& password);

} // namespace dovra::zip
