#pragma once

#include <db/status.h>
#include <result/status.h>

#include <QString>

namespace dovra::reports {

// A report run's failures are told apart by their description, which the error dialog's details show; the
// window that owns the report words the message the user reads.
struct PrintFailures {
    static constexpr bool kGathersFailures = false;
    static constexpr qint32 kGeneralFailure = db::errors::kUnspecified;
    static QString source() { return QStringLiteral("Dovra.Imprimir"); }
};

// Outcome of a report run, or of one of its steps: success, or a failure with its description.
using PrintStatus = result::Status<PrintFailures>;

} // namespace dovra::reports
