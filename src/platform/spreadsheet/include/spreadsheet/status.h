#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace dovra::spreadsheet {

// Outcome of a workbook operation: success, or a failure with a description a user can read.
class Status {
public:
    Status() = default;

    static Status success() { return {}; }
    static Status failure(QString description) { return Status(std::move(description)); }

    bool ok() const { return !failed_; }
    const QString& description() const { return description_; }

private:
    explicit Status(QString description) : failed_(true), description_(std::move(description)) {}

    bool failed_ = false;
    QString description_;
};

// A value, or the failure that kept it from being made.
template <class T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : status_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    const Status& status() const { return status_; }

    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    Status status_;
    std::optional<T> value_;
};

} // namespace dovra::spreadsheet
