/*
 * Reads and writes the XML parts of a workbook on top of pugixml. Parsing fills a document that
 * the lookup helpers then walk, comparing element names without their namespace prefix, while a
 * new element takes the prefix of its parent and a place after its predecessors. A document goes
 * back to bytes through serialize; the append helpers instead escape text for XML written straight
 * into a byte array. Cell text has a second layer of its own, the _xHHHH_ escapes, with
 * encodeCellText and decodeCellText as a pair.
 */
#include <spreadsheet/xml_support.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace dovra::spreadsheet::xml {

namespace {

struct ByteWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

// Reads as far as text[6], so the caller makes sure that seven bytes are there. The `x` must be
// lower case, while the four digits may be in either case.
bool isHexEscape(const char* text) {
    if (text[0] != '_' || text[1] != 'x' || text[6] != '_') {
        return false;
    }
    for (int i = 2; i < 6; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

// Characters that XML 1.0 cannot hold, and the carriage return, which a reader would turn into a
// line feed.
bool needsEscape(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF;
}

// Markup characters always; in an attribute also the quote and the white space a reader would turn
// into spaces.
const char* escapeFor(char c, bool attribute) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return attribute ? "&quot;" : nullptr;
    case '\t':
        return attribute ? "&#9;" : nullptr;
    case '\n':
        return attribute ? "&#10;" : nullptr;
    case '\r':
        return attribute ? "&#13;" : nullptr;
    default:
        return nullptr;
    }
}

void appendEscaped(QByteArray& out, QByteArrayView text, bool attribute) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Runs without special characters are copied in one piece. With an ampersand at index 4 of
        // ten bytes, bytes 0 to 3 are copied, then the replacement, and `start` becomes 5.
        if (const char* replacement = escapeFor(text[i], attribute)) {
            out.append(text.data() + start, i - start);
            out.append(replacement);
            start = i + 1;
        }
    }
    out.append(text.data() + start, text.size() - start);
}

} // namespace

Status parse(const QByteArray& data, pugi::xml_document& document, const QString& partName) {
    // parse_ws_pcdata_single keeps white space that is the only content of its element, which
    // pugixml drops by default. parse_doctype keeps the declaration as a node; without it the loop
    // below would find nothing to refuse.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_doctype;
    const pugi::xml_parse_result result =
        document.load_buffer(data.constData(), size_t(data.size()), options);
    if (!result) {
        return Status::failure(QStringLiteral("La parte %1 del libro no es un XML válido (%2).")
                                   .arg(partName, QString::fromUtf8(result.description())));
    }
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            return Status::failure(
                QStringLiteral("La parte %1 del libro contiene una declaración de tipo de documento, "
                               "que un libro no admite.")
                    .arg(partName));
        }
    }
    return Status::success();
}

QByteArray serialize(const pugi::xml_document& document) {
    ByteWriter writer;
    // The raw format adds no indentation between elements, and pugixml's own declaration is left
    // out because kDeclaration goes in front.
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArray(kDeclaration) + writer.bytes;
}

void appendEscapedText(QByteArray& out, QByteArrayView text) {
    appendEscaped(out, text, false);
}

void appendEscapedAttribute(QByteArray& out, QByteArrayView text) {
    appendEscaped(out, text, true);
}

// The result points into the node's own name, so it lasts no longer than that name does.
const char* localName(const pugi::xml_node& node) {
    const char* name = node.name();
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

pugi::xml_node child(const pugi::xml_node& parent, const char* name) {
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && std::strcmp(localName(node), name) == 0) {
            return node;
        }
    }
    return {};
}

pugi::xml_node nextSibling(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
        if (next.type() == pugi::node_element && std::strcmp(localName(next), name) == 0) {
            return next;
        }
    }
    return {};
}

pugi::xml_node insertInOrder(pugi::xml_node parent, const char* name,
                             std::initializer_list<const char*> predecessors) {
    pugi::xml_node after;
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        for (const char* predecessor : predecessors) {
            if (std::strcmp(localName(node), predecessor) == 0) {
                // The search goes on after a match: the last child that matches any predecessor
                // wins, whatever the order of the list. With no match the new element becomes the
                // first child.
                after = node;
            }
        }
    }
    const QByteArray qualifiedName = qualified(parent, name);
    return after ? parent.insert_child_after(qualifiedName.constData(), after)
                 : parent.prepend_child(qualifiedName.constData());
}

QByteArray qualified(const pugi::xml_node& parent, const char* name) {
    const char* parentName = parent.name();
    const char* colon = std::strchr(parentName, ':');
    if (!colon) {
        return QByteArray(name);
    }
    // The length includes the colon, so a parent `x:row` and the name `c` give `x:c`.
    return QByteArray(parentName, qsizetype(colon - parentName + 1)) + name;
}

QString decodeCellText(const char* text) {
    if (!std::strstr(text, "_x")) {
        return QString::fromUtf8(text);
    }
    const size_t length = std::strlen(text);
    QString result;
    size_t start = 0;
    for (size_t i = 0; i + 7 <= length; ++i) {
        if (isHexEscape(text + i)) {
            result += QString::fromUtf8(text + start, qsizetype(i - start));
            result += QChar(char16_t(std::strtoul(QByteArray(text + i + 2, 4).constData(), nullptr, 16)));
            // Together with the loop's ++i this moves past the closing underscore, so decoded text
            // is not read again: `_x005F_x000A_` becomes the plain text `_x000A_`, not a line
            // feed.
            i += 6;
            start = i + 1;
        }
    }
    result += QString::fromUtf8(text + start, qsizetype(length - start));
    return result;
}

QByteArray encodeCellText(const QString& text) {
    QString encoded;
    encoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Text that already looks like an escape gets its first underscore encoded, so `_x000A_`
        // is written as `_x005F_x000A_` and decodes to itself. The length test must come before
        // the reads at i + 1 and i + 6.
        const bool literalEscape = c == u'_' && i + 7 <= text.size() && text[i + 1] == u'x' &&
                                   text[i + 6] == u'_' && isHexEscape(text.mid(i, 7).toLatin1().constData());
        if (needsEscape(c) || literalEscape) {
            // toUpper also raises the `x`, which isHexEscape wants in lower case, so it is put
            // back. The character 0x0B gives `_x000B_`.
            encoded +=
                QStringLiteral("_x%1_").arg(int(c), 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
        } else {
            encoded += text[i];
        }
    }
    return encoded.toUtf8();
}

} // namespace dovra::spreadsheet::xml
