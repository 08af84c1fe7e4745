#pragma once

#include <QLocale>

namespace dovra::test {

// For as long as it lives, the program's Spanish locale (Spain), which the dates and numbers it shows
// follow; the locale before it comes back after.
class SpanishLocale {
public:
    SpanishLocale() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~SpanishLocale() { QLocale::setDefault(previous_); }
    SpanishLocale(const SpanishLocale&) = delete;
    SpanishLocale& operator=(const SpanishLocale&) = delete;

private:
    QLocale previous_;
};

} // namespace dovra::test
