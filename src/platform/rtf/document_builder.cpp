#include <rtf/document_builder.h>

#include <rtf/code_pages.h>

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace dovra::rtf {

namespace {

// Documents are laid out at 96 dots an inch: 15 twips a pixel.
constexpr qreal kTwipsPerPixel = 15.0;

qreal pixels(int twips) {
    return twips / kTwipsPerPixel;
}

} // namespace

// One edit block for the whole page: a document notifies its layout of every change made outside one,
// which makes inserting many short runs take quadratic time.
DocumentBuilder::DocumentBuilder(QTextDocument& document, const DocumentTables& tables)
    : tables_(tables), cursor_(&document) {
    cursor_.beginEditBlock();
}

DocumentBuilder::~DocumentBuilder() {
    cursor_.endEditBlock();
}

void DocumentBuilder::appendText(const QString& text, const CharacterState& state) {
    if (text.isEmpty()) {
        return;
    }
    if (!run_.isEmpty() && !(state == runState_)) {
        flush();
    }
    if (run_.isEmpty()) {
        ++runs_;
    }
    runState_ = state;
    run_ += text;
    paragraphEmpty_ = false;
}

void DocumentBuilder::flush() {
    if (!run_.isEmpty()) {
        cursor_.insertText(run_, charFormat(runState_));
        run_.clear();
    }
}

void DocumentBuilder::endParagraph(const ParagraphState& paragraph) {
    flush();
    cursor_.setBlockFormat(blockFormat(paragraph));
    cursor_.insertBlock();
    ++paragraphs_;
    paragraphEmpty_ = true;
}

void DocumentBuilder::finish(const ParagraphState& paragraph) {
    flush();
    QTextOption option = cursor_.document()->defaultTextOption();
    option.setTabStopDistance(pixels(tables_.defaultTab));
    cursor_.document()->setDefaultTextOption(option);
    if (paragraphEmpty_ && paragraphs_ > 1) {
        cursor_.deletePreviousChar();
        return;
    }
    cursor_.setBlockFormat(blockFormat(paragraph));
}

QTextCharFormat DocumentBuilder::charFormat(const CharacterState& state) const {
    QTextCharFormat format;
    if (const FontEntry* font = tables_.font(state.font);
        font != nullptr && !font->family.isEmpty() && font->codePage != kSymbolCodePage) {
        format.setFontFamilies({font->family});
        format.setFontStyleHint(font->hint);
    }
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    if (state.colour > 0 && state.colour < tables_.colours.size() &&
        tables_.colours.at(state.colour).isValid()) {
        format.setForeground(tables_.colours.at(state.colour));
    }
    if (state.highlight > 0 && state.highlight < tables_.colours.size() &&
        tables_.colours.at(state.highlight).isValid()) {
        format.setBackground(tables_.colours.at(state.highlight));
    }
    if (state.position == CharacterState::Position::Superscript) {
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (state.position == CharacterState::Position::Subscript) {
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    }
    return format;
}

QTextBlockFormat DocumentBuilder::blockFormat(const ParagraphState& paragraph) {
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    format.setLeftMargin(pixels(paragraph.left));
    format.setRightMargin(pixels(paragraph.right));
    format.setTextIndent(pixels(paragraph.firstLine));
    format.setTopMargin(pixels(paragraph.before));
    format.setBottomMargin(pixels(paragraph.after));
    // A hanging indent is also a tab stop, so that the text after a list item's bullet and tab starts at
    // the indent, as word processors lay it out. RTF measures tab stops from the margin, the layout from
    // the start of each line: they are placed for the first line, where bullets and their tabs stand.
    QList<int> stops = paragraph.tabs;
    if (paragraph.firstLine < 0 && !stops.contains(paragraph.left)) {
        stops << paragraph.left;
    }
    std::sort(stops.begin(), stops.end());
    const int firstLineStart = paragraph.left + paragraph.firstLine;
    QList<QTextOption::Tab> tabs;
    for (const int stop : stops) {
        if (stop > firstLineStart) {
            tabs << QTextOption::Tab(pixels(stop - firstLineStart), QTextOption::LeftTab);
        }
    }
    format.setTabPositions(tabs);
    return format;
}

} // namespace dovra::rtf
