#include <foundation/register_list.h>

#include <foundation/caption_fit.h>
#include <foundation/icon_cell.h>
#include <foundation/twips.h>

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace dovra {
namespace {

// The text of a whole date in the column's form, in the widest digits; empty for a column of other texts.
QString wholeDate(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Date:
    case ColumnKind::DateText:
        return QStringLiteral("00/00/0000");
    case ColumnKind::DateTime:
        return QStringLiteral("00/00/0000 00:00:00");
    case ColumnKind::Minute:
        return QStringLiteral("00/00/0000 00:00");
    case ColumnKind::Text:
    case ColumnKind::PaddedCode:
    case ColumnKind::Picture:
        break;
    }
    return {};
}

// Sorts by the keys the model keeps, never by the rows' texts; rows added or changed after a sort stay
// where they are put, as the list's own rows did.
class SortProxy final : public QSortFilterProxyModel {
public:
    SortProxy(RegisterModel& model, QObject* parent) : QSortFilterProxyModel(parent), model_(model) {
        setSourceModel(&model);
        setDynamicSortFilter(false);
    }

    void sort(int column, Qt::SortOrder order) override {
        model_.rankRows(column);
        QSortFilterProxyModel::sort(column, order);
    }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        return model_.lessThan(left.row(), right.row(), left.column());
    }

private:
    RegisterModel& model_;
};

// Whether the list's window has been put away (closed, or hidden on its way to being destroyed): it is never
// asked to take a name then.
bool windowPutAway(const QWidget& list) {
    const QWidget* window = list.window();
    return window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// An edited name goes through the list's rename, which writes it only when the window takes it.
class RenameDelegate final : public QStyledItemDelegate {
public:
    RenameDelegate(RegisterList& list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        // An edit also ends as the focus leaves it, which it does when its window is closed or destroyed:
        // the window hides before its controls lose the focus. A window put away so is never asked to take
        // the name, closed as it is or half gone; a window not shown yet still takes it.
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (windowPutAway(list_) || !line) {
            return;
        }
        if (editor->isVisibleTo(list_.window())) {
            list_.renameRow(index.row(), line->text());
            return;
        }
        // An edit ended as its editor hides (the view switched, or laid out without the row in sight) is
        // taken once that has been handled, never inside it: the window's rename may wait for another
        // workstation's write and tell what fails, and a message's loop there may delete what the layout
        // still uses.
        QMetaObject::invokeMethod(
            &list_,
            [list = &list_, code = list_.code(index.row()), text = line->text()] {
                if (const int position = list->position(code); position >= 0 && !windowPutAway(*list)) {
                    list->renameRow(position, text);
                }
            },
            Qt::QueuedConnection);
    }

private:
    RegisterList& list_;
};

} // namespace

RegisterList::RegisterList(QWidget* parent, QList<ListColumn> columns, bool multipleSelection,
                           const QString& name)
    : QWidget(parent) {
    setObjectName(name);
    model_ = new RegisterModel(std::move(columns), this);
    order_ = new SortProxy(*model_, this);

    stack_ = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    report_ = new QTreeView(stack_);
    report_->setObjectName(name + QStringLiteral("Informe"));
    report_->setModel(order_);
    report_->setRootIsDecorated(false);
    report_->setUniformRowHeights(true);
    report_->setAllColumnsShowFocus(true);
    report_->setSortingEnabled(false);
    report_->header()->setSectionsClickable(true);
    report_->header()->setStretchLastSection(false);
    // A column is never narrower than its head with today's fonts, nor a column of dates than a whole date;
    // the list scrolls sideways when the columns no longer fit.
    for (int column = 0; column < model_->columns().size(); ++column) {
        const int least = qMax(report_->header()->sectionSizeHint(column), wholeDateWidth(column));
        report_->header()->resizeSection(column, qMax(twips(model_->columns()[column].widthTwips), least));
    }
    // The pictures, check boxes and bold rows the rows bring widen the date columns they share.
    connect(model_, &QAbstractItemModel::modelReset, this, &RegisterList::fitDateColumns);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &RegisterList::fitDateColumns);
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                if (!boldShown_ && (roles.isEmpty() || roles.contains(Qt::FontRole))) {
                    for (int row = first.row(); row <= last.row() && !boldShown_; ++row) {
                        boldShown_ = model_->isBold(row);
                    }
                }
                fitDateColumns();
            });
    connect(report_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (sortable_) {
            sortByColumn(column);
        }
    });

    icons_ = new QListView(stack_);
    icons_->setObjectName(name + QStringLiteral("Iconos"));
    icons_->setModel(order_);
    icons_->setSelectionModel(report_->selectionModel());
    icons_->setLayoutMode(QListView::Batched);
    // Sideways by pixels: a column of the list wider than the view scrolls to its rows' ends.
    icons_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The cells follow the captions the rows bring.
    connect(order_, &QAbstractItemModel::modelReset, this, &RegisterList::fitCells);
    connect(order_, &QAbstractItemModel::layoutChanged, this, &RegisterList::fitCells);
    connect(order_, &QAbstractItemModel::rowsInserted, this, &RegisterList::fitCells);
    connect(order_, &QAbstractItemModel::dataChanged, this, &RegisterList::fitCells);

    const auto mode =
        multipleSelection ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icons_)}) {
        view->setSelectionMode(mode);
        prepare(*view);
        stack_->addWidget(view);
    }
    setView(View::Report);
}

