/*
 * Checks what the RTF reader makes of a page by reading it into a QTextDocument and then
 * inspecting that document's blocks, text fragments and layout. Tables of cases drive three
 * parameterised suites, for paragraph text, character format and refused input, while single tests
 * cover paragraph format, the nesting limit, files on disk and pages from other word processors.
 * Small lookup functions turn a document into a list of strings or find the format of a piece of
 * text, and they report a failure of their own when the text is missing. Two macros must name the
 * folders that hold the fixture pages and the program's help pages. No state is shared between
 * tests, since each reads into a document of its own.
 */
#include <rtf/rtf_reader.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

// A QTextDocument has at least one block even when it is empty, so an empty page gives a list of
// one empty string, not an empty list.
QStringList paragraphs(const QTextDocument& document) {
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        texts << block.text();
    }
    return texts;
}

// The format of the run of text that holds needle.
QTextCharFormat formatOf(const QTextDocument& document, const QString& needle) {
    // The first match in document order wins, and a fragment holds only characters of one format.
    // A needle must therefore lie wholly inside one run: text that is half bold and half normal is
    // not found.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().text().contains(needle)) {
                return fragment.fragment().charFormat();
            }
        }
    }
    // This records a failure without stopping the test, so the caller goes on with a default
    // format and its own checks may fail as well.
    ADD_FAILURE() << "no text " << needle.toStdString();
    return {};
}

// Returns the first paragraph that contains needle, so a word that also occurs later in the page
// finds its earliest paragraph, such as the title.
QTextBlock blockWith(const QTextDocument& document, const QString& needle) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(needle)) {
            return block;
        }
    }
    ADD_FAILURE() << "no paragraph with " << needle.toStdString();
    return {};
}

// Wraps body as raw RTF, with nothing escaped, in a header whose only font is Arial as \f0, the
// default. A case that needs another code page, more fonts or a colour table has to write out its
// own header.
QByteArray page(const QByteArray& body) {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}" + body + "}";
}

// What a page's text reads as: its paragraphs, each as its text.
struct TextCase {
    const char* label;
    // The whole input, header included, unlike the body of a FormatCase.
    QByteArray rtf;
    // A table cell's end appears here as a tab and a line break inside a paragraph as U+2028, so
    // neither starts a new entry.
    QStringList expected;
};

// GoogleTest finds this function by the type of its argument and uses it to describe the
// parameter, so a failing case is named by its label and not by a dump of its bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.label;
}

class PageText : public testing::TestWithParam<TextCase> {};

