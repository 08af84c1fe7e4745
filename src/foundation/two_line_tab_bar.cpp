#include <foundation/two_line_tab_bar.h>

#include <QStyleOptionTab>

namespace dovra {

QString TwoLineTabBar::twoLines(const QString& caption, const QFontMetrics& metrics) {
    // The blank that leaves the longer line shortest.
    int best = -1;
    int bestWidth = 0;
    for (int at = caption.indexOf(QLatin1Char(' ')); at >= 0;
         at = caption.indexOf(QLatin1Char(' '), at + 1)) {
        const int width =
            qMax(metrics.horizontalAdvance(caption.left(at)), metrics.horizontalAdvance(caption.mid(at + 1)));
        if (best < 0 || width < bestWidth) {
            best = at;
            bestWidth = width;
        }
    }
    QString broken = caption;
    if (best >= 0) {
        broken[best] = QLatin1Char('\n');
    }
    return broken;
}

void TwoLineTabBar::initStyleOption(QStyleOptionTab* option, int tabIndex) const {
    QTabBar::initStyleOption(option, tabIndex);
    option->text = twoLines(option->text, fontMetrics());
}

// Qt sizes a tab for its caption on one line: the tab narrows by what the second line saves and grows
// by a line.
QSize TwoLineTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    const QFontMetrics metrics = fontMetrics();
    const QString caption = tabText(index);
    size.rwidth() -= metrics.size(Qt::TextShowMnemonic, caption).width() -
                     metrics.size(Qt::TextShowMnemonic, twoLines(caption, metrics)).width();
    size.rheight() += metrics.lineSpacing();
    return size;
}

} // namespace dovra
