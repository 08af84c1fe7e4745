#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <compare>

namespace dovra::Agenda {

// A day and a time of day as the clock on the wall shows them, never through a time zone: adding days
// keeps the time, so an annotation at 02:30 stays at 02:30 across a daylight-saving change.
struct WallTime {
    QDate date;
    QTime time{0, 0};

    bool isValid() const { return date.isValid() && time.isValid(); }
    WallTime addDays(qint64 days) const { return {date.addDays(days), time}; }
    // The clock now, to the second.
    static WallTime current();
    // "YYYY-MM-DD HH:MM:SS", as the database stores it.
    QString toIso() const;
    // Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a "T" in place of the blank too);
    // invalid for anything else.
    static WallTime fromIso(const QString& text);

    friend bool operator==(const WallTime& a, const WallTime& b) = default;
    friend std::strong_ordering operator<=>(const WallTime& a, const WallTime& b) {
        if (a.date != b.date) {
            return a.date.toJulianDay() <=> b.date.toJulianDay();
        }
        return a.time.msecsSinceStartOfDay() <=> b.time.msecsSinceStartOfDay();
    }
};

} // namespace dovra::Agenda
