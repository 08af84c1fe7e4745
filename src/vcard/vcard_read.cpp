/*
 * Reads the first vCard in a block of bytes into a DatosContacto. readCard removes any byte order
 * mark, then takes unfolded, decoded lines from CardLines one at a time and hands those between
 * BEGIN and END to readProperty. PropiedadVCard, TipoVCard and ValorVCard each parse the line
 * afresh through lineParts, so no parsed state is shared between them. The VERSION line sets the
 * escaping rules for the lines after it, so the order of lines matters.
 */
#include <vcard/vcard_text.h>

#include <QStringDecoder>
#include <QStringList>
#include <array>
#include <cctype>

namespace dovra::VCD {

namespace {

// Address books write UTF-8, or on Windows the ANSI code page (Windows-1252 for Spanish); a line that
// is not valid UTF-8 is taken as Windows-1252, so files of both kinds, and files mixing them, read right.
class LineDecoder {
public:
    // UTF-8 is tried first because it rejects most text in other encodings, whereas Windows-1252
    // accepts almost any bytes and would hide real UTF-8.
    QString operator()(QByteArrayView bytes) {
        QString text = utf8_(bytes);
        if (!utf8_.hasError()) {
            return text;
        }
        // The decoder remembers that it met an error; without the reset, later valid lines would
        // be taken as invalid too.
        utf8_.resetState();
        if (windows1252_.isValid()) {
            return windows1252_(bytes);
        }
        // Reached when Qt offers no windows-1252 converter. Latin-1 cannot fail and agrees with it
        // except for the bytes 0x80 to 0x9F.
        return QString::fromLatin1(bytes);
    }

private:
    QStringDecoder utf8_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    QStringDecoder windows1252_{"windows-1252", QStringConverter::Flag::Stateless};
};

bool isQuotedPrintable(const QString& encoding) {
    return encoding.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0;
}

// The unfolded lines of a file: a line ends at CR LF, CR or LF; any line after a quoted-printable value
// that ends in "=" continues it (vCard 2.1's soft line break, after which a blank is part of the value);
// otherwise a line that starts with a blank or a tab continues the one before, without that blank.
class CardLines {
public:
    // Only a view is kept, and pending_ points into it as well, so the bytes must outlive this
    // object.
    explicit CardLines(QByteArrayView bytes) : bytes_(bytes) {}

    // Where a logical line ends shows only once the next physical line is seen, so one line is
    // read ahead and kept in pending_ for the following call. False means that the bytes are used
    // up.
    bool next(QString& line) {
        if (!hasPending_ && !physicalLine(pending_)) {
            return false;
        }
        hasPending_ = false;
        QByteArray logical = pending_.toByteArray();
        qsizetype colon = logical.indexOf(':');
        bool quotedPrintable = colon >= 0 && headerSaysQuotedPrintable(logical.first(colon));
        QByteArrayView following;
        while (physicalLine(following)) {
            const qsizetype appendedAt = logical.size();
            // This test comes before the one for folding so that a leading blank survives: after
            // "NOTE;ENCODING=QUOTED-PRINTABLE:uno=" the line " dos" gives "uno dos".
            if (quotedPrintable && logical.endsWith('=')) {
                logical.chop(1);
                logical += following;
            } else if (!following.isEmpty() && (following.front() == ' ' || following.front() == '\t')) {
                logical += following.sliced(1);
            } else {
                pending_ = following;
                hasPending_ = true;
                break;
            }
            // The header itself may be folded. With "NOTE;ENCODING=QUOTED-" and then "
            // PRINTABLE:a=", the colon and the encoding are known only after joining, and the
            // final "=" must then continue the value. Earlier bytes held no colon, so the search
            // starts at the appended part.
            if (colon < 0) {
                colon = logical.indexOf(':', appendedAt);
                quotedPrintable = colon >= 0 && headerSaysQuotedPrintable(logical.first(colon));
            }
        }
        // Decoding waits until the pieces are joined, because a fold may fall between the bytes of
        // one UTF-8 character.
        line = decode_(logical);
        return true;
    }

private:
    // Searching the whole header finds both the bare word of vCard 2.1 and the ENCODING= form, in
    // any letter case.
    static bool headerSaysQuotedPrintable(QByteArrayView header) {
        return header.toByteArray().toUpper().contains("QUOTED-PRINTABLE");
    }

