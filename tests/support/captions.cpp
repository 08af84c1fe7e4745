#include <support/captions.h>

#include <foundation/caption_fit.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <algorithm>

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

// A control on a page not shown yet keeps the places its parents' layouts gave it first until the page
// appears; lay them out for the sizes they have now.
void settleHiddenLayouts(const QWidget& control) {
    if (control.isVisible()) {
        return;
    }
    for (QWidget* w = control.parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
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
            settleHiddenLayouts(*date);
            const int shortfall = dateShortfall(*date);
            add(*date, date->objectName() + QLatin1Char(' ') + date->text(), date->width() + shortfall,
                date->width());
        }
    }

    // The whole text of a line edit of the window within the room its frame and margins leave (the text box
    // of a date, a number or a combo box is left to what measures those).
    void lineEdits() {
        for (const QLineEdit* edit : window_.findChildren<QLineEdit*>()) {
            const QString text = edit->displayText();
            if (text.isEmpty() || scrolls(*edit) || partOfQtControl(window_, *edit)) {
                continue;
            }
            settleHiddenLayouts(*edit);
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.rect = edit->contentsRect();
            option.lineWidth = edit->hasFrame()
                                   ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                                   : 0;
            option.state |= QStyle::State_Sunken;
            const QRect field = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            const QMargins margins = edit->textMargins();
            // A line edit keeps two pixels clear at each side of its text.
            const int needed = edit->fontMetrics().horizontalAdvance(text) + 4 + margins.left() +
                               margins.right() + edit->width() - field.width();
            add(*edit, text, needed, edit->width());
        }
    }

    // A month's calendar shows each weekday's heading and each day's number whole, every column and row of
    // its grid within the grid's view (which never scrolls): one fault a calendar, with the texts it cuts.
    void calendars() {
        for (const QCalendarWidget* calendar : window_.findChildren<QCalendarWidget*>()) {
            const auto* grid = calendar->findChild<const QTableView*>();
            if (grid == nullptr || grid->model() == nullptr || !grid->isVisible()) {
                continue;
            }
            const QRect seen = grid->viewport()->rect();
            const QAbstractItemModel& days = *grid->model();
            QStringList cut;
            for (int row = 0; row < days.rowCount(); ++row) {
                for (int column = 0; column < days.columnCount(); ++column) {
                    const QModelIndex index = days.index(row, column);
                    const QString text = index.data().toString();
                    const QRect cell = grid->visualRect(index);
                    if (text.isEmpty() || cell.isEmpty()) {
                        continue;
                    }
                    // A text wider than its cell's room is shortened; where the view's edge cuts the cell,
                    // the text centred in it may still show whole.
                    QStyleOptionViewItem option;
                    option.initFrom(grid);
                    option.font = grid->font();
                    const QSize needed = grid->itemDelegateForIndex(index)->sizeHint(option, index);
                    const QVariant font = index.data(Qt::FontRole);
                    const QFontMetrics metrics(font.isValid() ? qvariant_cast<QFont>(font) : grid->font());
                    const QRect drawn =
                        QStyle::alignedRect(grid->layoutDirection(), Qt::AlignCenter,
                                            QSize(metrics.horizontalAdvance(text), metrics.height()), cell);
                    if (needed.width() > cell.width()) {
                        cut << QStringLiteral("%1 (%2 > %3)").arg(text).arg(needed.width()).arg(cell.width());
                    } else if (needed.height() > cell.height()) {
                        cut << QStringLiteral("%1 (%2 > %3 high)")
                                   .arg(text)
                                   .arg(needed.height())
                                   .arg(cell.height());
                    } else if (!seen.contains(drawn)) {
                        cut << QStringLiteral("%1 (beyond the view)").arg(text);
                    }
                }
            }
            if (!cut.isEmpty()) {
                cut_ << QStringLiteral("calendar cuts %1 [%2]")
                            .arg(cut.join(QStringLiteral(", ")), named(*calendar));
            }
        }
    }

    // The text a combo box shows now, with its picture, within its field.
    void combos() {
        for (const QComboBox* combo : window_.findChildren<QComboBox*>()) {
            const QString text = combo->currentText();
            if (text.isEmpty() || scrolls(*combo)) {
                continue;
            }
            settleHiddenLayouts(*combo);
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            option.currentText = text;
            option.subControls = QStyle::SC_All;
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            // Two pixels clear at each side of the text, as a line edit keeps them.
            int needed = combo->fontMetrics().horizontalAdvance(text) + 4;
            if (!combo->itemIcon(combo->currentIndex()).isNull()) {
                needed += combo->iconSize().width() + 4;
            }
            add(*combo, text, needed + combo->width() - field.width(), combo->width());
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

    // The captions of a large-icon view under their pictures, wrapped at the cell's width, within the cell;
    // those of a view in small icons or in a list beside their pictures, within their rows.
    void iconViews() {
        for (const QListView* view : window_.findChildren<QListView*>()) {
            // A list's views not shown now (its report shown instead) have no places laid out.
            if (view->model() == nullptr || !view->isVisible() || partOfQtControl(window_, *view)) {
                continue;
            }
            if (view->viewMode() != QListView::IconMode) {
                listRows(*view);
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

    // Each row's caption beside its picture, in the font of the view, within the row's width: a row sized
    // to another row's caption cuts a longer one with "...", and a row in a view with a grid stands in its
    // cell of the grid, whatever it asks for. The rows end within the list's right edge once it has
    // scrolled sideways as far as it goes: past it the list cuts them. The first rows stand for the rest.
    void listRows(const QListView& view) {
        const int rows = std::min(view.model()->rowCount(view.rootIndex()), kRowsChecked);
        QScrollBar& sideways = *view.horizontalScrollBar();
        const int scrolled = sideways.value();
        if (view.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            sideways.setValue(sideways.maximum());
        }
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = view.model()->index(row, view.modelColumn(), view.rootIndex());
            const QString text = index.data().toString();
            QRect cell = view.visualRect(index);
            if (view.gridSize().isValid()) {
                cell.setWidth(std::min(cell.width(), view.gridSize().width()));
            }
            if (text.isEmpty() || cell.isEmpty() || view.isRowHidden(row)) {
                continue;
            }
            fitsItsCell(view, index, text, cell);
            if (cell.right() >= view.viewport()->width()) {
                cut_ << QStringLiteral("%1 [%2] past the list's right edge (%3 > %4)")
                            .arg(text, named(view))
                            .arg(cell.right() + 1)
                            .arg(view.viewport()->width());
            }
        }
        sideways.setValue(scrolled);
    }

    // The items of lists, grids and trees in their columns, in the font and beside the picture and check box
    // their rows show: every item of a tree, and in a list or grid a date, a time, a quantity, a size, a
    // telephone, an identity number or a row's code, which a cut end would misread; other texts of a list
    // (names, addresses) may end in "..." in a narrow column, and a column without a head that shows
    // pictures shows them, not their keys, nor any text. The first rows of each level stand for the rest.
    void items() {
        for (const QAbstractItemView* view : window_.findChildren<QAbstractItemView*>()) {
            if (view->model() == nullptr || !view->isVisible() || partOfQtControl(window_, *view) ||
                qobject_cast<const QListView*>(view) != nullptr ||
                qobject_cast<const QHeaderView*>(view) != nullptr) {
                continue;
            }
            const QModelIndex root = view->rootIndex();
            const auto* tree = qobject_cast<const QTreeView*>(view);
            itemsUnder(*view, root,
                       tree != nullptr && tree->rootIsDecorated() && isTree(*view->model(), root));
        }
    }

    QStringList cut_;

private:
    static constexpr int kRowsChecked = 60;

    static bool isTree(const QAbstractItemModel& model, const QModelIndex& root) {
        const int rows = std::min(model.rowCount(root), kRowsChecked);
        for (int row = 0; row < rows; ++row) {
            if (model.hasChildren(model.index(row, 0, root))) {
                return true;
            }
        }
        return false;
    }

    // Dates, times, quantities and sizes; figures in groups (telephones, accounts, post codes); identity
    // numbers (figures with a letter at either end); and a row's own code.
    static bool mustReadWhole(const QModelIndex& index, const QString& text) {
        static const QRegularExpression figures(
            QStringLiteral("^[-+]?\\d[\\d/:.,%]*( \\d[\\d:]*)?( ?[a-zA-Z]{1,3})?$"));
        static const QRegularExpression groups(QStringLiteral("^\\+?[\\d(][\\d .()/-]*\\d$"));
        static const QRegularExpression identity(QStringLiteral("^[a-zA-Z]?-?\\d{6,}-?[a-zA-Z]?$"));
        return figures.match(text).hasMatch() || groups.match(text).hasMatch() ||
               identity.match(text).hasMatch() || index.data(Qt::UserRole).toString() == text;
    }

    void itemsUnder(const QAbstractItemView& view, const QModelIndex& parent, bool tree) {
        const QAbstractItemModel& model = *view.model();
        const auto* treeView = qobject_cast<const QTreeView*>(&view);
        const auto* tableView = qobject_cast<const QTableView*>(&view);
        const int rows = std::min(model.rowCount(parent), kRowsChecked);
        for (int row = 0; row < rows; ++row) {
            if ((treeView != nullptr && treeView->isRowHidden(row, parent)) ||
                (tableView != nullptr && tableView->isRowHidden(row))) {
                continue;
            }
            for (int column = 0; column < model.columnCount(parent); ++column) {
                if ((treeView != nullptr && treeView->isColumnHidden(column)) ||
                    (tableView != nullptr && tableView->isColumnHidden(column))) {
                    continue;
                }
                item(view, model.index(row, column, parent), tree);
            }
            const QModelIndex first = model.index(row, 0, parent);
            if (tree && treeView != nullptr && treeView->isExpanded(first)) {
                itemsUnder(view, first, tree);
            }
        }
    }

    void item(const QAbstractItemView& view, const QModelIndex& index, bool tree) {
        const QString text = index.data().toString();
        const QRect cell = view.visualRect(index);
        if (text.isEmpty() || cell.width() <= 0) {
            return;
        }
        // A column without a head that shows pictures shows them alone: a text beside the picture is
        // drawn cut, or reads as a stray mark. The first column holds the row's own picture beside its text.
        if (index.column() > 0 && !index.data(Qt::DecorationRole).isNull() &&
            index.model()->headerData(index.column(), Qt::Horizontal).toString().trimmed().isEmpty()) {
            cut_ << QStringLiteral("%1 beside a picture [%2 column %3]")
                        .arg(text, named(view))
                        .arg(index.column());
            return;
        }
        if (!tree && !mustReadWhole(index, text)) {
            return;
        }
        fitsItsCell(view, index, text, cell);
    }

    // The item's text in the font, and beside the picture and check box, its row shows, within its cell.
    void fitsItsCell(const QAbstractItemView& view, const QModelIndex& index, const QString& text,
                     const QRect& cell) {
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        option.font = view.font();
        const int small = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
        option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(small, small);
        const int needed = view.itemDelegateForIndex(index)->sizeHint(option, index).width();
        if (needed > cell.width()) {
            cut_ << QStringLiteral("%1 [%2] (%3 > %4)").arg(text, named(view)).arg(needed).arg(cell.width());
        }
    }

    const QWidget& window_;
};

void overlapsWithin(const QWidget& window, const QWidget& parent, QStringList& found) {
    QList<const QWidget*> controls;
    QList<const QWidget*> pictures;
    for (const QObject* child : parent.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        // A size grip stands in the window's corner over whatever reaches it, as Qt's dialogs have it.
        if (control == nullptr || control->isWindow() || !shown(window, *control) ||
            qobject_cast<const QSizeGrip*>(control) != nullptr) {
            continue;
        }
        if (holdsControls(*control)) {
            overlapsWithin(window, *control, found);
        }
        if (control->isHidden()) {
            continue;
        }
        if (!liesUnder(*control)) {
            controls << control;
        } else if (isPicture(*control)) {
            pictures << control;
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect one = takenRoom(*controls.at(i));
        for (const QWidget* picture : pictures) {
            if (runsUnder(one, *picture)) {
                found << QStringLiteral("%1 / %2").arg(named(*controls.at(i)), named(*picture));
            }
        }
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QRect common = one.intersected(takenRoom(*controls.at(j)));
            // Places rounded from twips may meet by a pixel or two.
            if (common.width() > 2 && common.height() > 2) {
                found << QStringLiteral("%1 / %2").arg(named(*controls.at(i)), named(*controls.at(j)));
            }
        }
    }
}

// The directions in which the window scrolls its contents by scroll bars of its own, shown now (a page
// taller than the window, moved by the bar beside it).
Qt::Orientations scrolledBy(const QWidget& window) {
    Qt::Orientations directions;
    for (const QScrollBar* bar : window.findChildren<QScrollBar*>()) {
        if (bar->isVisible() && !scrolls(*bar) && shown(window, *bar)) {
            directions |= bar->orientation();
        }
    }
    return directions;
}

// Whether the control is one a window places with room about it: a button, a caption, a field. Lists,
// trees, panels and bars may fill a side of their window.
bool keepsClearOfTheEdge(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return !label->text().isEmpty();
    }
    return qobject_cast<const QAbstractButton*>(&control) != nullptr ||
           qobject_cast<const QLineEdit*>(&control) != nullptr ||
           qobject_cast<const QComboBox*>(&control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&control) != nullptr;
}

// Whether a place, in the window's terms, reaches to the very edge of the window, a pixel or less from it or
// past it by a pixel or two ("Ver detalles >>" against the error window's right edge); further past it, it
// reaches past the edge.
bool againstTheEdge(const QWidget& window, const QRect& place, Qt::Orientations scrolled) {
    const QRect room = window.rect();
    const int across = std::min(place.left() - room.left(), room.right() - place.right());
    const int down = std::min(place.top() - room.top(), room.bottom() - place.bottom());
    const int clear =
        std::min(scrolled.testFlag(Qt::Horizontal) ? 2 : across, scrolled.testFlag(Qt::Vertical) ? 2 : down);
    return clear <= 1 && clear >= -2;
}

// The controls that their parent cuts off at its edge: in part in its room, in part beyond it. A control
// wholly beyond the edge is not seen at all (the part of a window that shows only once it grows), and a
// label's empty room beyond its text is not seen either.
void beyondWithin(const QWidget& window, const QWidget& parent, Qt::Orientations scrolled,
                  QStringList& found) {
    const QRect room = parent.rect();
    for (const QObject* child : parent.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control == nullptr || control->isWindow() || !shown(window, *control) || scrolls(*control)) {
            continue;
        }
        if (holdsControls(*control)) {
            beyondWithin(window, *control, scrolled, found);
        }
        // A label counts for the room its text takes, a check box or option for its box and caption.
        const QRect place = takenRoom(*control);
        if (control->isHidden() || !place.intersects(room)) {
            continue;
        }
        // Places rounded from twips may pass an edge by a pixel or two.
        const int across = std::max(room.left() - place.left(), place.right() - room.right());
        const int down = std::max(room.top() - place.top(), place.bottom() - room.bottom());
        const int past = std::max(scrolled.testFlag(Qt::Horizontal) ? 0 : across,
                                  scrolled.testFlag(Qt::Vertical) ? 0 : down);
        if (past > 2) {
            found << QStringLiteral("%1 reaches past the edge of %2 (by %3)")
                         .arg(named(*control),
                              &parent == &window ? QStringLiteral("the window") : named(parent))
                         .arg(past);
        } else if (keepsClearOfTheEdge(*control) &&
                   againstTheEdge(window, place.translated(parent.mapTo(&window, QPoint(0, 0))), scrolled)) {
            found << QStringLiteral("[%1] stands against the window's edge").arg(named(*control));
        }
    }
}

QString captionText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    return QString(static_cast<const QAbstractButton&>(control).text()).remove(QLatin1Char('&'));
}

