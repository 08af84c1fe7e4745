/*
 * Estimates how wide and how tall texts come out in a given font, in pixels at 96 dpi. Each query
 * finds or creates a record for its font, which keeps the metrics and the widths already measured,
 * so later queries with that font reuse them. Where no QGuiApplication runs there are no metrics,
 * and widths and heights are worked out from the point size alone.
 */
#include <spreadsheet/text_metrics.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <array>
#include <cmath>
#include <optional>

namespace dovra::spreadsheet {

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kAverageCharacterWidth = 0.55; // of the font's size, where nothing can measure
// Basic Latin, Latin-1 and Latin Extended-A: the letters of the texts the program writes.
constexpr char16_t kFirstPlain = 0x20;
constexpr char16_t kLastPlain = 0x17F;
// Shaped widths kept per font before the cache starts again, so a large sheet does not hold them all.
constexpr qsizetype kMaxShapedTexts = 65536;

QFontMetricsF metricsOf(const CellFont& cellFont) {
    // Measured against a 96 dpi device, whatever the screen, so estimates do not depend on the desktop.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 3780 dots per metre times 0.0254 metres per inch is 96.01 dpi.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    QFont font(cellFont.family);
    font.setPointSizeF(cellFont.points);
    font.setBold(cellFont.bold);
    font.setItalic(cellFont.italic);
    return QFontMetricsF(font, &device);
}

bool sameFont(const CellFont& a, const CellFont& b) {
    return a.points == b.points && a.bold == b.bold && a.italic == b.italic && a.family == b.family;
}

} // namespace

// Without metrics each query falls back to the estimate. An advance of -1 marks a character not
// measured yet.
struct TextMeasure::Font {
    CellFont font;
    std::optional<QFontMetricsF> metrics;
    std::array<double, kLastPlain - kFirstPlain + 1> advances;
    QHash<QString, double> shaped;

    Font(const CellFont& cellFont, bool canMeasure) : font(cellFont) {
        advances.fill(-1);
        if (canMeasure) {
            metrics = metricsOf(cellFont);
        }
    }
};

// Decided once, so a measure built before the QGuiApplication keeps estimating for its whole life.
TextMeasure::TextMeasure() : canMeasure_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {}

TextMeasure::~TextMeasure() = default;

TextMeasure::Font& TextMeasure::fontFor(const CellFont& font) {
    for (const auto& known : fonts_) {
        if (sameFont(known->font, font)) {
            return *known;
        }
    }
    // Each record is its own allocation, so references handed out earlier survive when fonts_
    // grows.
    fonts_.push_back(std::make_unique<Font>(font, canMeasure_));
    return *fonts_.back();
}

double TextMeasure::lineWidth(QStringView line, Font& font) {
    if (!font.metrics) {
        // Ten characters at 12 points: 10 * 12 * 1.333 * 0.55 = 88 pixels.
        return double(line.size()) * font.font.points * kPixelsPerPoint * kAverageCharacterWidth;
    }
    double sum = 0;
    for (const QChar c : line) {
        const char16_t code = c.unicode();
        // One character outside the plain range, a tab included, drops the running sum and
        // measures the whole line at once, since joined letters, combining marks and surrogate
        // pairs have no width of their own to add up.
        if (code < kFirstPlain || code > kLastPlain) {
            const QString text = line.toString();
            if (const auto found = font.shaped.constFind(text); found != font.shaped.constEnd()) {
                return *found;
            }
            if (font.shaped.size() >= kMaxShapedTexts) {
                font.shaped.clear();
            }
            return *font.shaped.insert(text, font.metrics->horizontalAdvance(text));
        }
        double& advance = font.advances[code - kFirstPlain];
        if (advance < 0) {
            advance = font.metrics->horizontalAdvance(c);
        }
        sum += advance;
    }
    return sum;
}

double TextMeasure::width(const QString& text, const CellFont& cellFont) {
    Font& font = fontFor(cellFont);
    double widest = 0;
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        widest = qMax(widest, lineWidth(line, font));
    }
    return widest;
}

double TextMeasure::lineHeight(const CellFont& cellFont) {
    const Font& font = fontFor(cellFont);
    return font.metrics ? font.metrics->lineSpacing() : cellFont.points * kPixelsPerPoint * 1.2;
}

double TextMeasure::maxDigitWidth(const CellFont& cellFont) {
    Font& font = fontFor(cellFont);
    if (!font.metrics) {
        return cellFont.points * kPixelsPerPoint * kAverageCharacterWidth;
    }
    static constexpr char16_t kDigits[] = u"0123456789";
    // Starting from 1 keeps the measured result from falling below one pixel.
    double widest = 1;
    for (qsizetype digit = 0; digit < 10; ++digit) {
        widest = qMax(widest, lineWidth(QStringView(kDigits + digit, 1), font));
    }
    return widest;
}

} // namespace dovra::spreadsheet
