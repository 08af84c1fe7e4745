#pragma once

#include <QString>
#include <QtGlobal>

namespace dovra::db {

// Error numbers follow the record-set provider the windows were written against, so callers can keep
// telling a lock conflict from any other failure by its number.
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
} // namespace errors

// Outcome of a database operation: success, or a failure with the number and text the error dialog shows.
class Status {
public:
    Status() = default;
    Status(qint32 number, QString description) : number_(number), description_(std::move(description)) {}

    static Status success() { return {}; }

    bool ok() const { return number_ == errors::kNone; }
    qint32 number() const { return number_; }
    const QString& description() const { return description_; }
    QString source() const { return QStringLiteral("Dovra.BaseDeDatos"); }

    bool isLock() const { return number_ == errors::kLock; }

private:
    qint32 number_ = errors::kNone;
    QString description_;
};

} // namespace dovra::db