    // Gives the next line without its ending. An empty line is still a line, and the last one
    // needs no line break. CR LF is consumed as one ending because the LF is looked for after the
    // CR has been passed.
    bool physicalLine(QByteArrayView& line) {
        if (at_ >= bytes_.size()) {
            return false;
        }
        qsizetype end = at_;
        while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') {
            ++end;
        }
        line = bytes_.sliced(at_, end - at_);
        at_ = end;
        if (at_ < bytes_.size() && bytes_[at_] == '\r') {
            ++at_;
        }
        if (at_ < bytes_.size() && bytes_[at_] == '\n') {
            ++at_;
        }
        return true;
    }

    QByteArrayView bytes_;
    qsizetype at_ = 0;
    QByteArrayView pending_;
    bool hasPending_ = false;
    LineDecoder decode_;
};

struct LineParts {
    QString name;
    QStringList types;
    QString encoding;
    QString charset;
    // Stays -1 when the line has no colon that ends its header. An empty value instead has its
    // start at the end of the line.
    qsizetype valueStart = -1;
};

QString unquoted(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"'))) {
        return trimmed.mid(1, trimmed.size() - 2);
    }
    return trimmed;
}

// vCard 2.1 writes parameters without a name, as in "TEL;HOME;FAX:", so a bare word is an encoding
// if it is in the list and a type otherwise. Named parameters other than TYPE, ENCODING and
// CHARSET are dropped.
void addParameter(LineParts& parts, const QString& parameter) {
    const qsizetype equals = parameter.indexOf(QLatin1Char('='));
    if (equals < 0) {
        const QString bare = parameter.trimmed();
        static const std::array<QLatin1String, 5> encodings{QLatin1String("QUOTED-PRINTABLE"),
                                                            QLatin1String("BASE64"), QLatin1String("8BIT"),
                                                            QLatin1String("7BIT"), QLatin1String("B")};
        for (const QLatin1String encoding : encodings) {
            if (bare.compare(encoding, Qt::CaseInsensitive) == 0) {
                parts.encoding = bare;
                return;
            }
        }
        if (!bare.isEmpty()) {
            parts.types << bare;
        }
        return;
    }
    const QString name = parameter.left(equals).trimmed();
    const QString value = unquoted(parameter.mid(equals + 1));
    if (name.compare(QLatin1String("TYPE"), Qt::CaseInsensitive) == 0) {
        // Quotes are removed before the split, so TYPE="home,voice" gives two types just as
        // TYPE=home,voice does.
        for (const QString& type : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            parts.types << type.trimmed();
        }
    } else if (name.compare(QLatin1String("ENCODING"), Qt::CaseInsensitive) == 0) {
        parts.encoding = value;
    } else if (name.compare(QLatin1String("CHARSET"), Qt::CaseInsensitive) == 0) {
        parts.charset = value;
    }
}

// name[;parameter]...:value, where a parameter value may stand in double quotes holding ";" and ":".
LineParts lineParts(const QString& line) {
    LineParts parts;
    qsizetype at = 0;
    while (at < line.size() && line.at(at) != QLatin1Char(';') && line.at(at) != QLatin1Char(':')) {
        ++at;
    }
    const QString name = line.left(at);
    // A group prefix is dropped, so "item1.TEL" is read as "TEL". Without a dot lastIndexOf gives
    // -1, and the whole name is kept.
    parts.name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    while (at < line.size() && line.at(at) == QLatin1Char(';')) {
        const qsizetype start = ++at;
        bool quoted = false;
        while (at < line.size() &&
               (quoted || (line.at(at) != QLatin1Char(';') && line.at(at) != QLatin1Char(':')))) {
            if (line.at(at) == QLatin1Char('"')) {
                quoted = !quoted;
            }
            ++at;
        }
        addParameter(parts, line.mid(start, at - start));
    }
    if (at < line.size()) {
        parts.valueStart = at + 1;
    }
    return parts;
}

