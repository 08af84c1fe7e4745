#pragma once

#include <foundation/error_info.h>

#include <QDate>
#include <QString>

namespace dovra {

struct BackupResult {
    enum class Outcome {
        Written,
        CopyFailed,    // the database could not be read or copied
        ArchiveFailed, // the archive could not be written: error.number is the archive's status
    };
    Outcome outcome = Outcome::Written;
    ErrorInfo error;

    bool ok() const { return outcome == Outcome::Written; }
};

// Backs the database file up into archive while other workstations may be writing to it: SQLite's online
// backup takes a consistent copy into a temporary file, which is zipped under the database file's own name
// with password (none when it is empty). An archive of that name is replaced only by a complete one.
BackupResult CopiarBaseDatos(const QString& database, const QString& archive, const QString& password);

// The archive of a backup taken on day into folder: the program's name followed by the date as YYYYMMDD.
QString archivoCopiaSeguridad(const QString& folder, const QDate& day = QDate::currentDate());

} // namespace dovra