// The width a whole date takes in the column, beside the row's picture and check box in the first column,
// and in bold once a row is; 0 for a column of other texts.
int RegisterList::wholeDateWidth(int column) const {
    const QString date = wholeDate(model_->columns()[column].kind);
    if (date.isEmpty()) {
        return 0;
    }
    const bool first = column == 0;
    return itemTextWidth(*report_, date,
                         {.picture = first && model_->hasImages(),
                          .check = first && model_->isCheckable(),
                          .bold = boldShown_});
}

void RegisterList::fitDateColumns() {
    for (int column = 0; column < model_->columns().size(); ++column) {
        const int least = wholeDateWidth(column);
        if (report_->header()->sectionSize(column) < least) {
            report_->header()->resizeSection(column, least);
        }
    }
}

void RegisterList::prepare(QAbstractItemView& view) {
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setItemDelegate(new RenameDelegate(*this, &view));
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
    connect(&view, &QAbstractItemView::clicked, this, [this] { itemClicked_ = true; });
}

bool RegisterList::eventFilter(QObject* watched, QEvent* event) {
    QAbstractItemView* view = activeView();
    if (watched == view->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                if (itemClicked_) {
                    itemClicked_ = false;
                    emit rowOpened();
                }
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            return true; // the release decides what the right button selects
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                return rightButtonReleased(*view, mouse->position().toPoint(),
                                           mouse->globalPosition().toPoint());
            }
        }
    } else if (watched == icons_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
               view_ == View::SmallIcons) {
        fitCells(); // the width the small icons' rows wrap at is known now, or has changed
    } else if (watched == view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (keyHandler_ && keyHandler_(key->keyCombination())) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Over a selected row the selection stays; over another row that row becomes the only selection; over
// empty space nothing changes. The popup follows in every case.
bool RegisterList::rightButtonReleased(QAbstractItemView& view, const QPoint& at, const QPoint& global) {
    const QModelIndex under = view.indexAt(at);
    if (under.isValid() && !view.selectionModel()->isSelected(under)) {
        view.selectionModel()->setCurrentIndex(under, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    }
    emit popupRequested(global);
    return true;
}

db::Status RegisterList::load(db::Recordset& records, const QString& keyField, const ImageRule& image) {
    return model_->load(records, keyField, image);
}

void RegisterList::load(std::vector<ListRow> rows) {
    model_->setRows(std::move(rows));
}

void RegisterList::refreshRow(ListRow row) {
    const int at = model_->rowOfCode(row.code);
    const QString code = row.code;
    if (at >= 0) {
        model_->replace(at, std::move(row));
    } else {
        model_->append(std::move(row));
    }
    select(position(code));
}

void RegisterList::removeRow(const QString& code) {
    if (const int at = model_->rowOfCode(code); at >= 0) {
        model_->removeRowAt(at);
    }
}

int RegisterList::count() const {
    return order_->rowCount();
}

QModelIndex RegisterList::shownIndex(int position) const {
    return order_->index(position, 0);
}

QString RegisterList::code(int position) const {
    return shownIndex(position).data(RegisterModel::kCodeRole).toString();
}

QString RegisterList::text(int position, int column) const {
    const bool picture = model_->columns().value(column).kind == ColumnKind::Picture;
    return order_->index(position, column).data(picture ? Qt::EditRole : Qt::DisplayRole).toString();
}

const ListRow& RegisterList::row(int position) const {
    return model_->row(order_->mapToSource(order_->index(position, 0)).row());
}

int RegisterList::position(const QString& code) const {
    const int at = model_->rowOfCode(code);
    return at < 0 ? -1 : order_->mapFromSource(model_->index(at, 0)).row();
}

bool RegisterList::isChecked(int position) const {
    const int at = order_->mapToSource(shownIndex(position)).row();
    return at >= 0 && model_->isChecked(at);
}

void RegisterList::setChecked(int position, bool checked) {
    if (const int at = order_->mapToSource(shownIndex(position)).row(); at >= 0) {
        model_->setChecked(at, checked);
    }
}

QStringList RegisterList::checkedCodes() const {
    QStringList codes;
    for (int position = 0; position < count(); ++position) {
        if (isChecked(position)) {
            codes << code(position);
        }
    }
    return codes;
}

bool RegisterList::isSelected(int position) const {
    return report_->selectionModel()->isSelected(shownIndex(position));
}

void RegisterList::setSelected(int position, bool selected) {
    report_->selectionModel()->select(
        shownIndex(position),
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

QStringList RegisterList::selectedCodes() const {
    QList<int> positions;
    for (const QModelIndex& index : report_->selectionModel()->selectedRows()) {
        positions << index.row();
    }
    std::sort(positions.begin(), positions.end());
    QStringList codes;
    for (const int at : positions) {
        codes << code(at);
    }
    return codes;
}

int RegisterList::current() const {
    const QModelIndex at = report_->selectionModel()->currentIndex();
    if (at.isValid() && report_->selectionModel()->isSelected(at)) {
        return at.row();
    }
    const QModelIndexList selected = report_->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : selected) {
        first = first < 0 ? index.row() : std::min(first, index.row());
    }
    return first;
}

void RegisterList::select(int position) {
    report_->selectionModel()->setCurrentIndex(shownIndex(position), QItemSelectionModel::ClearAndSelect |
                                                                         QItemSelectionModel::Rows);
}

void RegisterList::makeCurrent(int position) {
    report_->selectionModel()->setCurrentIndex(shownIndex(position),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void RegisterList::selectAll() {
    if (count() == 0) {
        return;
    }
    report_->selectionModel()->select(QItemSelection(shownIndex(0), order_->index(count() - 1, 0)),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void RegisterList::invertSelection() {
    if (count() == 0) {
        return;
    }
    report_->selectionModel()->select(QItemSelection(shownIndex(0), order_->index(count() - 1, 0)),
                                      QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void RegisterList::sortByColumn(int column) {
    const bool ascending = model_->sortColumn() == column && model_->sortOrder() == Qt::AscendingOrder;
    const Qt::SortOrder order = ascending ? Qt::DescendingOrder : Qt::AscendingOrder;
    model_->setSortMark(column, order);
    order_->sort(column, order);
}

void RegisterList::keepSorted(int column) {
    order_->setDynamicSortFilter(true);
    order_->sort(column, Qt::AscendingOrder);
}

QString RegisterList::sortMark(int column) const {
    if (column != model_->sortColumn()) {
        return {};
    }
    return model_->sortOrder() == Qt::AscendingOrder ? QStringLiteral("A") : QStringLiteral("D");
}

void RegisterList::setSortable(bool sortable) {
    sortable_ = sortable;
    report_->header()->setSectionsClickable(sortable);
}

void RegisterList::setLargeIconSize(const QSize& size) {
    largeIcons_ = size;
    if (view_ == View::Icons) {
        setView(view_);
    }
}

void RegisterList::setRenaming(std::function<bool(int, const QString&)> accept) {
    rename_ = std::move(accept);
    model_->setEditable(bool(rename_));
    const auto triggers = rename_ ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                  : QAbstractItemView::NoEditTriggers;
    report_->setEditTriggers(triggers);
    icons_->setEditTriggers(triggers);
}

bool RegisterList::renameRow(int position, const QString& text) {
    if (!rename_ || position < 0 || position >= count() || !rename_(position, text)) {
        return false;
    }
    // The window may have taken the row out meanwhile (a record deleted elsewhere).
    const QModelIndex shown = shownIndex(position);
    return shown.isValid() && order_->setData(shown, text, Qt::EditRole);
}

void RegisterList::renameCurrent() {
    if (const int position = current(); position >= 0 && rename_) {
        activeView()->edit(shownIndex(position));
    }
}

void RegisterList::setView(View view) {
    view_ = view;
    if (view == View::Report) {
        stack_->setCurrentWidget(report_);
        return;
    }
    const bool large = view == View::Icons;
    icons_->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    icons_->setIconSize(large ? largeIcons_ : QSize(16, 16));
    icons_->setWordWrap(large);
    applyArrangement();
    stack_->setCurrentWidget(icons_);
}

void RegisterList::arrange(Arrangement arrangement) {
    arrangement_ = arrangement;
    applyArrangement();
}

// Large and small icons follow the arrangement (rows along the top, or columns down the left edge); the
// list always runs down in columns.
void RegisterList::applyArrangement() {
    const bool inRows = view_ != View::List && arrangement_ == Arrangement::Top;
    icons_->setFlow(inRows ? QListView::LeftToRight : QListView::TopToBottom);
    icons_->setWrapping(true);
    // Every row of the small icons and the list is as wide as its own caption (uniform sizes would give
    // each the size of the last row, cutting a longer caption before it); the large icons share one cell,
    // which must hold the longest caption.
    icons_->setUniformItemSizes(false);
    icons_->setGridSize(QSize());
    icons_->setMovement(QListView::Static);
    fitCells();
}

// The large icons share one cell that holds the longest caption. Small icons along the top run across and
// wrap at the view's width, and rows that wrap never scroll sideways: while a row is wider than the view
// they run down in columns instead, which scroll sideways to its end as the list does.
void RegisterList::fitCells() {
    if (view_ == View::Icons) {
        icons_->setGridSize(largeIconCell(*icons_, largeIcons_));
    } else if (view_ == View::SmallIcons && arrangement_ == Arrangement::Top && icons_->isVisible()) {
        const auto flow = everyRowFitsAcross() ? QListView::LeftToRight : QListView::TopToBottom;
        if (icons_->flow() != flow) {
            icons_->setFlow(flow);
        }
    }
}

// Whether every row of the small icons fits across the width they wrap at. Only a row whose caption is
// long enough that its widest letters could fill that width is measured: a long list of short captions
// costs no measure of each row.
bool RegisterList::everyRowFitsAcross() const {
    const int room = rowRoom();
    QFont bold = icons_->font();
    bold.setBold(true);
    const int widestLetter = qMax(icons_->fontMetrics().maxWidth(), QFontMetrics(bold).maxWidth());
    // The picture, check box and margins beside a row's caption, a picture counted whether the first row
    // has one or not.
    int besideCaption = -1;
    for (int row = 0; row < order_->rowCount(); ++row) {
        const QModelIndex index = order_->index(row, 0);
        const QString caption = index.data().toString();
        if (besideCaption < 0) {
            besideCaption = qMax(0, icons_->sizeHintForIndex(index).width() -
                                        icons_->fontMetrics().horizontalAdvance(caption)) +
                            icons_->iconSize().width();
        }
        if (besideCaption + caption.size() * widestLetter > room &&
            icons_->sizeHintForIndex(index).width() > room) {
            return false;
        }
    }
    return true;
}

// The width rows across the view wrap at: the view's inside, less a vertical scroll bar whether it shows
// or not, so that rows do not change their flow as the bar comes and goes.
int RegisterList::rowRoom() const {
    return icons_->maximumViewportSize().width() -
           icons_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, icons_->verticalScrollBar());
}

QAbstractItemView* RegisterList::activeView() const {
    return view_ == View::Report ? static_cast<QAbstractItemView*>(report_) : icons_;
}

void RegisterList::focusList() {
    activeView()->setFocus();
}

} // namespace dovra
