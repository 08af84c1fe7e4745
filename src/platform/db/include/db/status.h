#pragma once

#include <result/result.h>
#include <result/status.h>

#include <QString>
#include <QtGlobal>

namespace dovra::db {

// The database layer's error numbers, which the error details show: a caller tells a lock conflict, and
// each failure below, from any other by its number.
namespace errors {
constexpr qint32 kNone = 0;
constexpr qint32 kUnspecified = qint32(0x80004005);
constexpr qint32 kLock = qint32(0x80040E21);
constexpr qint32 kRowDeleted = qint32(0x80040E23);
constexpr qint32 kRowChanged = qint32(0x80040E38);
constexpr qint32 kIntegrity = qint32(0x80040E2F);
constexpr qint32 kAuthentication = qint32(0x80040E4D);
constexpr qint32 kInvalidArgument = qint32(0x800A0BB9);
constexpr qint32 kNoCurrentRecord = qint32(0x800A0BCD);
constexpr qint32 kNotUpdatable = qint32(0x800A0CB3);
constexpr qint32 kFieldNotFound = qint32(0x800A0CC1);
constexpr qint32 kObjectClosed = qint32(0x800A0E78);
constexpr qint32 kNoTransaction = qint32(0x800A0CAE);
// The engine cannot encrypt: the library the program runs with is not a working SQLCipher.
constexpr qint32 kProviderMissing = qint32(0x800A0E7A);
// The file is held by a rollback journal that nobody writes and that could not be read or rolled back (one
// left by a workstation that stopped in the middle of a write): JournalWatch's verdict, which names it.
constexpr qint32 kHeldByJournal = qint32(0x800A0E7B);
// The file is open at another workstation or in another program, and a step that must have it alone (the
// replacement of the database) does not wait for it: not another's write, which the lock (kLock) tells.
constexpr qint32 kInUse = qint32(0x800A0E7C);
} // namespace errors

// What the database layer's failures are: their source in the error details, and the number of a failure
// that has no number of its own.
struct DatabaseFailures {
    static constexpr bool kGathersFailures = false;
    static constexpr qint32 kGeneralFailure = errors::kUnspecified;
    static QString source() { return QStringLiteral("Dovra.BaseDeDatos"); }
};

// Outcome of a database operation: success, or a failure with the number and text the error dialog shows.
using Status = result::Status<DatabaseFailures>;
// A value a database operation hands back, or the failure that kept it from being made.
template <class T> using Result = result::Result<T, DatabaseFailures>;

inline bool isLock(const Status& status) {
    return status.number() == errors::kLock;
}

inline bool isHeldByJournal(const Status& status) {
    return status.number() == errors::kHeldByJournal;
}

} // namespace dovra::db