bool isHexDigit(char c) {
    // The cast is needed because isxdigit is undefined for negative values, which a plain char
    // above 0x7F can have.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// "=XX" stands for the byte XX; an "=" not followed by two hexadecimal digits stands for itself.
QByteArray quotedPrintableDecoded(const QByteArray& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bound keeps a cut "=" or "=4" at the end of the text as it stands. "=C3=A9" gives
        // the two bytes of "é" in UTF-8.
        if (text.at(i) == '=' && i + 2 < text.size() && isHexDigit(text.at(i + 1)) &&
            isHexDigit(text.at(i + 2))) {
            bytes += QByteArray::fromHex(text.mid(i + 1, 2));
            i += 2;
        } else {
            bytes += text.at(i);
        }
    }
    return bytes;
}

// The charset the line names is used if Qt knows it; an unknown or absent name falls back to the
// guess made by LineDecoder.
QString decodedValue(const QByteArray& bytes, const QString& charset) {
    if (!charset.isEmpty()) {
        QStringDecoder named(charset.toLatin1().constData(), QStringConverter::Flag::Stateless);
        if (named.isValid()) {
            return named(bytes);
        }
    }
    return LineDecoder()(bytes);
}

// vCard 2.1 escapes only ";"; later versions escape "\", ",", ";" and ":" with a backslash and write a
// line break as "\n".
QString unescaped(const QString& value, bool version21) {
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash that ends the value stands for itself. Under version 2.1 the text "C:\new"
        // is unchanged, while under the later rules its "\n" becomes a line break.
        if (c != QLatin1Char('\\') || i + 1 == value.size() ||
            (version21 && value.at(i + 1) != QLatin1Char(';'))) {
            result += c;
            continue;
        }
        const QChar escapedChar = value.at(++i);
        result +=
            escapedChar == QLatin1Char('n') || escapedChar == QLatin1Char('N') ? QChar(u'\n') : escapedChar;
    }
    return result;
}

// The components of a structured value, cut at every ";" that is not escaped, each unescaped.
QStringList components(const QString& value, bool version21) {
    QStringList items;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An escaped pair is skipped whole, so "a\;b;c" gives "a;b" and "c", while in "a\\;b"
        // under the later rules the second backslash belongs to the first and the semicolon does
        // cut. At least one item is returned, even for an empty value.
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size() &&
            (!version21 || value.at(i + 1) == QLatin1Char(';'))) {
            ++i;
        } else if (value.at(i) == QLatin1Char(';')) {
            items << unescaped(value.mid(start, i - start), version21);
            start = i + 1;
        }
    }
    items << unescaped(value.mid(start), version21);
    return items;
}

