#pragma once

#include <QString>
#include <QtGlobal>
#include <concepts>
#include <utility>

namespace dovra::result {

// What a layer tells about its failures: the source the error details name and, where the layer has
// failures without a number of their own, the number they take. A domain that gathers the failures of
// every layer (the one the error dialogs take) says so, and then any status converts to it implicitly;
// otherwise a status of one layer becomes another's only when asked for by name.
template <class Domain>
concept GathersFailures = Domain::kGathersFailures;

// The outcome of an operation: success, or a failure with the number from its layer's list of codes,
// a description a user can read and the source the error details name. Number 0 is success in every
// layer; the layer keeps its codes, the shape is the same everywhere.
template <class Domain> class [[nodiscard]] Status {
public:
    Status() = default;
    Status(qint32 number, QString description, QString source = Domain::source())
        : number_(number), description_(std::move(description)), source_(std::move(source)) {}
    template <class Other>
    explicit(!GathersFailures<Domain>) Status(const Status<Other>& other)
        : number_(other.number()), description_(other.description()), source_(other.source()) {}

    static Status success() { return {}; }
    // A failure of a layer whose failures are told apart by their description only.
    static Status failure(QString description) {
        return Status(Domain::kGeneralFailure, std::move(description));
    }

    bool ok() const { return number_ == 0; }
    qint32 number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }

private:
    qint32 number_ = 0;
    QString description_;
    QString source_;
};

} // namespace dovra::result
