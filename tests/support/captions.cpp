#include <support/captions.h>

#include <foundation/caption_fit.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace dovra::test {
namespace {

// Whether the control shows when the window does: none of its parents up to the window is hidden, a page
// of a stacked widget (a tab page not chosen now) excepted.
bool shown(const QWidget& window, const QWidget& control) {
    for (const QWidget* w = &control; w != nullptr && w != &window; w = w->parentWidget()) {
        if (w->isHidden() && qobject_cast<const QStackedWidget*>(w->parentWidget()) == nullptr) {
            return false;
        }
    }
    return true;
}

// Whether the control scrolls with the contents of a list or a scroll area (an editor over a list's row).
bool scrolls(const QWidget& control) {
    for (const QWidget* w = control.parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(w) != nullptr) {
            return true;
        }
    }
    return false;
}

// The part of the control that its parents, up to the window, leave in sight, in the window's terms; what
// scrolls is in sight once scrolled to.
QRect inSight(const QWidget& control) {
    QRect seen = control.rect();
    if (scrolls(control)) {
        return seen;
    }
    for (const QWidget* w = &control; w->parentWidget() != nullptr && !w->isWindow(); w = w->parentWidget()) {
        seen.translate(w->pos());
        seen &= w->parentWidget()->rect();
    }
    return seen;
}

QString named(const QWidget& control) {
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
}

class Cuts {
public:
    explicit Cuts(const QWidget& window) : window_(window) {}

    // has: the room inside the control; what its parents cut off at their edges is taken from it.
    void add(const QWidget& control, const QString& text, int needed, int has) {
        const QRect seen = inSight(control);
        has -= control.width() - seen.width();
        if (!text.isEmpty() && !seen.isEmpty() && needed > has && shown(window_, control)) {
            cut_ << QStringLiteral("%1 [%2] (%3 > %4)").arg(text, named(control)).arg(needed).arg(has);
        }
    }

