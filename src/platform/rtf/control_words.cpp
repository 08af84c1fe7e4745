/*
 * Tells what an RTF control word means, from a table that makeTable builds once and meaningOf
 * searches. Synonyms and close variants share one Word, so the caller deals with far fewer cases
 * than there are names. Words that stand for a single character share Word::Character and carry
 * that character beside it.
 */
#include <rtf/control_words.h>

#include <QHash>

namespace dovra::rtf {

namespace {

// The keys are views that own no bytes. That holds because each name is a string literal, which
// lives as long as the program; a name built at run time would leave a dangling key.
QHash<QByteArrayView, WordMeaning> makeTable() {
    QHash<QByteArrayView, WordMeaning> table;
    // Files several names under one meaning, with a null character. Inserting a name twice would
    // keep only the later meaning.
    const auto add = [&table](std::initializer_list<QByteArrayView> names, Word word) {
        for (const QByteArrayView name : names) {
            table.insert(name, {word, QChar()});
        }
    };
    add({"ansi"}, Word::Ansi);
    add({"mac"}, Word::Mac);
    add({"pc"}, Word::Pc);
    add({"pca"}, Word::Pca);
    add({"ansicpg"}, Word::AnsiCodePage);
    add({"deff"}, Word::DefaultFont);
    add({"deftab"}, Word::DefaultTab);
    add({"uc"}, Word::UnicodeSkip);
    add({"fonttbl"}, Word::FontTable);
    add({"colortbl"}, Word::ColourTable);
    // Destinations whose text is not part of the page. Writers mark newer ones with \*, which skips them
    // whatever their name; these are the ones older writers leave unmarked.
    add({"stylesheet",
         "info",
         "pict",
         "object",
         "objdata",
         "header",
         "headerl",
         "headerr",
         "headerf",
         "footer",
         "footerl",
         "footerr",
         "footerf",
         "footnote",
         "annotation",
         "atnid",
         "atnauthor",
         "fldinst",
         "xe",
         "tc",
         "txe",
         "rxe",
         "pn",
         "pntxta",
         "pntxtb",
         "listtable",
         "listoverridetable",
         "revtbl",
         "rsidtbl",
         "filetbl",
         "themedata",
         "colorschememapping",
         "latentstyles",
         "datastore",
         "xmlnstbl",
         "pgdsctbl",
         "nonshppict",
         "shp",
         "shpinst",
         "sp",
         "template",
         "docvar",
         "userprops",
         "private",
         "bkmkstart",
         "bkmkend",
         "generator"},
        Word::SkippedDestination);
    add({"fcharset"}, Word::FontCharset);
    add({"cpg"}, Word::FontCodePage);
    add({"froman"}, Word::FontRoman);
    add({"fswiss"}, Word::FontSwiss);
    add({"fmodern"}, Word::FontModern);
    add({"fscript"}, Word::FontScript);
    add({"fdecor"}, Word::FontDecor);
    add({"ftech"}, Word::FontTech);
    add({"red"}, Word::Red);
    add({"green"}, Word::Green);
    add({"blue"}, Word::Blue);
    add({"u"}, Word::Unicode);
    add({"bin"}, Word::Binary);
    // The ends of sections, pages and table rows are treated as plain paragraph ends.
    add({"par", "sect", "page", "row", "nestrow"}, Word::Paragraph);
    add({"line"}, Word::Line);
    add({"tab"}, Word::Tab);
    // Cells have their own meaning, apart from the row ends above, so a row's cells can stay on
    // one line.
    add({"cell", "nestcell"}, Word::Cell);
    add({"plain"}, Word::Plain);
    add({"f"}, Word::Font);
    add({"fs"}, Word::FontSize);
    add({"b"}, Word::Bold);
    add({"i"}, Word::Italic);
    // All the underline styles come down to one: dashes, waves and thickness are lost here.
    // "ulnone" is kept apart because it switches underlining off.
    add({"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
         "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"},
        Word::Underline);
    add({"ulnone"}, Word::UnderlineNone);
    add({"strike", "striked"}, Word::Strike);
    add({"v"}, Word::Hidden);
    add({"cf"}, Word::Colour);
    // Three ways of colouring the background, treated as one.
    add({"highlight", "cb", "chcbpat"}, Word::Highlight);
    add({"super"}, Word::Superscript);
    add({"sub"}, Word::Subscript);
    add({"nosupersub"}, Word::NoSuperSub);
    add({"pard"}, Word::ParagraphDefault);
    add({"ql"}, Word::AlignLeft);
    add({"qc"}, Word::AlignCenter);
    add({"qr"}, Word::AlignRight);
    add({"qj", "qd"}, Word::AlignJustify);
    add({"li", "lin"}, Word::LeftIndent);
    add({"ri", "rin"}, Word::RightIndent);
    add({"fi"}, Word::FirstIndent);
    add({"sb"}, Word::SpaceBefore);
    add({"sa"}, Word::SpaceAfter);
    add({"tx", "tb"}, Word::TabStop);
    // Words that stand for one character: "emdash" becomes Word::Character with U+2014, so a new
    // one needs only a line here and no new Word.
    const std::pair<QByteArrayView, char16_t> characters[] = {
        {"emdash", u'\u2014'},  {"endash", u'\u2013'},    {"bullet", u'\u2022'},    {"lquote", u'\u2018'},
        {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'},
        {"enspace", u'\u2002'}, {"qmspace", u'\u2005'},   {"zwj", u'\u200D'},       {"zwnj", u'\u200C'},
        {"zwbo", u'\u200B'},    {"ltrmark", u'\u200E'},   {"rtlmark", u'\u200F'},
    };
    for (const auto& [name, character] : characters) {
        table.insert(name, {Word::Character, QChar(character)});
    }
    return table;
}

} // namespace

// The name must come without its backslash and numeric parameter, as the keys do: "fs", not
// "\fs24". Matching is exact and case-sensitive, and an unknown name gives a default-constructed
// WordMeaning.
WordMeaning meaningOf(QByteArrayView name) {
    // Built at the first call and only read afterwards; C++ guarantees that this initialization
    // happens once even when threads arrive together.
    static const QHash<QByteArrayView, WordMeaning> table = makeTable();
    return table.value(name);
}

} // namespace dovra::rtf
