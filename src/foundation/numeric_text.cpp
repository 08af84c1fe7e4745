#include <foundation/numeric_text.h>

#include <cmath>
#include <limits>

namespace dovra {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

// The characters of text with its blanks left out.
class Reader {
public:
    // Blanks are skipped here and after each take(), so at_ rests on a character that counts or on
    // the end. The text is held by reference and must outlive the reader.
    explicit Reader(const QString& text) : text_(text) { skipBlanks(); }
    QChar peek() const { return at_ < text_.size() ? text_.at(at_) : QChar(); }
    void take(QString& into) {
        into += peek();
        ++at_;
        skipBlanks();
    }
    bool takeDigits(QString& into) {
        bool any = false;
        // isDigit() also accepts the digits of other scripts; the limit of 128 keeps to 0-9.
        while (peek().isDigit() && peek().unicode() < 128) {
            take(into);
            any = true;
        }
        return any;
    }
    qsizetype position() const { return at_; }
    void rewind(qsizetype position) { at_ = position; }

private:
    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_.at(at_))) {
            ++at_;
        }
    }
    const QString& text_;
    qsizetype at_ = 0;
};

} // namespace

double leadingNumber(const QString& text) {
    Reader reader(text);
    QString number;
    if (reader.peek() == QLatin1Char('+') || reader.peek() == QLatin1Char('-')) {
        reader.take(number);
    }
    bool digits = reader.takeDigits(number);
    if (reader.peek() == QLatin1Char('.')) {
        reader.take(number);
        // takeDigits() stands first so that it runs even when digits were already found before the
        // point.
        digits = reader.takeDigits(number) || digits;
    }
    if (!digits) {
        return 0;
    }
    const QChar marker = reader.peek().toUpper();
    if (marker == QLatin1Char('E') || marker == QLatin1Char('D')) {
        // An exponent counts only if digits follow: "12E+" goes back to the marker and gives 12.
        // The marker itself is thrown away and "e" written instead, so "1.5D2" reads as 150.
        const qsizetype before = reader.position();
        QString exponent = QStringLiteral("e");
        QString ignored;
        reader.take(ignored);
        if (reader.peek() == QLatin1Char('+') || reader.peek() == QLatin1Char('-')) {
            reader.take(exponent);
        }
        if (reader.takeDigits(exponent)) {
            number += exponent;
        } else {
            reader.rewind(before);
        }
    }
    return number.toDouble();
}

std::optional<qint16> roundToInt16(double value) {
    // The default floating-point rounding mode is to nearest, ties to even.
    const double rounded = std::nearbyint(value);
    // The range is checked after rounding: 32767.5 becomes 32768 and is refused, while -32768.5
    // becomes -32768 and fits.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max()) {
        return std::nullopt;
    }
    return qint16(rounded);
}

} // namespace dovra
