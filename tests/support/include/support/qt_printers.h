// How a failed assertion shows the Qt values it compares: as their text, where Google Test would show a
// text's characters or a value's bytes as raw memory. Every test file reads it first (the test programs'
// precompiled header, or the compiler's -include where there is none), so that no case's message depends
// on what the file includes. Google Test finds these by argument-dependent lookup: Qt's types live in the
// global namespace, and so do these.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(QChar character, std::ostream* out) {
    *out << '\'' << QString(character).toStdString() << "' (U+" << std::hex << unsigned(character.unicode())
         << std::dec << ')';
}

// As text (a file's UTF-8 shows its letters), a control character as \xNN.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << "bytes \"";
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code == 0x7f) {
            const char* digits = "0123456789abcdef";
            *out << "\\x" << digits[code >> 4] << digits[code & 0xf];
        } else {
            *out << byte;
        }
    }
    *out << '"';
}

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string("invalid date"));
}

inline void PrintTo(const QTime& time, std::ostream* out) {
    *out << (time.isValid() ? time.toString(Qt::ISODateWithMs).toStdString() : std::string("invalid time"));
}

inline void PrintTo(const QDateTime& moment, std::ostream* out) {
    *out << (moment.isValid() ? moment.toString(Qt::ISODateWithMs).toStdString()
                              : std::string("invalid date and time"));
}

// Its type and its value as text; a null one says so.
inline void PrintTo(const QVariant& value, std::ostream* out) {
    if (value.isNull()) {
        *out << "null " << (value.isValid() ? value.typeName() : "value");
        return;
    }
    *out << value.typeName() << ' ';
    PrintTo(value.toString(), out);
}
