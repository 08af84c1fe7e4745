/*
 * Turns cell numbers into the text a user reads, and dates into the serial numbers a sheet stores.
 * A serial counts days, with the time as its fraction, from a start set by the workbook's date
 * system; dateText and dateSerial go in opposite directions and have to correct the first weeks of
 * 1900 alike. isDateFormat tells from a number format whether a number is to be read as such a
 * serial.
 */
#include <spreadsheet/value_text.h>

#include <QDateTime>
#include <cmath>

namespace dovra::spreadsheet {

namespace {

constexpr double kLastSerial1900 = 2958465.0; // 31 December 9999
constexpr int kSecondsPerDay = 86400;

// The 1900 start is set so that serial 61 falls on 1 March 1900 with no correction.
QDate dayZero(DateSystem system) {
    return system == DateSystem::From1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
}

// "dd/MM/yyyy", written digit by digit: imports read many dates, and the general formatting is slow.
QString shortDate(const QDate& date) {
    const int year = date.year();
    const char16_t digits[10] = {char16_t(u'0' + date.day() / 10),
                                 char16_t(u'0' + date.day() % 10),
                                 u'/',
                                 char16_t(u'0' + date.month() / 10),
                                 char16_t(u'0' + date.month() % 10),
                                 u'/',
                                 char16_t(u'0' + year / 1000),
                                 char16_t(u'0' + year / 100 % 10),
                                 char16_t(u'0' + year / 10 % 10),
                                 char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar*>(digits), 10);
}

} // namespace

QString numberText(double value) {
    if (value == 0.0) {
        return QStringLiteral("0"); // also for -0
    }
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', u',');
    text.replace(u'e', u'E');
    // Qt pads the exponent to two digits; the spreadsheet's own text form keeps them ("1E+16", "1,5E-07").
    return text;
}

std::optional<QString> dateText(double serial, DateSystem system) {
    const double last = system == DateSystem::From1904 ? kLastSerial1900 - 1462 : kLastSerial1900;
    // Times on the last day still pass, as the limit is the start of the day after it.
    if (!std::isfinite(serial) || serial < 0.0 || serial >= last + 1.0) {
        return std::nullopt;
    }
    // Rounded to whole seconds before the split, so a time that rounds up to midnight carries into
    // the day: 0.999999 is 86399.91 seconds, becomes 86400 and reads as day 1 with no time.
    qint64 seconds = qint64(std::llround(serial * kSecondsPerDay));
    qint64 days = seconds / kSecondsPerDay;
    const int secondOfDay = int(seconds % kSecondsPerDay);
    // Serial 0.5 is the time 12:00:00 alone in the 1900 system, but 01/01/1904 12:00:00 in the
    // 1904 one.
    const bool hasDay = days > 0 || system == DateSystem::From1904;
    QString text;
    if (hasDay) {
        // The 1900 system counts a 29 February 1900 that never was; serials before it are one day early.
        if (system == DateSystem::From1900 && days < 61) {
            days += 1;
        }
        text = shortDate(dayZero(system).addDays(days));
    }
    if (secondOfDay != 0 || !hasDay) {
        const QString time = QTime(0, 0).addSecs(secondOfDay).toString(QStringLiteral("H:mm:ss"));
        text = hasDay ? text + u' ' + time : time;
    }
    return text;
}

std::optional<double> dateSerial(const QDate& date, DateSystem system) {
    if (!date.isValid()) {
        return std::nullopt;
    }
    qint64 days = dayZero(system).daysTo(date);
    // 1 January 1900 is 2 days from day zero and becomes serial 1; 31 December 1899 becomes 0 and
    // is refused below.
    if (system == DateSystem::From1900 && days < 61) {
        days -= 1;
    }
    if (days < (system == DateSystem::From1900 ? 1 : 0)) {
        return std::nullopt;
    }
    return double(days);
}

bool isDateFormat(int numberFormatId, const QString& formatCode) {
    if ((numberFormatId >= 14 && numberFormatId <= 22) || (numberFormatId >= 45 && numberFormatId <= 47)) {
        return true;
    }
    if (numberFormatId < 164) {
        return false; // other built-in formats are numbers, percentages, currencies or text
    }
    // Letters in quotes or brackets do not count: the d in [Red] would otherwise turn a number
    // format into a date. An h or s alone does not make a date either.
    bool quoted = false;
    int bracketDepth = 0;
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode[i];
        if (quoted) {
            quoted = c != u'"';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'[') {
            ++bracketDepth;
        } else if (c == u']') {
            bracketDepth = qMax(0, bracketDepth - 1);
        } else if (bracketDepth > 0) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown literally, or is only padding
        } else {
            const char16_t lower = c.toLower().unicode();
            if (lower == u'd' || lower == u'm' || lower == u'y') {
                return true;
            }
        }
    }
    return false;
}

} // namespace dovra::spreadsheet
