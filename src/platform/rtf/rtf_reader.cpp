/*
 * Turns RTF bytes into a QTextDocument's content in a single pass, with no tree in between. The
 * two entry points check size and opening bytes, then hand the rest to a reader that takes one
 * token at a time. Braces save and restore the formatting state, control words change it, and text
 * goes where the current destination sends it: to the document builder, into the font or colour
 * table, or nowhere. Raw bytes are gathered first and must be decoded before the state they were
 * written under changes. The first error ends the reading and leaves the document empty.
 */
#include <rtf/rtf_reader.h>

#include <rtf/code_pages.h>
#include <rtf/control_words.h>
#include <rtf/document_builder.h>
#include <rtf/reader_state.h>
#include <rtf/tokenizer.h>

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <algorithm>

namespace dovra::rtf {

namespace {

// Lengths past 22 inches and sizes past 1638 points are no page's; they are cut rather than refused.
constexpr int kMaxTwips = 31680;
constexpr int kMaxHalfPoints = 3276;
// Further \tx words are ignored, so a paragraph's list of stops cannot grow with the input.
constexpr int kMaxTabStops = 64;
constexpr int kMaxUnicodeSkip = 16;

int clamped(int value, int lowest, int highest) {
    return std::clamp(value, lowest, highest);
}

// Where the document's outer group starts: blanks and line ends may come before it, nothing else.
qsizetype rtfStart(QByteArrayView input) {
    qsizetype at = 0;
    while (at < input.size() &&
           (input[at] == ' ' || input[at] == '\t' || input[at] == '\r' || input[at] == '\n')) {
        ++at;
    }
    // Only the prefix is compared, so the version number after \rtf does not matter. Input of
    // nothing but blanks leaves an empty slice, which does not match and gives -1.
    return input.sliced(at).startsWith("{\\rtf") ? at : -1;
}

// Reads one page and is then done with: its state is not reset for a second run. Destroying it
// destroys the builder, which closes the document's edit block.
class Reader {
public:
    Reader(QByteArrayView input, QTextDocument& document) : tokens_(input), builder_(document, tables_) {}

    // The reason the page could not be read, or an empty text.
    QString run();

private:
    void openGroup();
    void closeGroup();
    void controlWord(const Token& token);
    void symbol(QChar symbol);
    void textBytes(QByteArrayView bytes);
    void flushBytes();
    void output(const QString& text);
    void outputUnicode(int parameter);
    void fontTableText(QByteArrayView bytes);
    void colourTableText(QByteArrayView bytes);
    void commitFont();
    bool skipFallback();
    bool shown() const { return state_.destination == Destination::Text && !state_.character.hidden; }

    Tokenizer tokens_;
    // The builder keeps a reference to these tables and looks fonts and colours up while they are
    // still being filled, so they must live as long as it does.
    DocumentTables tables_;
    DocumentBuilder builder_;
    TextDecoder decoder_;
    GroupState state_;
    // States of the enclosing groups, outermost first; state_ itself is the innermost. Its size is
    // the current group depth.
    QList<GroupState> stack_;
    // Text bytes not decoded yet. They belong to the character state in force now, which is why
    // flushBytes() comes before a change to it.
    QByteArray pendingBytes_;
    int fallbackToSkip_ = 0;
    // First half of a surrogate pair waiting for the second; 0 when none waits.
    char16_t highSurrogate_ = 0;
    // Set by the methods below the token loop, which checks it after each token; empty while all
    // goes well.
    QString error_;