bool named(const QString& name, QLatin1String expected) {
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

bool cardBoundary(const QString& line, QLatin1String boundary) {
    return named(PropiedadVCard(line), boundary) &&
           ValorVCard(line).trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
}

struct SingleValue {
    QLatin1String property;
    QString DatosContacto::*member;
};

// Properties copied whole into one member. A property that comes twice keeps its last value.
constexpr std::array<SingleValue, 6> kSingleValues{{
    {QLatin1String("FN"), &DatosContacto::Nombre},
    {QLatin1String("EMAIL"), &DatosContacto::Email},
    {QLatin1String("UID"), &DatosContacto::Identificador},
    {QLatin1String("URL"), &DatosContacto::Web},
    {QLatin1String("NOTE"), &DatosContacto::Observaciones},
    {QLatin1String("BDAY"), &DatosContacto::FechaNacimiento},
}};

void readAddress(const QString& value, bool version21, DatosContacto& contact) {
    const QStringList items = components(value, version21);
    QString DatosContacto::*const members[] = {&DatosContacto::Direccion, &DatosContacto::Poblacion,
                                               &DatosContacto::Provincia, &DatosContacto::CodigoPostal};
    // The first two components of ADR, the post office box and the extended address, are skipped:
    // ";;Calle Mayor 1;Toledo;Toledo;45001" fills the four members from items 2 to 5. The order of
    // members must follow that of the components. A shorter value leaves the remaining members
    // untouched.
    for (qsizetype i = 0; i < qsizetype(std::size(members)) && i + 2 < items.size(); ++i) {
        contact.*members[i] = items.at(i + 2);
    }
}

// Several telephone lines of one kind are kept, joined in the order of the file.
void readTelephone(const QString& line, const QString& value, DatosContacto& contact) {
    if (value.isEmpty()) {
        return;
    }
    // Any type containing FAX sends the number to Fax; all other telephones, mobiles included, go
    // to Telefono. Two voice lines "925 1" and "600 2" give "925 1 - 600 2".
    QString& target =
        TipoVCard(line).contains(QLatin1String("FAX"), Qt::CaseInsensitive) ? contact.Fax : contact.Telefono;
    target = target.isEmpty() ? value : target + QStringLiteral(" - ") + value;
}

void readProperty(const QString& line, bool version21, DatosContacto& contact) {
    const QString name = PropiedadVCard(line);
    if (named(name, QLatin1String("ADR"))) {
        // The address is passed on still escaped, because after unescaping a semicolon inside a
        // component would look like a separator.
        readAddress(ValorVCard(line), version21, contact);
        return;
    }
    if (named(name, QLatin1String("TEL"))) {
        readTelephone(line, unescaped(ValorVCard(line), version21), contact);
        return;
    }
    for (const SingleValue& single : kSingleValues) {
        if (named(name, single.property)) {
            contact.*single.member = unescaped(ValorVCard(line), version21);
            return;
        }
    }
}

// UTF-16 is turned into UTF-8 here because CardLines looks for line ends and colons byte by byte.
// Text without a mark passes unchanged and is judged line by line later.
QByteArray withoutByteOrderMark(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return QString(utf16(bytes.sliced(2))).toUtf8();
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return bytes.sliced(3).toByteArray();
    }
    return bytes.toByteArray();
}

} // namespace

QString PropiedadVCard(const QString& linea) {
    return lineParts(linea).name;
}

QString TipoVCard(const QString& linea) {
    return lineParts(linea).types.join(QLatin1Char(','));
}

// Only quoted-printable is decoded here; a value in another encoding, such as BASE64, is returned
// as written. Backslash escapes stay too, since undoing them depends on the card's version.
QString ValorVCard(const QString& linea) {
    const LineParts parts = lineParts(linea);
    if (parts.valueStart < 0) {
        return QString();
    }
    const QString value = linea.mid(parts.valueStart);
    if (!isQuotedPrintable(parts.encoding)) {
        return value;
    }
    // All the bytes are gathered before any are decoded, because one character may span several
    // "=XX" groups.
    return decodedValue(quotedPrintableDecoded(value.toUtf8()), parts.charset);
}

bool readCard(QByteArrayView bytes, DatosContacto& contact) {
    contact = {};
    // CardLines keeps a view of this array, so it has to live as long as lines does.
    const QByteArray text = withoutByteOrderMark(bytes);
    CardLines lines(text);
    QString line;
    bool inCard = false;
    bool version21 = false;
    while (lines.next(line)) {
        // Whatever stands before BEGIN:VCARD is passed over.
        if (!inCard) {
            inCard = cardBoundary(line, QLatin1String("BEGIN"));
        } else if (cardBoundary(line, QLatin1String("END"))) {
            // Later cards in the same bytes are not read.
            break;
        } else if (named(PropiedadVCard(line), QLatin1String("VERSION"))) {
            // Until a VERSION line is met, the rules of the later versions apply.
            version21 = ValorVCard(line).trimmed() == QLatin1String("2.1");
        } else if (line.contains(QLatin1Char(':'))) {
            readProperty(line, version21, contact);
        }
    }
    // A card that breaks off before its END line still counts, with the properties read so far.
    return inCard;
}

} // namespace dovra::VCD
