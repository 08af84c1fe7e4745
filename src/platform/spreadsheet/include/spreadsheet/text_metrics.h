#pragma once

#include <spreadsheet/style_sheet.h>

#include <QString>

namespace dovra::spreadsheet {

// How wide and tall a text shows on a 96 dpi screen, in pixels, measured with the desktop's fonts (a font
// the machine lacks is measured by its substitute). No spreadsheet program is there to measure, so this
// is an estimate; without a graphical application it falls back to an average character width.
struct TextMetrics {
    static double width(const QString& text, const CellFont& font); // of the widest line
    static double lineHeight(const CellFont& font);
    static double maxDigitWidth(const CellFont& font);
};

} // namespace dovra::spreadsheet
