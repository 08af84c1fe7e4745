#include <foundation/general.h>
#include <vcard/vcard_text.h>

#include <QDate>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace dovra::VCD {

namespace {

// The form General::NormalizarFecha answers: the user's short date form with a four-digit year.
QString normalisedDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

// A line break of any form becomes "\n"; with separators, also "\", "," and ";" are escaped, as
// vCard text values require. Web addresses are URIs, whose commas and semicolons stand unescaped.
QString escaped(const QString& value, bool separators = true) {
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            result += QLatin1String("\\n");
        } else if (c == QLatin1Char('\n')) {
            result += QLatin1String("\\n");
        } else if (c == QLatin1Char('\\') ||
                   (separators && (c == QLatin1Char(',') || c == QLatin1Char(';')))) {
            result += QLatin1Char('\\');
            result += c;
        } else {
            result += c;
        }
    }
    return result;
}

// Readers take a line that is valid UTF-8 for UTF-8, so an ANSI line that happens to be valid UTF-8
// ("Ã©" is "é" in UTF-8) would not read back as written.
bool readsAsUtf8(QByteArrayView line) {
    bool ascii = true;
    for (const char c : line) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        return false;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8(line);
    return !utf8.hasError();
}

QByteArray encoded(const QString& text) {
    QStringEncoder windows1252("windows-1252", QStringConverter::Flag::Stateless);
    if (windows1252.isValid()) {
        const QByteArray bytes = windows1252.encode(text);
        bool readsBack = !windows1252.hasError();
        for (const QByteArray& line : bytes.split('\n')) {
            readsBack = readsBack && !readsAsUtf8(line);
        }
        if (readsBack) {
            return bytes;
        }
    }
    return text.toUtf8();
}

} // namespace

std::optional<QString> birthdayText(const QString& fechaNacimiento) {
    if (fechaNacimiento.trimmed().isEmpty()) {
        return QString();
    }
    const QString normalised = General::NormalizarFecha(fechaNacimiento);
    const QDate date = QLocale().toDate(normalised, normalisedDateFormat());
    if (normalised.isEmpty() || !date.isValid()) {
        return std::nullopt;
    }
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QByteArray> composeCard(const DatosContacto& contact) {
    const std::optional<QString> birthday = birthdayText(contact.FechaNacimiento);
    if (!birthday) {
        return std::nullopt;
    }
    QStringList lines{QStringLiteral("BEGIN:vCard"), QStringLiteral("VERSION:3.0"),
                      QStringLiteral("FN:") + escaped(contact.Nombre)};
    if (!birthday->isEmpty()) {
        lines << QStringLiteral("BDAY:") + *birthday;
    }
    lines << QStringLiteral("ADR;TYPE=HOME:;;") + escaped(contact.Direccion) + QLatin1Char(';') +
                 escaped(contact.Poblacion) + QLatin1Char(';') + escaped(contact.Provincia) +
                 QLatin1Char(';') + escaped(contact.CodigoPostal)
          << QStringLiteral("TEL;TYPE=HOME,VOICE:") + escaped(contact.Telefono)
          << QStringLiteral("TEL;TYPE=FAX:") + escaped(contact.Fax)
          << QStringLiteral("EMAIL;TYPE=INTERNET:") + escaped(contact.Email)
          << QStringLiteral("UID:") + escaped(contact.Identificador)
          << QStringLiteral("URL:") + escaped(contact.Web, false)
          << QStringLiteral("NOTE:") + escaped(contact.Observaciones) << QStringLiteral("END:vCard");
    return encoded(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}

} // namespace dovra::VCD