TEST_P(PageText, ReadsAsItsParagraphs) {
    QTextDocument document;
    const rtf::Status result = rtf::read(GetParam().rtf, document);
    // Stops here on a refused page, so that the reader's own reason is reported without a useless
    // comparison of paragraphs after it.
    ASSERT_TRUE(result.ok()) << result.description().toStdString();
    EXPECT_EQ(paragraphs(document), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageText,
    testing::Values(
        TextCase{"paragraphs", page("Uno\\par Dos\\par\r\nTres"), {"Uno", "Dos", "Tres"}},
        TextCase{"a final paragraph mark adds no paragraph", page("Uno\\par Dos\\par\r\n"), {"Uno", "Dos"}},
        TextCase{"an empty paragraph is kept", page("Uno\\par\\par Dos\\par"), {"Uno", "", "Dos"}},
        TextCase{"line ends in the source are not text", page("Uno\r\ndos\ntres\\par"), {"Unodostres"}},
        TextCase{"a backslash before a line end ends a paragraph", page("Uno\\\r\nDos"), {"Uno", "Dos"}},
        TextCase{"tabs and line breaks", page("a\\tab b\tc\\line d"), {"a\tb\tc\u2028d"}},
        TextCase{"the blank after a control word belongs to it", page("\\b  dos\\b0 x"), {" dosx"}},
        TextCase{"escaped characters", page("\\{a\\}\\\\b"), {"{a}\\b"}},
        TextCase{"code page escapes", page("Atenci\\'f3n \\'80 \\'bfS\\'ed?"), {"Atención € ¿Sí?"}},
        TextCase{"8-bit text in the document's code page",
                 "{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8\xe2\xe5\xf2}",
                 {"Привет"}},
        TextCase{
            "a font's character set",
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'cf\\'f0\\f0  \\'cf}",
            {"Пр Ï"}},
        TextCase{
            "a double-byte character in two escapes",
            "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 \\'93\\'fa\\'96\\'7b}",
            {"日本"}},
        TextCase{"the UTF-8 code page", "{\\rtf1\\ansi\\ansicpg65001 Espa\\'c3\\'b1a}", {"España"}},
        TextCase{
            "unicode escapes skip their fallback", page("\\u243\\'f3 \\u8364?\\u-3913?x"), {"ó €\uF0B7x"}},
        TextCase{"\\uc sets how many fallback characters",
                 page("\\uc2\\u233 xxy{\\uc0\\u233 z}\\u233 ab"),
                 {"éyézé"}},
        TextCase{"a fallback ends with its group", page("{\\uc3\\u233 x}y"), {"éy"}},
        TextCase{"a character outside the basic plane", page("\\uc1\\u-10179?\\u-8704?"), {"😀"}},
        TextCase{"a lone surrogate", page("a\\u-10179?b\\u-8704?c"), {"a\uFFFDb\uFFFDc"}},
        TextCase{"named characters",
                 page("\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote"),
                 {"—–•‘’“”"}},
        TextCase{"control symbols", page("a\\~b\\_c\\-d\\:e\\|f"), {"a\u00A0b\u2011c\u00ADdef"}},
        TextCase{"bullets of symbol fonts",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}"
                 "{\\f1\\'b7}{\\f2\\'a7\\'d8}\\f0\\'b7}",
                 {"•▪➢·"}},
        TextCase{"list numbers and bullets as written",
                 page("{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Uno\\par"
                      "{\\listtext\\pard\\plain \\u8226\\'95\\tab}Dos\\par{\\pntext 1.\\tab}Tres\\par"),
                 {"·\tUno", "•\tDos", "1.\tTres"}},
        TextCase{
            "ignorable and unknown destinations",
            page("{\\*\\generator Writer;}{\\*\\unknown {\\b x}y}A{\\info{\\title T}}B{\\stylesheet{\\s0 "
                 "Normal;}}C{\\header H}{\\footer F}{\\pict\\wmetafile8 0102}D{\\*\\listtable{\\list}}"),
            {"ABCD"}},
        TextCase{"unknown control words", page("a\\unknownword12 b\\xyz\\foo-3 c"), {"abc"}},
        TextCase{"a field shows its result",
                 page("Ver {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Ayuda}}."),
                 {"Ver Ayuda."}},
        TextCase{"hidden text", page("a{\\v oculto}b\\v c\\v0 d"), {"abd"}},
        TextCase{
            "binary data is passed over", page("a{\\*\\blipuid x}{\\pict\\bin4 }}{x}b\\bin3 \\}{c"), {"abc"}},
        TextCase{"table cells as tabs",
                 page("\\trowd\\cellx100\\cellx200 a\\cell b\\cell\\row c"),
                 {"a\tb\t", "c"}},
        TextCase{"control characters in the text",
                 page("a\x01\x1f"
                      "b\\uc0\\u0 c\\u13 d"),
                 {"abcd"}},
        TextCase{"text after the document is not read", page("a") + "\r\n{\\rtf1 b}\0\0 basura", {"a"}},
        TextCase{"leading blank lines", "\r\n  {\\rtf1 a}", {"a"}},
        TextCase{"an empty page", "{\\rtf1}", {""}}));

// The character properties that a run of text carries.
struct FormatCase {
    const char* label;
    // Placed after the font and colour tables that the test supplies, so it may use \f0 to \f2 and
    // \cf0 to \cf2 without declaring them.
    QByteArray body;
    // Must occur first in the run under test, because the lookup takes the first fragment that
    // contains it. That is why text before that run is written with other letters.
    const char* needle;
    bool bold;
    bool italic;
    bool underline;
    bool strike;
    // In points, whereas \fs counts half points: \fs20 is expected as 10.
    qreal points;
    const char* colour; // nullptr: the automatic colour
    const char* family; // nullptr: none given
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.label;
}

class CharacterFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(CharacterFormat, FollowsTheControlWords) {
    // The colour table opens with an empty entry, which is index 0, the automatic colour. Red is
    // therefore \cf1 and blue \cf2.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}"
        "{\\f2\\fcharset2 Symbol;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" +
        GetParam().body + "}";
    QTextDocument document;
    ASSERT_TRUE(rtf::read(rtf, document).ok());
    const QTextCharFormat format = formatOf(document, QString::fromUtf8(GetParam().needle));
    EXPECT_EQ(format.fontWeight() == QFont::Bold, GetParam().bold);
    EXPECT_EQ(format.fontItalic(), GetParam().italic);
    EXPECT_EQ(format.fontUnderline(), GetParam().underline);
    EXPECT_EQ(format.fontStrikeOut(), GetParam().strike);
    // Qt returns 0 for a size that was never set, so the expected 12 of the default case shows
    // that the reader writes a size into the format even when the page gives none.
    EXPECT_EQ(format.fontPointSize(), GetParam().points);
    if (GetParam().colour == nullptr) {
        // Asks whether the property is there instead of comparing colours, because an unset brush
        // reports black and would look the same as text set explicitly to black. Without the
        // property the text takes the colour of the palette it is drawn with.
        EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
    } else {
        EXPECT_EQ(format.foreground().color(), QColor(QString::fromLatin1(GetParam().colour)));
    }
    if (GetParam().family == nullptr) {
        EXPECT_TRUE(format.fontFamilies().toStringList().isEmpty());
    } else {
        EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QString::fromUtf8(GetParam().family)});
    }
}

// Several cases switch a property on for "a" and off again before "x", so they fail if it leaks
// into the next run. An index the colour table lacks, such as \cf9, counts as automatic, and a
// huge \fs is cut to 1638 points. The symbol font case expects no family: its byte has already
// become a Unicode bullet, which should not be drawn with the Symbol font's own encoding.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterFormat,
    testing::Values(
        FormatCase{"defaults", "x", "x", false, false, false, false, 12, nullptr, "Arial"},
        FormatCase{"bold on and off", "\\b a\\b0 x", "x", false, false, false, false, 12, nullptr, "Arial"},
        FormatCase{"bold", "\\b x\\b0 a", "x", true, false, false, false, 12, nullptr, "Arial"},
        FormatCase{"italic, underline, strike", "\\i\\ul\\strike x", "x", false, true, true, true, 12,
                   nullptr, "Arial"},
        FormatCase{"underline kinds and none", "\\uldb a\\ulnone x", "x", false, false, false, false, 12,
                   nullptr, "Arial"},
        FormatCase{"double underline", "\\uldb x", "x", false, false, true, false, 12, nullptr, "Arial"},
        FormatCase{"size in half points", "\\fs20 x", "x", false, false, false, false, 10, nullptr, "Arial"},
        FormatCase{"an absurd size is cut", "\\fs99999999 x", "x", false, false, false, false, 1638, nullptr,
                   "Arial"},
        FormatCase{"colour", "\\cf1 x", "x", false, false, false, false, 12, "#ff0000", "Arial"},
        FormatCase{"the automatic colour", "\\cf2 a\\cf0 x", "x", false, false, false, false, 12, nullptr,
                   "Arial"},
        FormatCase{"a colour the table lacks", "\\cf9 x", "x", false, false, false, false, 12, nullptr,
                   "Arial"},
        FormatCase{"font", "\\f1 x", "x", false, false, false, false, 12, nullptr, "Courier New"},
        FormatCase{"a symbol font's name is not used", "\\f2\\'b7", "•", false, false, false, false, 12,
                   nullptr, nullptr},
        FormatCase{"a group keeps its properties to itself", "{\\b\\i\\cf1\\fs40 a}x", "x", false, false,
                   false, false, 12, nullptr, "Arial"},
        FormatCase{"plain resets", "\\b\\i\\cf1\\fs40\\f1\\plain x", "x", false, false, false, false, 12,
                   nullptr, "Arial"}));

