#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace dovra::spreadsheet {

// How a workbook counts its date serial numbers.
enum class DateSystem {
    From1900, // serial 1 is 1 January 1900, with the spreadsheet's phantom 29 February 1900
    From1904, // serial 0 is 1 January 1904
};

// A number as the imports read it: up to 15 significant digits, whole numbers without decimals,
// a decimal comma and no thousands separators ("1234,5", "600123456", "1,5E-07").
QString numberText(double value);

// A date serial as a user sees it in the short Spanish form: "14/12/2026", with " 9:30:00" after it
// when it holds a time of day, or only the time when it holds no day. Nothing when the serial lies
// outside the dates a workbook can hold.
std::optional<QString> dateText(double serial, DateSystem system);

// The serial of a date; nothing for a date before the first day the system can hold.
std::optional<double> dateSerial(const QDate& date, DateSystem system);

// Whether a number format shows its number as a date or a time: the built-in formats 14 to 22 and
// 45 to 47, and format codes that use day, month or year letters outside quotes, brackets and escapes.
bool isDateFormat(int numberFormatId, const QString& formatCode);

} // namespace dovra::spreadsheet
