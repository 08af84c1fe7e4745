/*
 * Keeps cell texts packed in one byte buffer, each known by a single number, and edits short
 * attribute lists in which order is kept.
 */
#include <spreadsheet/sheet_model.h>

namespace dovra::spreadsheet {

TextStore::Span TextStore::add(QByteArrayView utf8) {
    if (utf8.size() > kMaxBytes) {
        qsizetype size = kMaxBytes;
        // `utf8[size]` is the first byte to be dropped; while it continues a character, the cut
        // moves back to where that character starts.
        while (size > 0 && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80) {
            --size; // not inside a character
        }
        utf8 = utf8.first(size);
    }
    if (utf8.isEmpty()) {
        return 0;
    }
    const auto offset = quint64(bytes_.size());
    bytes_.append(utf8);
    // The low 24 bits hold the length and the rest the offset: 5 bytes at offset 2 give 33554437.
    // Zero is left for empty text.
    return offset << 24 | quint64(utf8.size());
}

TextStore::Span TextStore::add(QStringView text) {
    return add(QByteArrayView(text.toUtf8()));
}

QByteArray attribute(const Attributes& attributes, const QByteArray& name) {
    for (const auto& [key, value] : attributes) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

void setAttribute(Attributes& attributes, const QByteArray& name, const QByteArray& value) {
    for (auto& [key, current] : attributes) {
        if (key == name) {
            current = value;
            return;
        }
    }
    attributes.append({name, value});
}

void removeAttribute(Attributes& attributes, const QByteArray& name) {
    attributes.removeIf([&](const QPair<QByteArray, QByteArray>& entry) { return entry.first == name; });
}

} // namespace dovra::spreadsheet
