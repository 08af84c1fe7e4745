#pragma once

#include <db/status.h>
#include <result/status.h>

#include <QString>

namespace dovra {

// The failures the error routines show: any layer's, with its own number, description and source.
struct ShownFailures {
    static constexpr bool kGathersFailures = true;
    static constexpr qint32 kGeneralFailure = db::errors::kUnspecified;
    static QString source() { return {}; }
};

// The failure underneath an error message: its number, and the description and source that the error
// dialog's details show. Every layer's status converts to it, so a failed call hands its status straight to
// the error routines.
using ErrorInfo = result::Status<ShownFailures>;

} // namespace dovra