    // The font table entry being read, and the colour being read.
    int fontNumber_ = -1;
    FontEntry font_;
    QByteArray fontName_;
    QColor colour_;
};

QString Reader::run() {
    for (;;) {
        const Token token = tokens_.next();
        switch (token.kind) {
        case Token::Kind::Error:
            return tokens_.error();
        case Token::Kind::End:
            // Success is returned only from the brace that closes the outer group, so input that
            // stops earlier is refused even if all its text was read.
            return QStringLiteral("el documento está incompleto");
        case Token::Kind::GroupStart:
            openGroup();
            break;
        case Token::Kind::GroupEnd:
            // The input starts with "{", so the stack holds at least one state from the first
            // token on, and closeGroup() runs only with two or more. Whatever follows this brace
            // is not read.
            if (stack_.size() == 1) { // the document's own group: the last paragraph ends with it
                flushBytes();
                builder_.finish(state_.paragraph);
                // Not always empty: the flush just above may have passed the limit on runs.
                return error_;
            }
            closeGroup();
            break;
        case Token::Kind::ControlWord:
            controlWord(token);
            break;
        case Token::Kind::Symbol:
            if (!skipFallback()) {
                flushBytes();
                symbol(QChar::fromLatin1(token.name.front()));
            }
            break;
        case Token::Kind::HexByte:
            if (!skipFallback()) {
                // The view of this local is enough, as textBytes() copies what it keeps. No
                // fallback character is left to skip here, so the byte is not counted twice.
                const char byte = char(token.byte);
                textBytes(QByteArrayView(&byte, 1));
            }
            break;
        case Token::Kind::Text:
            textBytes(token.text);
            break;
        }
        if (!error_.isEmpty()) {
            return error_;
        }
    }
}

void Reader::openGroup() {
    flushBytes();
    fallbackToSkip_ = 0;
    // The outer group counts too: with 200 groups open, the next "{" is the error.
    if (stack_.size() >= kMaxGroupDepth) {
        error_ = QStringLiteral("el documento anida demasiados grupos");
        return;
    }
    stack_.append(state_);
}

void Reader::closeGroup() {
    flushBytes();
    fallbackToSkip_ = 0;
    // Catches an entry whose name has no ";" before the brace. After a normal "{\f0 Times;}" the
    // entry is already stored and nothing is left to commit. A skipped group nested in an entry
    // has another destination, so closing it does not cut the entry short.
    if (state_.destination == Destination::FontTable) {
        commitFont();
    }
    state_ = stack_.takeLast();
}

// After \uN, the next unicodeSkip characters stand for the same character to readers without Unicode.
bool Reader::skipFallback() {
    if (fallbackToSkip_ == 0) {
        return false;
    }
    --fallbackToSkip_;
    return true;
}

// Applies a control word to the current state, the tables or the output. The checks before the
// switch depend on their order: binary data, skipped destinations, fallback characters, and then
// the flush.
void Reader::controlWord(const Token& token) {
    const WordMeaning meaning = meaningOf(token.name);
    // Handled even in skipped destinations, where pictures keep their data: left in place, those
    // bytes would be cut into tokens, and a stray brace among them would upset the group depth.
    if (meaning.word == Word::Binary) {
        if (!tokens_.skipBinary(token.hasParameter ? token.parameter : 0)) {
            error_ = QStringLiteral("el documento termina dentro de datos binarios");
        }
        return;
    }
    if (state_.destination == Destination::Skip || skipFallback()) {
        return;
    }
    // Earlier bytes are decoded with the font and code page they were written under, before the
    // word below can change either.
    flushBytes();
    const int parameter = token.parameter;
    // A bare \b and \b1 switch bold on; \b0 switches it off.
    const bool on = !token.hasParameter || parameter != 0;
    CharacterState& character = state_.character;
    ParagraphState& paragraph = state_.paragraph;
    switch (meaning.word) {
    case Word::Unknown:
        break;
    case Word::Ansi:
        tables_.codePage = kDefaultCodePage;
        break;
    case Word::Mac:
        tables_.codePage = 10000;
        break;
    case Word::Pc:
        tables_.codePage = 437;
        break;
    case Word::Pca:
        tables_.codePage = 850;
        break;
    case Word::AnsiCodePage:
        tables_.codePage = parameter > 0 ? parameter : kDefaultCodePage;
        break;
    case Word::DefaultFont:
        tables_.defaultFont = parameter;
        break;
    case Word::DefaultTab:
        tables_.defaultTab = parameter > 0 ? std::min(parameter, kMaxTwips) : tables_.defaultTab;
        break;
    case Word::UnicodeSkip:
        state_.unicodeSkip = clamped(parameter, 0, kMaxUnicodeSkip);
        break;
    case Word::FontTable:
        state_.destination = Destination::FontTable;
        break;
    case Word::ColourTable:
        state_.destination = Destination::ColourTable;
        colour_ = QColor();
        break;
    case Word::SkippedDestination:
        state_.destination = Destination::Skip;
        break;
    case Word::FontCharset:
        // The charset and \cpg write the same field, so the later of the two wins; a \cpg of 0 or
        // less leaves the charset's choice.
        font_.codePage = codePageOfCharset(parameter);
        break;
    case Word::FontCodePage:
        font_.codePage = parameter > 0 ? parameter : font_.codePage;
        break;
    case Word::FontRoman:
        font_.hint = QFont::Serif;
        break;
    case Word::FontSwiss:
        font_.hint = QFont::SansSerif;
        break;
    case Word::FontModern:
        font_.hint = QFont::TypeWriter;
        break;
    case Word::FontScript:
        font_.hint = QFont::Cursive;
        break;
    case Word::FontDecor:
        font_.hint = QFont::Decorative;
        break;
    case Word::FontTech:
        font_.hint = QFont::AnyStyle;
        break;
    case Word::Red:
    case Word::Green:
    case Word::Blue: {
        // Starting from black makes unnamed components 0, and makes the entry valid: "\red0;" is
        // black, while a bare ";" stays the automatic colour.
        if (!colour_.isValid()) {
            colour_ = QColor(0, 0, 0);
        }
        const int component = clamped(parameter, 0, 255);
        if (meaning.word == Word::Red) {
            colour_.setRed(component);
        } else if (meaning.word == Word::Green) {
            colour_.setGreen(component);
        } else {
            colour_.setBlue(component);
        }
        break;
    }
    case Word::Unicode:
        outputUnicode(parameter);
        fallbackToSkip_ = state_.unicodeSkip;
        break;
    case Word::Binary:
        break;
    case Word::Paragraph:
        if (state_.destination == Destination::Text) {
            // The block takes the properties in force at its \par, so those set in the middle of a
            // paragraph hold for the whole of it. Hidden text does not stop a \par from ending the
            // paragraph.
            builder_.endParagraph(paragraph);
            // The count starts at 1 and includes the paragraph just begun, so the 20000th \par
            // brings it to 20001 and ends the reading.
            if (builder_.paragraphs() > kMaxParagraphs) {
                error_ = QStringLiteral("el documento tiene demasiados párrafos");
            }
        }
        break;
    case Word::Line:
        output(QString(QChar::LineSeparator));
        break;
    case Word::Tab:
    case Word::Cell:
        output(QStringLiteral("\t"));
        break;
    case Word::Character:
        output(QString(meaning.character));
        break;
    case Word::Plain:
        character = CharacterState();
        break;
    case Word::Font:
        if (state_.destination == Destination::FontTable) {
            // Stores the previous entry first, in case it had no ";" to end it. In the font table
            // \fN names the entry being defined; elsewhere it selects a font.
            commitFont();
            fontNumber_ = parameter;
        } else {
            character.font = parameter;
        }
        break;
    case Word::FontSize:
        // Sizes are in half points: 24, the fallback for zero and negative values, is 12 points.
        character.halfPoints = parameter > 0 ? std::min(parameter, kMaxHalfPoints) : 24;
        break;
    case Word::Bold:
        character.bold = on;
        break;
    case Word::Italic:
        character.italic = on;
        break;
    case Word::Underline:
        character.underline = on;
        break;
    case Word::UnderlineNone:
        character.underline = false;
        break;
    case Word::Strike:
        character.strike = on;
        break;
    case Word::Hidden:
        character.hidden = on;
        break;
    case Word::Colour:
        character.colour = parameter;
        break;
    case Word::Highlight:
        character.highlight = parameter;
        break;
    case Word::Superscript:
        character.position = CharacterState::Position::Superscript;
        break;
    case Word::Subscript:
        character.position = CharacterState::Position::Subscript;
        break;
    case Word::NoSuperSub:
        character.position = CharacterState::Position::Normal;
        break;
    case Word::ParagraphDefault:
        paragraph = ParagraphState();
        break;
    case Word::AlignLeft:
        paragraph.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCenter:
        paragraph.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        paragraph.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        paragraph.alignment = Qt::AlignJustify;
        break;
    case Word::LeftIndent:
        paragraph.left = clamped(parameter, -kMaxTwips, kMaxTwips);
        break;
    case Word::RightIndent:
        paragraph.right = clamped(parameter, -kMaxTwips, kMaxTwips);
        break;
    case Word::FirstIndent:
        paragraph.firstLine = clamped(parameter, -kMaxTwips, kMaxTwips);
        break;
    case Word::SpaceBefore:
        paragraph.before = clamped(parameter, 0, kMaxTwips);
        break;
    case Word::SpaceAfter:
        paragraph.after = clamped(parameter, 0, kMaxTwips);
        break;
    case Word::TabStop:
        if (paragraph.tabs.size() < kMaxTabStops) {
            paragraph.tabs.append(clamped(parameter, 0, kMaxTwips));
        }
        break;
    }
}

void Reader::symbol(QChar c) {
    if (c == QLatin1Char('*')) {
        // What follows \* is skipped whether or not its word is known. The setting lasts until the
        // group closes and the outer state comes back.
        state_.destination = Destination::Skip;
    } else if (c == QLatin1Char('~')) {
        output(QString(QChar::Nbsp));
    } else if (c == QLatin1Char('_')) {
        output(QString(QChar(u'\u2011')));
    } else if (c == QLatin1Char('-')) {
        output(QString(QChar::SoftHyphen));
    }
}

void Reader::textBytes(QByteArrayView bytes) {
    if (state_.destination == Destination::Skip) {
        return;
    }
    qsizetype start = 0;
    // Each byte counts as one fallback character; the count may run on into later tokens.
    while (fallbackToSkip_ > 0 && start < bytes.size()) {
        --fallbackToSkip_;
        ++start;
    }
    // Drops control bytes and keeps the stretches between them. For "a", tab, "b": "a" is flushed,
    // the tab is written on its own, and "b" stays pending.
    for (qsizetype i = start; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20) {
            continue;
        }
        pendingBytes_ += bytes.sliced(start, i - start);
        start = i + 1;
        if (byte == '\t') {
            flushBytes();
            output(QStringLiteral("\t"));
        }
    }
    pendingBytes_ += bytes.sliced(start);
    // Table text is used up at once, so these bytes do not reach the document through
    // flushBytes().
    if (state_.destination == Destination::FontTable) {
        fontTableText(pendingBytes_);
        pendingBytes_.clear();
    } else if (state_.destination == Destination::ColourTable) {
        colourTableText(pendingBytes_);
        pendingBytes_.clear();
    }
}

// Bytes wait until something else comes, so that the two bytes of a double-byte character written as
// two \'hh escapes are decoded together.
void Reader::flushBytes() {
    // Returning here matters for surrogate pairs: output() takes any call, even with empty text,
    // as a sign that the waiting first half has no partner.
    if (pendingBytes_.isEmpty()) {
        return;
    }
    // A font missing from the table gives null; its bytes are then decoded by the document's code
    // page with no family name.
    const FontEntry* font = tables_.font(state_.character.font);
    output(decoder_.decode(pendingBytes_, tables_.codePageOf(state_.character.font),
                           font != nullptr ? font->family : QString()));
    pendingBytes_.clear();
}

void Reader::output(const QString& text) {
    // Other text has come where a low surrogate was due, so the lone half is shown as a
    // replacement character. It is forgotten even where text is not shown.
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        if (shown()) {
            builder_.appendText(QString(QChar::ReplacementCharacter), state_.character);
        }
    }
    if (shown()) {
        builder_.appendText(text, state_.character);
        if (builder_.runs() > kMaxFormattedRuns) {
            error_ = QStringLiteral("el documento cambia de formato demasiadas veces");
        }
    }
}