// Can share its suite name with the parameterised tests because those are registered with the
// prefix "Cases/".
TEST(CharacterFormat, SuperscriptSubscriptAndHighlight) {
    QTextDocument document;
    ASSERT_TRUE(
        rtf::read("{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}a\\super 2\\nosupersub b\\sub 3\\sub0 "
                  "\\highlight1 h}",
                  document)
            .ok());
    EXPECT_EQ(formatOf(document, "2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(document, "3").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(document, "b").verticalAlignment(), QTextCharFormat::AlignNormal);
    // \highlight takes its index from the same table as \cf, so 1 is the yellow entry after the
    // empty one.
    EXPECT_EQ(formatOf(document, "h").background().color(), QColor(255, 255, 0));
}

// Paragraph properties last across \par until \pard resets them, which is why "Sigue" is checked
// against the same values as "Sangrado". Closing a group restores the earlier ones, so "Fuera" is
// back to the left after the centred "Grupo". "Final" has no \par and must still get its format
// when the document ends.
TEST(ParagraphFormat, FollowsTheParagraphControlWords) {
    QTextDocument document;
    ASSERT_TRUE(
        rtf::read(page("\\qc Centro\\par\\qr Derecha\\par\\qj Justificado\\par\\pard Izquierda\\par"
                       "\\li720\\ri360\\fi-360\\sb120\\sa240\\tx1440\\tx2880 Sangrado\\par "
                       "Sigue\\par\\pard Normal\\par{\\qc\\li1440 Grupo\\par}Fuera\\par\\qr\\li720 Final"),
                  document)
            .ok());
    EXPECT_EQ(blockWith(document, "Centro").blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(blockWith(document, "Derecha").blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(blockWith(document, "Justificado").blockFormat().alignment(), Qt::AlignJustify);
    EXPECT_EQ(blockWith(document, "Izquierda").blockFormat().alignment(), Qt::AlignLeft);
    for (const char* text : {"Sangrado", "Sigue"}) {
        const QTextBlockFormat format = blockWith(document, text).blockFormat();
        // Twips become pixels at 96 to the inch, that is, divided by 15: 720 gives 48, 360 gives
        // 24, 120 gives 8 and 240 gives 16.
        EXPECT_EQ(format.leftMargin(), 48) << text;
        EXPECT_EQ(format.rightMargin(), 24) << text;
        EXPECT_EQ(format.textIndent(), -24) << text;
        EXPECT_EQ(format.topMargin(), 8) << text;
        EXPECT_EQ(format.bottomMargin(), 16) << text;
        QList<qreal> tabs;
        for (const QTextOption::Tab& tab : format.tabPositions()) {
            tabs << tab.position;
        }
        // The expected positions are measured from where the first line starts, at 48 - 24 = 24
        // pixels, and not from the margin. The indent gives 48 - 24 = 24, 1440 twips give 96 - 24
        // = 72 and 2880 twips give 192 - 24 = 168. The stop at the indent comes from no \tx; it is
        // the one a list item's tab runs to.
        EXPECT_EQ(tabs, (QList<qreal>{24, 72, 168})) << text << " (the indent, 1440 and 2880 twips)";
    }
    EXPECT_EQ(blockWith(document, "Normal").blockFormat().leftMargin(), 0);
    EXPECT_EQ(blockWith(document, "Grupo").blockFormat().leftMargin(), 96);
    EXPECT_EQ(blockWith(document, "Fuera").blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_EQ(blockWith(document, "Final").blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(blockWith(document, "Final").blockFormat().leftMargin(), 48);
}

// A list item hangs its bullet in front of the indent, and its text starts at the indent.
TEST(ParagraphFormat, AListItemsTextStartsAtTheIndent) {
    QTextDocument document;
    // \fi and \li come after the bullet here and must still apply to it, because the format
    // belongs to the whole paragraph.
    ASSERT_TRUE(rtf::read(page("{\\pntext\\bullet\\tab}\\fi-360\\li720 Texto"), document).ok());
    document.setTextWidth(600);
    document.documentLayout(); // lays the document out
    const QTextBlock block = document.firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    // Position 2 is the "T" of "Texto", after the bullet and the tab. A line's x counts from its
    // block's layout, so the layout's own position is added to compare it with the document
    // margin.
    const qreal textStart = line.cursorToX(2) + block.layout()->position().x();
    EXPECT_NEAR(textStart, 48 + document.documentMargin(), 1);
    // The bullet should start 360 twips, or 24 pixels, before the text; asking for more than 20
    // leaves room for rounding.
    EXPECT_LT(line.cursorToX(0) + block.layout()->position().x(), textStart - 20);
}

struct FailureCase {
    const char* label;
    QByteArray rtf;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.label;
}

// Opens depth groups inside the \rtf1 group, so depth + 1 are open at the "x". The closing braces
// are one more than depth to match, which leaves the nesting as the only reason to refuse the
// page.
QByteArray nested(int depth) {
    return "{\\rtf1" + QByteArray(depth, '{') + "x" + QByteArray(depth + 1, '}');
}

// Builds inputs that pass a limit by count; zero times gives an empty array.
QByteArray repeated(const QByteArray& piece, int times) {
    QByteArray text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

class Refused : public testing::TestWithParam<FailureCase> {};

TEST_P(Refused, LeavesAnEmptyDocumentAndSaysWhy) {
    QTextDocument document;
    // Text is put in first so that the final check proves a refused read clears the document, and
    // not merely that nothing was added to it.
    document.setPlainText(QStringLiteral("página anterior"));
    const rtf::Status result = rtf::read(GetParam().rtf, document);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.description().isEmpty());
    EXPECT_TRUE(document.isEmpty());
}

// Inputs with null bytes are given an explicit length, since a plain literal would end at the
// first null. The last cases are sized from the reader's own constants, so they follow when a
// limit changes. Each "\b a\b0 b" makes two runs, so half the limit plus one pieces always exceed
// it: a limit of 10 gives 6 pieces and 12 runs. For the size limit the letters alone reach
// kMaxInputBytes and the header and brace push the input past it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    testing::Values(FailureCase{"empty", ""}, FailureCase{"plain text", "Ayuda de clientes"},
                    FailureCase{"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
                    FailureCase{"a group that is not RTF", "{\\pict 0102}"},
                    FailureCase{"truncated", "{\\rtf1\\ansi {\\b Clientes}\\par La ventana"},
                    FailureCase{"truncated in a control word", "{\\rtf1 a\\"},
                    FailureCase{"truncated in an escape", "{\\rtf1 a\\'f"},
                    FailureCase{"a malformed escape", "{\\rtf1 a\\'zz}"},
                    FailureCase{"binary data after the header", QByteArray("{\\rtf1 a\0\x01\x02}", 13)},
                    FailureCase{"binary data longer than the file", "{\\rtf1 {\\pict\\bin999 0102}}"},
                    FailureCase{"a control word too long", "{\\rtf1 \\" + QByteArray(40, 'a') + " x}"},
                    FailureCase{"a parameter too long", "{\\rtf1 \\fs12345678901 x}"},
                    FailureCase{"groups nested too deep", nested(rtf::kMaxGroupDepth)},
                    FailureCase{"too many paragraphs",
                                "{\\rtf1 " + repeated("\\par ", rtf::kMaxParagraphs) + "}"},
                    FailureCase{"too many changes of format",
                                "{\\rtf1 " + repeated("\\b a\\b0 b", rtf::kMaxFormattedRuns / 2 + 1) + "}"},
                    FailureCase{"too large", "{\\rtf1 " + QByteArray(rtf::kMaxInputBytes, 'a') + "}"}));

TEST(Limits, TheDeepestAllowedNestingReads) {
    QTextDocument document;
    // One level less than in the refused case: with the \rtf1 group counted, exactly
    // kMaxGroupDepth groups are open at the "x". The two tests together pin the limit from both
    // sides.
    EXPECT_TRUE(rtf::read(nested(rtf::kMaxGroupDepth - 1), document).ok());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("x"));
}

TEST(Files, AMissingFileOrAFolderIsAnError) {
    QTemporaryDir folder;
    QTextDocument document;
    // The temporary folder is new and empty, so the name cannot exist in it.
    EXPECT_FALSE(rtf::readFile(QDir(folder.path()).filePath("falta.rtf"), document).ok());
    EXPECT_FALSE(rtf::readFile(folder.path(), document).ok());
}

QString fixture(const char* name) {
    // QStringLiteral needs the macro to expand to a string literal, so the build must define it
    // with its quotes.
    return QDir(QStringLiteral(DOVRA_RTF_PAGES)).filePath(QString::fromLatin1(name));
}

TEST(OtherPrograms, APageWrittenByLibreOfficeWriter) {
    QTextDocument document;
    const rtf::Status result = rtf::readFile(fixture("writer_page.rtf"), document);
    ASSERT_TRUE(result.ok()) << result.description().toStdString();
    // Blanks at the ends of items and before the numbers are part of the text Writer stored, and
    // the reader must keep them. Bullets and numbers are expected as ordinary text followed by a
    // tab, not as Qt lists.
    EXPECT_EQ(
        paragraphs(document),
        (QStringList{"Clientes", "La ventana Clientes muestra los clientes activos y los dados de baja.",
                     "Atención: un cliente con incidencias no se puede borrar.", "Botones",
                     "•\tNuevo: añade un cliente. ", "•\tBorrar: elimina los clientes seleccionados. ",
                     " 1.\tSeleccione el cliente. ", " 2.\tPulse «Dar de baja». ",
                     "Código:\u2028Nombre: ¿Razón social? ¡Sí! 100 €", "CLI001"}));
    const QTextCharFormat title = formatOf(document, "Clientes");
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.fontPointSize(), 24);
    EXPECT_EQ(blockWith(document, "Clientes").blockFormat().alignment(), Qt::AlignHCenter);
    // The needle begins with the blank so that it falls in the run after the word "Clientes" and
    // shows that the normal weight applies there.
    EXPECT_EQ(formatOf(document, " muestra").fontWeight(), QFont::Normal);
    EXPECT_EQ(formatOf(document, "activos").fontItalic(), true);
    EXPECT_EQ(formatOf(document, "dados de baja").fontUnderline(), true);
    EXPECT_EQ(formatOf(document, "Atención").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(document, "Botones").fontPointSize(), 16);
    EXPECT_EQ(formatOf(document, "CLI001").fontFamilies().toStringList(), QStringList{"Liberation Mono"});
    const QTextBlockFormat item = blockWith(document, "Nuevo").blockFormat();
    // Writer's indents of 709 and -283 twips are not multiples of 15, so this also shows that
    // margins keep their fraction (about 47.27 and -18.87) and are not rounded to whole pixels.
    EXPECT_NEAR(item.leftMargin(), 709 / 15.0, 0.01);
    EXPECT_NEAR(item.textIndent(), -283 / 15.0, 0.01);
}

TEST(OtherPrograms, APageWrittenByWordPad) {
    QTextDocument document;
    const rtf::Status result = rtf::readFile(fixture("wordpad_page.rtf"), document);
    ASSERT_TRUE(result.ok()) << result.description().toStdString();
    EXPECT_EQ(paragraphs(document),
              (QStringList{"Proveedores", "La ventana Proveedores muestra los proveedores aceptados.",
                           "Aceptar: guarda los cambios.", "Atención: no se puede deshacer.",
                           "•\tNuevo: añade un proveedor.", "•\tBorrar: elimina el proveedor.",
                           "1.\tSeleccione el proveedor.", "2.\tPulse “Evaluar”.",
                           "Código\tPRO001\u2028Nombre\tSuministros Gómez"}));
    EXPECT_EQ(formatOf(document, "Proveedores").fontPointSize(), 14);
    EXPECT_EQ(formatOf(document, "La ventana").fontPointSize(), 10);
    EXPECT_EQ(formatOf(document, "La ventana").fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(formatOf(document, "Aceptar").foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(formatOf(document, "Aceptar").fontUnderline());
    // The run right after the underlined word, which shows that the underline ends with it.
    EXPECT_FALSE(formatOf(document, ": guarda").fontUnderline());
    EXPECT_EQ(blockWith(document, "Borrar").blockFormat().leftMargin(), 48);
    EXPECT_EQ(blockWith(document, "Borrar").blockFormat().textIndent(), -24);
    // The last paragraph follows the lists, so a margin of 0 shows that their indent does not
    // carry over.
    EXPECT_EQ(blockWith(document, "Código").blockFormat().leftMargin(), 0);
}

// The program's own pages keep to what the reader handles: each reads, and no escape is left undecoded.
TEST(ProgramPages, EveryHelpPageReads) {
    const QDir folder(QStringLiteral(DOVRA_HELP_PAGES));
    const QStringList pages = folder.entryList({QStringLiteral("*.rtf")}, QDir::Files);
    // Without this, a wrong or empty folder would leave the loop with nothing to read and the test
    // would pass.
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& name : pages) {
        QTextDocument document;
        const rtf::Status result = rtf::readFile(folder.filePath(name), document);
        // Checks inside the loop do not stop it, so one run reports all the pages that fail, each
        // by name.
        EXPECT_TRUE(result.ok()) << name.toStdString() << ": " << result.description().toStdString();
        EXPECT_FALSE(document.toPlainText().trimmed().isEmpty()) << name.toStdString();
        // Looks for any backslash in the text read, so a help page that shows one on purpose,
        // written as an escaped backslash, fails here too.
        EXPECT_FALSE(document.toPlainText().contains(QLatin1Char('\\'))) << name.toStdString();
    }
}

} // namespace
