#include <spreadsheet/text_metrics.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

namespace dovra::spreadsheet {

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

bool canMeasure() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFontMetricsF metrics(const CellFont& cellFont) {
    // Measured against a 96 dpi device, whatever the screen, so estimates do not depend on the desktop.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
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

} // namespace

double TextMetrics::width(const QString& text, const CellFont& font) {
    const QStringList lines = text.split(u'\n');
    double widest = 0;
    if (!canMeasure()) {
        for (const QString& line : lines) {
            widest = qMax(widest, line.size() * font.points * kPixelsPerPoint * 0.55);
        }
        return widest;
    }
    const QFontMetricsF measure = metrics(font);
    for (const QString& line : lines) {
        widest = qMax(widest, measure.horizontalAdvance(line));
    }
    return widest;
}

double TextMetrics::lineHeight(const CellFont& font) {
    return canMeasure() ? metrics(font).lineSpacing() : font.points * kPixelsPerPoint * 1.2;
}

double TextMetrics::maxDigitWidth(const CellFont& font) {
    if (!canMeasure()) {
        return font.points * kPixelsPerPoint * 0.55;
    }
    const QFontMetricsF measure = metrics(font);
    double widest = 1;
    for (char digit = '0'; digit <= '9'; ++digit) {
        widest = qMax(widest, measure.horizontalAdvance(QLatin1Char(digit)));
    }
    return widest;
}

} // namespace dovra::spreadsheet