// \uN gives a UTF-16 unit as a signed 16-bit number; a character outside the basic plane comes as two.
void Reader::outputUnicode(int parameter) {
    // Files that write the unit unsigned work as well: -10179 and 55357 both give 0xD83D.
    const auto unit = char16_t(parameter < 0 ? parameter + 65536 : parameter);
    if (QChar::isHighSurrogate(unit)) {
        // Empty text adds no run, but settles an earlier high surrogate that is still waiting.
        output(QString());
        highSurrogate_ = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit)) {
        if (highSurrogate_ == 0) {
            output(QString(QChar::ReplacementCharacter));
            return;
        }
        const QChar pair[] = {QChar(highSurrogate_), QChar(unit)};
        highSurrogate_ = 0;
        output(QString(pair, 2));
        return;
    }
    if (unit == u'\t') {
        output(QStringLiteral("\t"));
    } else if (unit >= 0x20) {
        output(QString(QChar(unit)));
    }
}

void Reader::fontTableText(QByteArrayView bytes) {
    for (const char byte : bytes) {
        if (byte == ';') {
            commitFont();
        } else {
            fontName_ += byte;
        }
    }
}

// Stores the entry read so far and starts a blank one. It may be called with nothing gathered. A
// name without a number is discarded, and a repeated number replaces the earlier font.
void Reader::commitFont() {
    if (fontNumber_ >= 0 || !fontName_.isEmpty()) {
        // A symbol font's name is ordinary text, so it is decoded by the document's code page as
        // it stands now; the entry itself keeps the symbol code page for its text.
        const int codePage =
            font_.codePage != 0 && font_.codePage != kSymbolCodePage ? font_.codePage : tables_.codePage;
        font_.family = decoder_.decode(fontName_, codePage, QString()).trimmed();
        if (fontNumber_ >= 0) {
            tables_.fonts.insert(fontNumber_, font_);
        }
    }
    fontNumber_ = -1;
    font_ = FontEntry();
    fontName_.clear();
}

