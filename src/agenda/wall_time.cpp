/*
 * Converts a date and time of day to text and back, to the second. What toIso writes, fromIso
 * reads back, and text it can't read gives a null date for callers to test.
 */
#include <agenda/wall_time.h>

#include <QDateTime>

namespace dovra::Agenda {

WallTime WallTime::current() {
    const QDateTime ahora = QDateTime::currentDateTime();
    // Dropping the milliseconds keeps the value equal to itself after a trip through text.
    const QTime hora = ahora.time();
    return {ahora.date(), QTime(hora.hour(), hora.minute(), hora.second())};
}

QString WallTime::toIso() const {
    return date.toString(Qt::ISODate) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

WallTime WallTime::fromIso(const QString& text) {
    const QString trimmed = text.trimmed();
    const QDate day = QDate::fromString(trimmed.left(10), Qt::ISODate);
    if (!day.isValid()) {
        return {QDate(), QTime()};
    }
    // A date alone means midnight: "2024-03-05" becomes 2024-03-05 00:00:00.
    if (trimmed.size() == 10) {
        return {day, QTime(0, 0)};
    }
    const QChar separator = trimmed.size() > 10 ? trimmed.at(10) : QChar();
    if (separator != QLatin1Char(' ') && separator != QLatin1Char('T')) {
        return {QDate(), QTime()};
    }
    const QString clock = trimmed.mid(11);
    QTime time = QTime::fromString(clock, QStringLiteral("HH:mm:ss"));
    if (!time.isValid()) {
        time = QTime::fromString(clock, QStringLiteral("HH:mm"));
    }
    return {time.isValid() ? day : QDate(), time};
}

} // namespace dovra::Agenda
