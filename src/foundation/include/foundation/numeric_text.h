#pragma once

#include <QString>
#include <optional>

namespace dovra {

// The number a text begins with, read the way the settings file's numbers always were: blanks anywhere
// are skipped, "." is the decimal point, an exponent may follow, and a text that does not begin with a
// number counts as 0.
double leadingNumber(const QString& text);

// value rounded to the nearest whole number, halves to the even neighbour; nothing when the result does
// not fit in 16 bits.
std::optional<qint16> roundToInt16(double value);

} // namespace dovra