// A space of the larger font of two captions: the room between them on one line must be wider to read as a
// parting (at 100 dpi, four pixels between two captions read as one).
int spaceOf(const QWidget& first, const QWidget& second) {
    return std::max(first.fontMetrics().horizontalAdvance(QLatin1Char(' ')),
                    second.fontMetrics().horizontalAdvance(QLatin1Char(' ')));
}

// The room a caption's text takes in its parent: a label's text (not one in a box of its own, which parts
// it from its neighbours), a check box's or option's caption beside its box. Empty for other controls.
QRect captionRoom(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text().isEmpty() || label->frameShape() != QFrame::NoFrame ? QRect()
                                                                                 : takenRoom(*label);
    }
    const auto* check = qobject_cast<const QAbstractButton*>(&control);
    if (check != nullptr && !check->text().isEmpty() &&
        (qobject_cast<const QCheckBox*>(check) != nullptr ||
         qobject_cast<const QRadioButton*>(check) != nullptr)) {
        // Its caption stands right of its box, which parts it from a caption before it.
        QStyleOptionButton option;
        option.initFrom(check);
        const bool box = qobject_cast<const QCheckBox*>(check) != nullptr;
        const int indicator = check->style()->pixelMetric(
            box ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, &option, check);
        const int spacing = check->style()->pixelMetric(
            box ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, &option, check);
        return takenRoom(*check).adjusted(indicator + spacing, 0, 0, 0);
    }
    return {};
}

