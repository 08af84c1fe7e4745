#pragma once

#include <spreadsheet/style_sheet.h>

#include <QString>
#include <memory>
#include <vector>

namespace dovra::spreadsheet {

// How wide and tall texts show on a 96 dpi screen, in pixels, measured with the desktop's fonts (a font
// the machine lacks is measured by its substitute). No spreadsheet program is there to measure, so this
// is an estimate; without a graphical application it falls back to an average character width.
//
// One measure serves many texts: each font's metrics are made once, a text of Latin letters is measured
// by the sum of its characters' advances, each looked up once per font (kerning, a pixel or so, is left
// out), and any other text is shaped once per font and text.
class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    double width(const QString& text, const CellFont& font); // of the widest line
    double lineHeight(const CellFont& font);
    double maxDigitWidth(const CellFont& font);

private:
    struct Font;
    Font& fontFor(const CellFont& font);
    double lineWidth(QStringView line, Font& font);

    bool canMeasure_ = false;
    std::vector<std::unique_ptr<Font>> fonts_;
};

} // namespace dovra::spreadsheet
