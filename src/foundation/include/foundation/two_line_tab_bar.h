#pragma once

#include <QFontMetrics>
#include <QTabBar>

namespace dovra {

// A tab bar whose long captions show on two lines, broken at the blank nearest their middle, where one
// line each would not leave room for every tab. tabText() keeps each caption as given.
class TwoLineTabBar final : public QTabBar {
public:
    using QTabBar::QTabBar;

    // The caption on two lines, broken where the longer line is shortest; a word stays on one.
    static QString twoLines(const QString& caption, const QFontMetrics& metrics);

protected:
    void initStyleOption(QStyleOptionTab* option, int tabIndex) const override;
    QSize tabSizeHint(int index) const override;
};

} // namespace dovra
