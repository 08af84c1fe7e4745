#pragma once

#include <foundation/error_info.h>
#include <result/result.h>
#include <zip/status.h>

#include <QDate>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace dovra {

// A consistent copy of the database file, in a temporary folder that goes with it.
class DatabaseCopy {
public:
    explicit DatabaseCopy(std::unique_ptr<QTemporaryDir> folder, QString file);
    DatabaseCopy(DatabaseCopy&&) noexcept;
    ~DatabaseCopy();

    const QString& file() const { return file_; }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString file_;
};

// Copies the database file while other workstations may be writing to it: SQLite's online backup takes
// a consistent copy into a temporary file of the database file's own name. Answers the failure of the
// database, or of the temporary folder, when the copy cannot be taken.
result::Result<DatabaseCopy, ShownFailures> CopiarBaseDatos(const QString& database);

// Zips the copy into archive with password (none when it is empty); an archive of that name is replaced
// only by a complete one. Answers the archive's status.
zip::Status ArchivarCopia(const DatabaseCopy& copy, const QString& archive, const QString& password);

// The archive of a backup taken on day into folder: the program's name followed by the date as YYYYMMDD.
QString archivoCopiaSeguridad(const QString& folder, const QDate& day = QDate::currentDate());

} // namespace dovra
