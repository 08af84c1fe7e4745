#pragma once

#include <QByteArrayView>
#include <QChar>

namespace dovra::rtf {

// What the reader does with a control word; words not listed are passed over.
enum class Word {
    Unknown,
    // Header.
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    DefaultTab,
    UnicodeSkip,
    // Destinations.
    FontTable,
    ColourTable,
    SkippedDestination,
    // Font table and colour table entries.
    FontCharset,
    FontCodePage,
    FontRoman,
    FontSwiss,
    FontModern,
    FontScript,
    FontDecor,
    FontTech,
    Red,
    Green,
    Blue,
    // Text.
    Unicode,
    Binary,
    Paragraph,
    Line,
    Tab,
    Cell,
    Character,
    // Character properties.
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    Colour,
    Highlight,
    Superscript,
    Subscript,
    NoSuperSub,
    // Paragraph properties.
    ParagraphDefault,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    TabStop,
};

struct WordMeaning {
    Word word = Word::Unknown;
    QChar character; // Word::Character: the character it stands for
};

WordMeaning meaningOf(QByteArrayView name);

} // namespace dovra::rtf