// Two captions on one line read as one where no more than a space of their font parts them ("Fecha de
// altaOrigen"); those that lie over each other are told as overlapping instead.
void runOnWithin(const QWidget& window, const QWidget& parent, QStringList& found) {
    QList<std::pair<const QWidget*, QRect>> captions;
    for (const QObject* child : parent.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control == nullptr || control->isWindow() || !shown(window, *control)) {
            continue;
        }
        if (holdsControls(*control)) {
            runOnWithin(window, *control, found);
        }
        const QRect room = captionRoom(*control);
        if (!control->isHidden() && !room.isEmpty()) {
            captions.append({control, room});
        }
    }
    std::sort(captions.begin(), captions.end(),
              [](const auto& a, const auto& b) { return a.second.left() < b.second.left(); });
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const auto& [first, one] = captions.at(i);
        for (qsizetype j = i + 1; j < captions.size(); ++j) {
            const auto& [second, other] = captions.at(j);
            // On one line: their texts share at least half the height of the shorter one.
            const int shared = std::min(one.bottom(), other.bottom()) - std::max(one.top(), other.top()) + 1;
            if (2 * shared < std::min(one.height(), other.height())) {
                continue;
            }
            const int gap = other.left() - one.right() - 1;
            const int space = spaceOf(*first, *second);
            const QRect common = one.intersected(other);
            if (gap <= space && !(common.width() > 2 && common.height() > 2)) {
                // Named with their texts: a window's captions are often left without a name.
                found << QStringLiteral("captions read as one [%1 \"%2\" / %3 \"%4\"] (%5 <= %6)")
                             .arg(named(*first), captionText(*first), named(*second), captionText(*second))
                             .arg(gap)
                             .arg(space);
            }
        }
    }
}

} // namespace

