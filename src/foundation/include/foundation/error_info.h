#pragma once

#include <db/status.h>

#include <QString>

namespace dovra {

// The failure underneath an error message: its number, and the description and source that the error
// dialog's details show. The database layer's status converts to it.
struct ErrorInfo {
    qint32 number = 0;
    QString description;
    QString source;

    ErrorInfo() = default;
    ErrorInfo(qint32 errorNumber, QString errorDescription, QString errorSource)
        : number(errorNumber), description(std::move(errorDescription)), source(std::move(errorSource)) {}
    // Implicit on purpose: a failed database call hands its status straight to the error routines.
    ErrorInfo(const db::Status& status)
        : number(status.number()), description(status.description()), source(status.source()) {}

    bool isError() const { return number != 0; }
};

} // namespace dovra