    void labels() {
        for (const QLabel* label : window_.findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;
            }
            if (!label->wordWrap()) {
                add(*label, label->text(), label->sizeHint().width(), label->width());
            } else {
                add(*label, label->text(), label->heightForWidth(label->width()), label->height());
            }
        }
    }

    void buttons() {
        for (const QAbstractButton* button : window_.findChildren<QAbstractButton*>()) {
            if (qobject_cast<const QCheckBox*>(button) != nullptr ||
                qobject_cast<const QRadioButton*>(button) != nullptr) {
                add(*button, button->text(), button->sizeHint().width(), button->width());
            } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
                pushButton(*push);
            }
        }
    }

    // A button's caption, with its picture beside it, within the room the style leaves inside its frame.
    void pushButton(const QPushButton& button) {
        const QString text = button.text();
        if (text.isEmpty()) {
            return;
        }
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = text;
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        if (button.isDefault()) {
            option.features |= QStyleOptionButton::DefaultButton;
        }
        const QRect inside = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        int needed = button.fontMetrics().size(Qt::TextShowMnemonic, text).width();
        if (!button.icon().isNull()) {
            needed += button.iconSize().width() + 4;
        }
        add(button, text, needed, inside.width());
    }

    void frames() {
        for (const QGroupBox* frame : window_.findChildren<QGroupBox*>()) {
            // The title starts a little in from the frame's left edge and needs as much room at its right.
            const int indicator =
                frame->isCheckable() ? frame->style()->pixelMetric(QStyle::PM_IndicatorWidth) : 0;
            add(*frame, frame->title(),
                frame->fontMetrics().horizontalAdvance(frame->title()) + indicator + 16, frame->width());
        }
    }

    void dates() {
        for (const QDateTimeEdit* date : window_.findChildren<QDateTimeEdit*>()) {
            if (scrolls(*date)) {
                continue;
            }
            const int shortfall = dateShortfall(*date);
            add(*date, date->objectName() + QLatin1Char(' ') + date->text(), date->width() + shortfall,
                date->width());
        }
    }

    void heads() {
        for (const QHeaderView* heads : window_.findChildren<QHeaderView*>()) {
            if (heads->orientation() != Qt::Horizontal || heads->model() == nullptr) {
                continue;
            }
            // Heads on two lines need a taller bar.
            add(*heads, QStringLiteral("heads of %1").arg(named(*heads)), heads->sizeHint().height(),
                heads->height());
            for (int section = 0; section < heads->count(); ++section) {
                if (!heads->isSectionHidden(section)) {
                    add(*heads, heads->model()->headerData(section, Qt::Horizontal).toString(),
                        heads->sectionSizeHint(section), heads->sectionSize(section));
                }
            }
        }
    }

    // Tabs read whole without arrows: the bar has room for every tab at its own width.
    void tabs() {
        for (const QTabBar* bar : window_.findChildren<QTabBar*>()) {
            const auto* owner = qobject_cast<const QTabWidget*>(bar->parentWidget());
            const int has = owner != nullptr ? owner->width() : bar->width();
            QStringList texts;
            for (int tab = 0; tab < bar->count(); ++tab) {
                texts << bar->tabText(tab);
            }
            add(*bar, texts.join(QLatin1Char('|')), bar->sizeHint().width(), has);
        }
    }

    // The captions of a large-icon view under their pictures, wrapped at the cell's width, within the cell.
    void iconViews() {
        for (const QListView* view : window_.findChildren<QListView*>()) {
            // A list's views not shown now (its report shown instead) have no places laid out.
            if (view->viewMode() != QListView::IconMode || view->model() == nullptr || !view->isVisible()) {
                continue;
            }
            const QFontMetrics metrics = view->fontMetrics();
            const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                const QModelIndex index = view->model()->index(row, view->modelColumn(), view->rootIndex());
                const QString text = index.data().toString();
                const QRect cell = view->visualRect(index);
                if (text.isEmpty() || cell.isEmpty()) {
                    continue;
                }
                const int width = cell.width() - 2 * margin;
                // A row without a picture has its caption at the cell's top.
                const QVariant decoration = index.data(Qt::DecorationRole);
                const bool picture = !qvariant_cast<QIcon>(decoration).isNull() ||
                                     !qvariant_cast<QPixmap>(decoration).isNull();
                const int height = cell.height() - (picture ? view->iconSize().height() : 0);
                const int flags = view->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
                const QRect needed =
                    metrics.boundingRect(QRect(0, 0, width, 10000), Qt::AlignHCenter | flags, text);
                add(*view, text, needed.width(), width);
                add(*view, text, needed.height(), height);
            }
        }
    }

    QStringList cut_;

private:
    const QWidget& window_;
};

void overlapsWithin(const QWidget& window, const QWidget& parent, QStringList& found) {
    QList<const QWidget*> controls;
    for (const QObject* child : parent.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control == nullptr || control->isWindow() || !shown(window, *control)) {
            continue;
        }
        if (holdsControls(*control)) {
            overlapsWithin(window, *control, found);
        }
        if (!liesUnder(*control) && !control->isHidden()) {
            controls << control;
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect one = takenRoom(*controls.at(i));
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QRect common = one.intersected(takenRoom(*controls.at(j)));
            // Places rounded from twips may meet by a pixel or two.
            if (common.width() > 2 && common.height() > 2) {
                found << QStringLiteral("%1 / %2").arg(named(*controls.at(i)), named(*controls.at(j)));
            }
        }
    }
}

} // namespace

QStringList cutCaptions(const QWidget& window) {
    Cuts cuts(window);
    cuts.labels();
    cuts.buttons();
    cuts.frames();
    cuts.dates();
    cuts.heads();
    cuts.tabs();
    cuts.iconViews();
    return cuts.cut_;
}

QStringList overlappingControls(const QWidget& window) {
    QStringList found;
    overlapsWithin(window, window, found);
    return found;
}

QStringList layoutFaults(const QWidget& window) {
    return cutCaptions(window) + overlappingControls(window);
}

} // namespace dovra::test
