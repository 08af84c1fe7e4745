#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

namespace dovra::test {

// The captions of the window's one-line labels, check boxes, option buttons and list heads that their place
// cuts, and its date fields too narrow for a whole date: the text (a date field's name) followed by the
// width it needs and the width it has, in pixels. Hidden controls and pictures
// are left out, but not those on a tab page not shown now; a label that wraps its text is never cut.
inline QStringList cutCaptions(const QWidget& window) {
    const auto shown = [&window](const QWidget& control) {
        for (const QWidget* w = &control; w != nullptr && w != &window; w = w->parentWidget()) {
            if (w->isHidden() && qobject_cast<const QStackedWidget*>(w->parentWidget()) == nullptr) {
                return false;
            }
        }
        return true;
    };
    QStringList cut;
    const auto check = [&cut, &shown](const QWidget& control, const QString& text) {
        if (text.isEmpty() || !shown(control)) {
            return;
        }
        if (const int needed = control.sizeHint().width(); needed > control.width()) {
            cut << QStringLiteral("%1 (%2 > %3)").arg(text).arg(needed).arg(control.width());
        }
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->wordWrap()) {
            check(*label, label->text());
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (qobject_cast<const QCheckBox*>(button) != nullptr ||
            qobject_cast<const QRadioButton*>(button) != nullptr) {
            check(*button, button->text());
        }
    }
    for (const QDateTimeEdit* date : window.findChildren<QDateTimeEdit*>()) {
        check(*date, date->objectName());
    }
    for (const QHeaderView* heads : window.findChildren<QHeaderView*>()) {
        if (heads->orientation() != Qt::Horizontal || !shown(*heads)) {
            continue;
        }
        for (int section = 0; section < heads->count(); ++section) {
            if (!heads->isSectionHidden(section) &&
                heads->sectionSizeHint(section) > heads->sectionSize(section)) {
                cut << QStringLiteral("%1 (%2 > %3)")
                           .arg(heads->model()->headerData(section, Qt::Horizontal).toString())
                           .arg(heads->sectionSizeHint(section))
                           .arg(heads->sectionSize(section));
            }
        }
    }
    return cut;
}

} // namespace dovra::test
