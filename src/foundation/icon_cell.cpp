/*
 * Computes one cell size that serves every row of an icon list. The width is settled first, from
 * the longest word, because the line count depends on where captions wrap at that width. The view
 * must already have its model.
 */
#include <foundation/icon_cell.h>

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QListView>
#include <QStyle>

namespace dovra {

QSize largeIconCell(const QListView& icons, const QSize& picture, int narrowest) {
    const QAbstractItemModel& model = *icons.model();
    const QFontMetrics metrics = icons.fontMetrics();
    const int margin = 2 * (icons.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &icons) + 1);
    int width = narrowest;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QStringList words = model.index(row, 0).data().toString().split(QLatin1Char(' '));
        // With narrowest 70 and margin 6, a 90-pixel word widens the cell to 100; a 150-pixel one
        // stops at 140.
        for (const QString& word : words) {
            // Four pixels more for the fractions of pixels the advances were rounded by.
            width = qMax(width, qMin(2 * narrowest, metrics.horizontalAdvance(word) + margin + 4));
        }
    }
    int lines = 2;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QRect text =
            metrics.boundingRect(QRect(0, 0, width - margin, 10000), Qt::AlignHCenter | Qt::TextWordWrap,
                                 model.index(row, 0).data().toString());
        // Rounds up to whole lines: 46 pixels at a spacing of 15 count as 4.
        lines = qMax(lines, (text.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing());
    }
    return {width, picture.height() + 2 * margin + 4 + lines * metrics.lineSpacing()};
}

} // namespace dovra
