#pragma once

#include <db/status.h>

#include <QDate>
#include <vector>

namespace dovra::db {
class Connection;
}

namespace dovra::Agenda {

// The company's holidays (AGEFES) as read at one moment, for the working-day rule: a working day is a
// Monday to Friday that is no holiday.
class Holidays {
public:
    Holidays() = default;
    explicit Holidays(std::vector<QDate> days);

    bool isHoliday(const QDate& day) const;
    bool isWorkingDay(const QDate& day) const;
    // The working days from first up to the day before end.
    qint64 workingDaysBetween(const QDate& first, const QDate& end) const;
    std::size_t size() const { return days_.size(); }

private:
    std::vector<qint64> days_; // Julian days, ascending, each once
};

// Every holiday of AGEFES, read through the connection given (its pending writes included).
db::Status LeerFestivos(db::Connection& connection, Holidays& holidays);

} // namespace dovra::Agenda
