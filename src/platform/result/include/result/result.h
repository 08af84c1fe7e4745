/*
 * Carries either a value or a failure status out of an operation, with both constructors implicit
 * so that a function can simply return one or the other.
 */
#pragma once

#include <result/status.h>

#include <QtGlobal>
#include <optional>
#include <utility>

namespace dovra::result {

// A value, or the failure that kept it from being made.
template <class T, class Domain> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status<Domain> failure) : status_(std::move(failure)) {
        Q_ASSERT_X(!status_.ok(), "Result", "a result without a value needs a failure");
    }

    bool ok() const { return value_.has_value(); }
    const Status<Domain>& status() const { return status_; }

    // Call only after ok() is true: dereferencing an empty optional is undefined behaviour.
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    Status<Domain> status_;
    std::optional<T> value_;
};

} // namespace dovra::result
