/*
 * Tests and counts working days against a sorted list of holidays held as Julian day numbers.
 * LeerFestivos turns the table's rows into dates and builds the list through the constructor,
 * which leaves it ready for binary searches. The queries change nothing, so they can be called in
 * any order.
 */
#include <agenda/festivos.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/values.h>

#include <algorithm>

namespace dovra::Agenda {

Holidays::Holidays(std::vector<QDate> days) {
    days_.reserve(days.size());
    for (const QDate& day : days) {
        if (day.isValid()) {
            days_.push_back(day.toJulianDay());
        }
    }
    // The searches need ascending order, and a day kept twice would be subtracted twice from a
    // count.
    std::sort(days_.begin(), days_.end());
    days_.erase(std::unique(days_.begin(), days_.end()), days_.end());
}

bool Holidays::isHoliday(const QDate& day) const {
    return std::binary_search(days_.begin(), days_.end(), day.toJulianDay());
}

bool Holidays::isWorkingDay(const QDate& day) const {
    return day.dayOfWeek() <= 5 && !isHoliday(day);
}

qint64 Holidays::workingDaysBetween(const QDate& first, const QDate& end) const {
    const qint64 from = first.toJulianDay();
    const qint64 to = end.toJulianDay();
    if (to <= from) {
        return 0;
    }
    // Whole weeks hold five weekdays each; the days left over are looked at one by one.
    const qint64 days = to - from;
    // From a Monday to the Wednesday of the next week is 9 days: one whole week gives 5, the
    // leftover Monday and Tuesday make 7.
    qint64 weekdays = days / 7 * 5;
    for (qint64 day = from + days / 7 * 7; day < to; ++day) {
        if (QDate::fromJulianDay(day).dayOfWeek() <= 5) {
            ++weekdays;
        }
    }
    const auto begin = std::lower_bound(days_.begin(), days_.end(), from);
    const auto stop = std::lower_bound(begin, days_.end(), to);
    // Holidays on a weekend are left out because those days were never counted as weekdays.
    const qint64 holidays =
        std::count_if(begin, stop, [](qint64 day) { return QDate::fromJulianDay(day).dayOfWeek() <= 5; });
    return weekdays - holidays;
}

db::Status LeerFestivos(db::Connection& connection, Holidays& holidays) {
    db::Recordset rs;
    db::Status status = rs.open(connection, QStringLiteral("SELECT FES1COD FROM AGEFES"));
    if (!status.ok()) {
        return status;
    }
    std::vector<QDate> days;
    days.reserve(std::size_t(rs.recordCount()));
    for (; status.ok() && !rs.eof(); status = rs.moveNext()) {
        days.push_back(db::fromStoredDate(rs.value(0)));
    }
    // Replaced only after a complete read, so a failure midway leaves the caller's holidays
    // untouched.
    if (status.ok()) {
        holidays = Holidays(std::move(days));
    }
    return status;
}

} // namespace dovra::Agenda
