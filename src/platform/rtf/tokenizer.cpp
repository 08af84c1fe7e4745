/*
 * Cuts RTF bytes into tokens one call at a time, with at_ as the shared read position. next()
 * settles braces and plain text itself and hands whatever starts with a backslash to
 * controlSequence(). Bytes announced by a control word are passed over with skipBinary(), called
 * before the next token is asked for.
 */
#include <rtf/tokenizer.h>

#include <limits>

namespace dovra::rtf {

namespace {

// The format's own limits: a control word has at most 32 letters, its parameter at most 10 digits.
constexpr qsizetype kMaxWordLetters = 32;
constexpr qsizetype kMaxParameterDigits = 10;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts both letter cases; -1 marks a character that is no hex digit, which callers test before
// combining digits.
int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// NUL ends a text run too, so the text before it is still delivered and the following call reports
// the error.
bool endsText(char c) {
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0';
}

} // namespace

Token Tokenizer::fail(const char* why) {
    error_ = QString::fromUtf8(why);
    Token token;
    token.kind = Token::Kind::Error;
    return token;
}

Token Tokenizer::next() {
    // Bare line breaks carry no text, so a run broken over two lines arrives as two Text tokens.
    while (at_ < input_.size() && (input_[at_] == '\r' || input_[at_] == '\n')) {
        ++at_;
    }
    Token token;
    // At the end of input the token goes out as constructed, and further calls give the same.
    if (at_ >= input_.size()) {
        return token;
    }
    const char c = input_[at_];
    if (c == '{' || c == '}') {
        ++at_;
        token.kind = c == '{' ? Token::Kind::GroupStart : Token::Kind::GroupEnd;
        return token;
    }
    if (c == '\\') {
        return controlSequence();
    }
    if (c == '\0') {
        return fail("el fichero contiene datos binarios");
    }
    const qsizetype start = at_;
    // The first byte is already known not to end text, so the run holds at least one byte and the
    // position moves on.
    while (at_ < input_.size() && !endsText(input_[at_])) {
        ++at_;
    }
    token.kind = Token::Kind::Text;
    token.text = input_.sliced(start, at_ - start);
    return token;
}

Token Tokenizer::controlSequence() {
    ++at_; // the backslash
    if (at_ >= input_.size()) {
        return fail("el documento termina dentro de una palabra de control");
    }
    Token token;
    const char c = input_[at_];
    if (c == '\\' || c == '{' || c == '}') {
        token.kind = Token::Kind::Text;
        token.text = input_.sliced(at_++, 1);
        return token;
    }
    // A backslash before a line break counts as \par. For CR LF only the CR is taken here; next()
    // skips the LF.
    if (c == '\r' || c == '\n') {
        ++at_;
        token.kind = Token::Kind::ControlWord;
        token.name = "par";
        return token;
    }
    if (c == '\'') {
        // The quote and two digits make three bytes, checked before either digit is read.
        if (input_.size() - at_ < 3) {
            return fail("el documento termina dentro de un carácter hexadecimal");
        }
        const int high = hexValue(input_[at_ + 1]);
        const int low = hexValue(input_[at_ + 2]);
        if (high < 0 || low < 0) {
            return fail("carácter hexadecimal mal formado");
        }
        at_ += 3;
        token.kind = Token::Kind::HexByte;
        // For example \'e9 gives 14 * 16 + 9 = 233.
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return token;
    }
    if (!isLetter(c)) {
        if (c == '\0') {
            return fail("el fichero contiene datos binarios");
        }
        // A symbol is one non-letter byte, as in \*, and takes neither a parameter nor a following
        // blank.
        token.kind = Token::Kind::Symbol;
        token.name = input_.sliced(at_++, 1);
        return token;
    }
    const qsizetype start = at_;
    while (at_ < input_.size() && isLetter(input_[at_])) {
        ++at_;
    }
    if (at_ - start > kMaxWordLetters) {
        return fail("palabra de control demasiado larga");
    }
    token.kind = Token::Kind::ControlWord;
    token.name = input_.sliced(start, at_ - start);
    // The minus is consumed only with digits after it, because at_ moves to end only then: \li-360
    // yields -360, while in \b-x the text goes on with "-x".
    const bool negative = at_ < input_.size() && input_[at_] == '-';
    const qsizetype digitsStart = negative ? at_ + 1 : at_;
    qsizetype end = digitsStart;
    while (end < input_.size() && isDigit(input_[end])) {
        ++end;
    }
    if (end > digitsStart) {
        if (end - digitsStart > kMaxParameterDigits) {
            return fail("parámetro de palabra de control demasiado largo");
        }
        // Ten digits fit easily in 64 bits, so the sum cannot overflow; clamping comes afterwards,
        // turning 9999999999 into 2147483647.
        qint64 value = 0;
        for (qsizetype i = digitsStart; i < end; ++i) {
            value = value * 10 + (input_[i] - '0');
        }
        value = negative ? -value : value;
        constexpr qint64 lowest = std::numeric_limits<int>::min();
        constexpr qint64 highest = std::numeric_limits<int>::max();
        token.hasParameter = true;
        token.parameter = int(value < lowest ? lowest : value > highest ? highest : value);
        at_ = end;
    }
    if (at_ < input_.size() && input_[at_] == ' ') {
        ++at_; // the blank that ends a control word belongs to it
    }
    return token;
}

// The count is compared with the bytes left before it is narrowed or added. On failure the
// position goes to the end, so next() finds no more tokens.
bool Tokenizer::skipBinary(qint64 count) {
    if (count < 0 || count > input_.size() - at_) {
        at_ = input_.size();
        return false;
    }
    at_ += qsizetype(count);
    return true;
}

} // namespace dovra::rtf
