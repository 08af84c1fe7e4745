#pragma once

#include <result/result.h>
#include <result/status.h>

#include <QString>

namespace dovra::spreadsheet {

// A workbook's failures are told apart by their description, a text a user can read; they share one number.
struct WorkbookFailures {
    static constexpr bool kGathersFailures = false;
    static constexpr qint32 kGeneralFailure = 1;
    static QString source() { return QStringLiteral("Dovra.HojaDeCalculo"); }
};

// Outcome of a workbook operation: success, or a failure with a description a user can read.
using Status = result::Status<WorkbookFailures>;

// A value, or the failure that kept it from being made.
template <class T> using Result = result::Result<T, WorkbookFailures>;

} // namespace dovra::spreadsheet
