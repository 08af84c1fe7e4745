/*
 * Converts between Qt values and SQLite's storage classes, in both directions. On the way in,
 * bindValues numbers the parameters, bindValue asks toStoredValue to reduce each value to null, a
 * 64-bit integer, a double, text or bytes, and the matching sqlite3 bind call takes it from there.
 * On the way out, columnValue yields those same types, so a date comes back as text and becomes a
 * QDate only through fromStoredDate. Nothing here keeps state between calls.
 */
#include <db/values.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>
#include <sqlite3.h>

namespace dovra::db {

// Written digit by digit: lists write a few per row, and a format string is parsed at every call.
QString toStoredDate(const QDate& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // The ten-character layout below has room for exactly four year digits, so other years go
    // through Qt's formatter. So does an invalid date, for which Qt returns an empty string.
    if (!date.isValid() || year < 0 || year > 9999) {
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    // The characters start uninitialized: the three digit groups and two dashes must fill all ten
    // (4 + 1 + 2 + 1 + 2).
    QString text(10, Qt::Uninitialized);
    QChar* at = text.data();
    // Fills count places from the last to the first, padding with zeros, then moves the cursor
    // past them: 7 in two places writes '7', then '0', giving "07".
    const auto digits = [&at](int value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            at[i] = QChar(u'0' + value % 10);
            value /= 10;
        }
        at += count;
    };
    digits(year, 4);
    *at++ = QLatin1Char('-');
    digits(month, 2);
    *at++ = QLatin1Char('-');
    digits(day, 2);
    return text;
}

QString toStoredDateTime(const QDateTime& dateTime) {
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// The two overloads let the storedForm template read a QChar and a UTF-8 byte alike.
int storedDateCode(QChar c) {
    return c.unicode();
}

int storedDateCode(char c) {
    return static_cast<unsigned char>(c);
}

// The date of the stored form "yyyy-MM-dd" at the start of a text of QChars or of UTF-8 bytes, read digit
// by digit; nullopt when the text does not begin with that form.
template <class Text> std::optional<QDate> storedForm(const Text& text) {
    // The length is checked first because the indexing that follows reaches position 9. Text after
    // the tenth character is ignored, so "2024-03-05 10:20:30" yields its date.
    if (text.size() < 10 || storedDateCode(text[4]) != '-' || storedDateCode(text[7]) != '-') {
        return std::nullopt;
    }
    int parts[3] = {0, 0, 0};
    const int spans[3][2] = {{0, 4}, {5, 7}, {8, 10}};
    for (int span = 0; span < 3; ++span) {
        for (int i = spans[span][0]; i < spans[span][1]; ++i) {
            const int c = storedDateCode(text[i]);
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            parts[span] = parts[span] * 10 + (c - '0');
        }
    }
    // Digits of the right shape can still name no real day: "2023-02-30" returns an invalid QDate,
    // not nullopt, so callers don't try the ISO parser on it.
    return QDate(parts[0], parts[1], parts[2]);
}

} // namespace

QDate fromStoredDate(const QString& text) {
    // Lists read several dates a row: the stored form is read digit by digit, anything else as an ISO
    // date, which answers the same for the stored form.
    if (const std::optional<QDate> stored = storedForm(QStringView(text)); stored) {
        return *stored;
    }
    return QDate::fromString(QStringView(text).left(10), Qt::ISODate);
}

// Reads the stored form straight from the bytes, without building a QString. Other non-empty text
// is converted and handed to the QString overload, and empty input gives a null date.
QDate fromStoredDate(QByteArrayView utf8) {
    if (const std::optional<QDate> stored = storedForm(utf8); stored) {
        return *stored;
    }
    return utf8.isEmpty() ? QDate() : fromStoredDate(QString::fromUtf8(utf8));
}

QDate fromStoredDate(const QVariant& value) {
    return fromStoredDate(value.toString());
}

// Reduces a value to the few types bindValue tells apart. Null and invalid variants both become an
// invalid one, which is bound as NULL; types without a case of their own are stored as their text.
QVariant toStoredValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        // SQLite has no boolean storage class, so true is kept as 1 and false as 0.
        return QVariant(static_cast<qlonglong>(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QVariant(value.toLongLong());
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QDate:
        return toStoredDate(value.toDate());
    case QMetaType::QDateTime:
        return toStoredDateTime(value.toDateTime());
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value;
    default:
        return value.toString();
    }
}

namespace {

int bindText(sqlite3_stmt* statement, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; utf8 is a local and is
    // gone by the time the statement runs. The size is in bytes, not characters.
    return sqlite3_bind_text64(statement, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

int bindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
    const QVariant stored = toStoredValue(value);
    // The types here must match what toStoredValue can return: a new result type there needs its
    // own case, or it is bound as text.
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(statement, index);
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, stored.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, stored.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = stored.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(),
                                   static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
    }
    default:
        return bindText(statement, index, stored.toString());
    }
}

int bindValues(sqlite3_stmt* statement, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1 while the list counts from 0, so values.at(0) goes to
        // parameter 1. The first failure ends the loop and leaves the earlier parameters bound.
        const int rc = bindValue(statement, i + 1, values.at(i));
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

QVariant columnValue(sqlite3_stmt* statement, int column) {
    // The type has to be read before the value, since the sqlite3_column calls may convert the
    // column in place. Columns, unlike parameters, count from 0.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        // The text is fetched before its length: this call may convert the value to UTF-8, and
        // sqlite3_column_bytes then counts the converted bytes.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        // QByteArray copies the data here, which it must, as SQLite's pointer lasts only until the
        // next step, reset or conversion.
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default:
        return {};
    }
}

} // namespace dovra::db