bool partOfQtControl(const QWidget& window, const QWidget& control) {
    for (const QWidget* w = control.parentWidget(); w != nullptr && w != &window; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QComboBox*>(w) != nullptr ||
            qobject_cast<const QCalendarWidget*>(w) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(w) != nullptr) {
            return true;
        }
    }
    return false;
}

QStringList cutCaptions(const QWidget& window) {
    Cuts cuts(window);
    cuts.labels();
    cuts.buttons();
    cuts.frames();
    cuts.dates();
    cuts.lineEdits();
    cuts.calendars();
    cuts.combos();
    cuts.heads();
    cuts.tabs();
    cuts.iconViews();
    cuts.items();
    return cuts.cut_;
}

QStringList overlappingControls(const QWidget& window) {
    QStringList found;
    overlapsWithin(window, window, found);
    return found;
}

QStringList controlsBeyondTheirParents(const QWidget& window) {
    QStringList found;
    beyondWithin(window, window, scrolledBy(window), found);
    return found;
}

QStringList captionsReadAsOne(const QWidget& window) {
    QStringList found;
    runOnWithin(window, window, found);
    return found;
}

QStringList layoutFaults(const QWidget& window) {
    return cutCaptions(window) + overlappingControls(window) + controlsBeyondTheirParents(window) +
           captionsReadAsOne(window);
}

