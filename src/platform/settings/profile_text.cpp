#include <settings/profile_text.h>

#include <db/secrets.h>

#include <QList>
#include <QStringDecoder>
#include <initializer_list>

namespace dovra::settings::profile {

namespace {

// One line of the file: where its bytes start, how many there are without the line break, and how long
// the line break after it is (0 for a last line without one).
struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype breakLength = 0;
};

QList<Line> splitLines(const QByteArray& content) {
    QList<Line> lines;
    qsizetype start = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < content.size()) {
        const qsizetype newline = content.indexOf('\n', start);
        if (newline < 0) {
            lines.append({start, content.size() - start, 0});
            break;
        }
        const bool crlf = newline > start && content.at(newline - 1) == '\r';
        lines.append({start, newline - start - (crlf ? 1 : 0), crlf ? 2 : 1});
        start = newline + 1;
    }
    return lines;
}

// Files written on Windows hold ANSI text; files written here hold UTF-8. Each piece is read as UTF-8
// when it is valid UTF-8, else as Latin-1, so both kinds of file, and files mixing them, read right.
QString decode(QByteArrayView bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        // What was decoded may be part of a value (a password): it goes wiped.
        db::wipe(text);
        return QString::fromLatin1(bytes);
    }
    return text;
}

bool sameName(QByteArrayView bytes, const QString& name) {
    return decode(bytes).compare(name, Qt::CaseInsensitive) == 0;
}

QByteArrayView lineText(const QByteArray& content, const Line& line) {
    return QByteArrayView(content).sliced(line.start, line.length).trimmed();
}

bool isSectionLine(QByteArrayView text) {
    return text.startsWith('[');
}

bool isBlank(QByteArrayView text) {
    return text.isEmpty();
}

QByteArrayView sectionName(QByteArrayView text) {
    QByteArrayView name = text.sliced(1);
    const qsizetype close = name.indexOf(']');
    if (close >= 0) {
        name = name.first(close);
    }
    return name.trimmed();
}

// The key of a "key=value" line; empty for a line without "=".
QByteArrayView keyName(QByteArrayView text) {
    const qsizetype equals = text.indexOf('=');
    return equals < 0 ? QByteArrayView() : text.first(equals).trimmed();
}

QString cleanValue(QByteArrayView raw) {
    const qsizetype nul = raw.indexOf('\0');
    if (nul >= 0) {
        raw = raw.first(nul);
    }
    raw = raw.trimmed();
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front()) {
        raw = raw.sliced(1, raw.size() - 2);
    }
    QString value = decode(raw);
    if (value.size() > kMaxValueLength) {
        const bool splitsPair = value.at(kMaxValueLength - 1).isHighSurrogate();
        value.truncate(splitsPair ? kMaxValueLength - 1 : kMaxValueLength);
    }
    return value;
}

// The lines of the first section named section: [first, last) indexes after its header, or first = -1.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionSpan findSection(const QByteArray& content, const QList<Line>& lines, const QString& section) {
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView text = lineText(content, lines.at(i));
        if (!isSectionLine(text)) {
            continue;
        }
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(sectionName(text), section)) {
            span.header = i;
        }
    }
    span.end = lines.size();
    return span;
}

// content with length bytes at position replaced by the pieces, made in one buffer of its final size: the
// file's text holds the database's password and the remembered login, and a buffer that grew would leave
// its earlier copy behind unwiped.
QByteArray spliced(const QByteArray& content, qsizetype position, qsizetype length,
                   std::initializer_list<QByteArrayView> pieces) {
    qsizetype size = content.size() - length;
    for (const QByteArrayView piece : pieces) {
        size += piece.size();
    }
    QByteArray result;
    result.reserve(size);
    result.append(QByteArrayView(content).first(position));
    for (const QByteArrayView piece : pieces) {
        result.append(piece);
    }
    result.append(QByteArrayView(content).sliced(position + length));
    return result;
}

bool hasLineBreakOrNul(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QChar(0));
}

} // namespace

QString read(const QByteArray& content, const QString& section, const QString& key) {
    if (key.isEmpty()) {
        return {};
    }
    const QList<Line> lines = splitLines(content);
    const SectionSpan span = findSection(content, lines, section);
    for (qsizetype i = span.header + 1; span.header >= 0 && i < span.end; ++i) {
        const QByteArrayView text = lineText(content, lines.at(i));
        const QByteArrayView name = keyName(text);
        if (!name.isEmpty() && sameName(name, key)) {
            return cleanValue(text.sliced(text.indexOf('=') + 1));
        }
    }
    return {};
}

bool writable(const QString& section, const QString& key, const QString& value) {
    const QString trimmedSection = section.trimmed();
    const QString trimmedKey = key.trimmed();
    return !trimmedSection.isEmpty() && !trimmedSection.contains(QLatin1Char(']')) &&
           !hasLineBreakOrNul(section) && !trimmedKey.isEmpty() && !trimmedKey.contains(QLatin1Char('=')) &&
           !trimmedKey.startsWith(QLatin1Char('[')) && !hasLineBreakOrNul(key) && !hasLineBreakOrNul(value);
}

QByteArray write(const QByteArray& content, const QString& section, const QString& key,
                 const QString& value) {
    const QByteArray lineBreak =
        content.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray valueText = value.toUtf8();
    QByteArray keyLine = key.trimmed().toUtf8();
    keyLine.reserve(keyLine.size() + 1 + valueText.size());
    keyLine += '=';
    keyLine += valueText;
    db::wipe(valueText);
    const QList<Line> lines = splitLines(content);
    const SectionSpan span = findSection(content, lines, section);

    QByteArray result;
    if (span.header < 0) {
        const QByteArray header = '[' + section.trimmed().toUtf8() + ']';
        const bool ended = content.isEmpty() || content.endsWith('\n');
        result = spliced(
            content, content.size(), 0,
            {ended ? QByteArrayView() : QByteArrayView(lineBreak), header, lineBreak, keyLine, lineBreak});
    } else {
        qsizetype lastFilled = span.header;
        qsizetype replaced = -1;
        for (qsizetype i = span.header + 1; i < span.end && replaced < 0; ++i) {
            const QByteArrayView text = lineText(content, lines.at(i));
            const QByteArrayView name = keyName(text);
            if (!name.isEmpty() && sameName(name, key)) {
                replaced = i;
            } else if (!isBlank(text)) {
                lastFilled = i;
            }
        }
        if (replaced >= 0) {
            const Line& line = lines.at(replaced);
            result = spliced(content, line.start, line.length, {keyLine});
        } else if (const Line& after = lines.at(lastFilled); after.breakLength == 0) {
            result = spliced(content, after.start + after.length, 0, {lineBreak, keyLine});
        } else {
            result =
                spliced(content, after.start + after.length + after.breakLength, 0, {keyLine, lineBreak});
        }
    }
    db::wipe(keyLine);
    return result;
}

} // namespace dovra::settings::profile