// Each ";" ends a colour; an entry with no component is the automatic colour.
void Reader::colourTableText(QByteArrayView bytes) {
    for (const char byte : bytes) {
        if (byte == ';') {
            // The position in the list is the number \cfN uses: "\colortbl;\red255;" puts the
            // automatic colour at 0 and red at 1.
            tables_.colours.append(colour_);
            colour_ = QColor();
        }
    }
}

} // namespace

Status read(QByteArrayView rtf, QTextDocument& document) {
    document.clear();
    if (rtf.size() > kMaxInputBytes) {
        return Status::failure(QStringLiteral("el documento es demasiado grande"));
    }
    const qsizetype start = rtfStart(rtf);
    if (start < 0) {
        return Status::failure(QStringLiteral("no es un documento RTF"));
    }
    // The page is inserted without undo records, and the caller's setting is put back on success
    // and failure alike.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    // The reader is a temporary, destroyed at the end of this statement. Its edit block is
    // therefore closed before undo is restored or the document cleared below.
    QString error = Reader(rtf.sliced(start), document).run();
    document.setUndoRedoEnabled(undo);
    if (error.isEmpty()) {
        return Status::success();
    }
    document.clear();
    return Status::failure(error);
}

Status readFile(const QString& path, QTextDocument& document) {
    document.clear();
    const QFileInfo info(path);
    // Also turns away directories and devices; opening or reading something like a pipe could wait
    // for ever.
    if (!info.isFile()) {
        return Status::failure(QStringLiteral("no existe el fichero ") + path);
    }
    if (info.size() > kMaxInputBytes) {
        return Status::failure(QStringLiteral("el documento es demasiado grande"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Status::failure(QStringLiteral("no se puede leer el fichero ") + path + QStringLiteral(": ") +
                               file.errorString());
    }
    // Asks for one byte more than allowed: a file that has grown since the size check is then
    // refused by read() rather than cut off at the limit.
    return read(file.read(kMaxInputBytes + 1), document);
}

} // namespace dovra::rtf