QStringList cutFileColumns(const QWidget& dialog) {
    QStringList cut;
    const auto* list = dialog.findChild<const QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr || list->model() == nullptr) {
        return cut;
    }
    const QHeaderView& heads = *list->header();
    const QAbstractItemModel& rows = *list->model();
    const int seen = list->viewport()->width();
    for (int column = 0; column < heads.count(); ++column) {
        if (heads.isSectionHidden(column)) {
            continue;
        }
        const QString head = rows.headerData(column, Qt::Horizontal).toString();
        // Where the column ends with the list scrolled to its left edge.
        const int end = heads.sectionPosition(column) + heads.sectionSize(column);
        if (end > seen) {
            cut << QStringLiteral("column %1 ends beyond the list [%2] (%3 > %4)")
                       .arg(head, named(*list))
                       .arg(end)
                       .arg(seen);
        }
        if (column == 0) {
            continue;
        }
        // The first row that does not fit stands for the column.
        const int has = heads.sectionSize(column);
        for (int row = 0; row < rows.rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = rows.index(row, column, list->rootIndex());
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.widget = list;
            option.font = list->font();
            const int needed = list->itemDelegateForIndex(index)->sizeHint(option, index).width();
            if (needed > has) {
                cut << QStringLiteral("%1 [%2 %3] (%4 > %5)")
                           .arg(index.data().toString(), named(*list), head)
                           .arg(needed)
                           .arg(has);
                break;
            }
        }
    }
    return cut;
}

} // namespace dovra::test
