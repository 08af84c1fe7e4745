#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

namespace dovra::rtf {

// What the character properties of a group hold; compared as a whole to cut the text into runs.
struct CharacterState {
    enum class Position { Normal, Superscript, Subscript };

    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int colour = 0;    // index into the colour table; 0 is the automatic colour
    int highlight = 0; // index into the colour table; 0 is none
    Position position = Position::Normal;

    bool operator==(const CharacterState&) const = default;
};

// Lengths in twips, as RTF gives them.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int firstLine = 0;
    int before = 0;
    int after = 0;
    QList<int> tabs;

    bool operator==(const ParagraphState&) const = default;
};

enum class Destination {
    Text,        // shown
    Skip,        // read for its structure only
    FontTable,   // \fonttbl
    ColourTable, // \colortbl
};

struct GroupState {
    CharacterState character;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \ucN: how many characters stand for the one of each \uN
};

struct FontEntry {
    QString family;
    int codePage = 0; // 0: the document's
    QFont::StyleHint hint = QFont::AnyStyle;
};

// The document's font and colour tables and code page, as its header declares them.
struct DocumentTables {
    QHash<int, FontEntry> fonts;
    QList<QColor> colours; // an invalid colour stands for the automatic one
    int defaultFont = 0;
    int defaultTab = 720; // twips between the tab stops that no \tx sets
    int codePage = 1252;

    const FontEntry* font(int number) const {
        const auto found = fonts.constFind(number < 0 ? defaultFont : number);
        return found == fonts.cend() ? nullptr : &found.value();
    }
    int codePageOf(int number) const {
        const FontEntry* entry = font(number);
        return entry != nullptr && entry->codePage != 0 ? entry->codePage : codePage;
    }
};

} // namespace dovra::rtf
