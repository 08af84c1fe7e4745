#pragma once

#include <foundation/register_model.h>

#include <QKeyCombination>
#include <QSize>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QListView;
class QSortFilterProxyModel;
class QStackedWidget;
class QTreeView;

namespace dovra {

// The list of a register or a picker (lvwVista): the rows of a RegisterModel shown as a report (columns
// with headers) or as large icons, small icons or a list, all over one sort proxy and one selection.
// Positions count the rows in the order they are shown, from 0.
class RegisterList final : public QWidget {
    Q_OBJECT
public:
    enum class View { Report, Icons, List, SmallIcons };
    enum class Arrangement { Top, Left };

    RegisterList(QWidget* parent, QList<ListColumn> columns, bool multipleSelection,
                 const QString& name = QStringLiteral("lvwVista"));

    RegisterModel& model() { return *model_; }
    const RegisterModel& model() const { return *model_; }

    // Fills the list from the record set; rows keep the record set's order until a header is clicked.
    db::Status load(db::Recordset& records, const QString& keyField, const ImageRule& image);
    // Fills the list with these rows, in this order.
    void load(std::vector<ListRow> rows);
    // Refreshes the row of row.code where it stands, or appends it when the list does not hold it, and
    // makes it the only selected row.
    void refreshRow(ListRow row);
    // Removes the row of the code; nothing when the list does not hold it.
    void removeRow(const QString& code);

    int count() const;
    QString code(int position) const;
    // The text the cell shows; for a column of pictures, which shows none, the state its picture stands
    // for.
    QString text(int position, int column) const;
    const ListRow& row(int position) const;  // the row shown there, its picture's key included
    int position(const QString& code) const; // -1 when no row has the code

    // Rows with a check box (RegisterModel::setCheckable), ticked by a click on it or Space.
    void setCheckable(bool checkable) { model_->setCheckable(checkable); }
    bool isChecked(int position) const;
    void setChecked(int position, bool checked);
    QStringList checkedCodes() const; // in the order shown

    bool isSelected(int position) const;
    void setSelected(int position, bool selected);
    QStringList selectedCodes() const; // in the order shown
    // The selected row where the keyboard stands, else the first selected one; -1 without a selection.
    int current() const;
    // Makes the row the only selected one and puts the keyboard on it.
    void select(int position);
    // Puts the keyboard on the row and selects it, keeping the rest of the selection.
    void makeCurrent(int position);
    void selectAll();
    void invertSelection();

    // A click on a column's header: ascending first, then the other way each time; the other headers lose
    // their mark. Date columns sort by their "YYYY/MM/DD" twin and padded codes by their padded text.
    void sortByColumn(int column);
    // Keeps the rows ordered from now on, rows added or changed later included: by the column given,
    // ascending and without a header mark, until a header is clicked, then by the clicked column.
    void keepSorted(int column);
    // "A" or "D" on the sorted column's header, empty on the others.
    QString sortMark(int column) const;
    // Whether a click on a header sorts (the default); a list that keeps the order its rows came in
    // switches it off.
    void setSortable(bool sortable);

    // The pictures' size in the large-icon view, 32 by 32 unless set.
    void setLargeIconSize(const QSize& size);
    // Names edited in place, in the first column: a click on the selected row, F2 or renameCurrent()
    // start an edit; accept answers whether the new text is taken, a refused edit keeps the old text. An
    // edit still open when the window is closed or destroyed is dropped without asking accept: the list
    // asks no window that has been hidden, and QWidget's destructor hides a shown window before its
    // controls lose the focus. A window whose own destructor moves the focus or deletes controls would set
    // none (setRenaming({})) first.
    void setRenaming(std::function<bool(int position, const QString& text)> accept);
    void renameCurrent();
    // Ends an edit of the row at this position with this text: asks the window, and the row shows the
    // text only when it was taken.
    bool renameRow(int position, const QString& text);

    void setView(View view);
    View view() const { return view_; }
    void arrange(Arrangement arrangement);
    Arrangement arrangement() const { return arrangement_; }

    QAbstractItemView* activeView() const;
    void focusList();

    // Keys of the window's commands; answers whether the key was taken. Other keys keep the list's own
    // handling (arrows, Home, End, type-ahead).
    void setKeyHandler(std::function<bool(QKeyCombination)> handler) { keyHandler_ = std::move(handler); }

signals:
    // A double click after a click on a row (not on empty space since the last opening).
    void rowOpened();
    // The right button was released over the list, after the popup's selection rule.
    void popupRequested(const QPoint& global);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepare(QAbstractItemView& view);
    void applyArrangement();
    void fitCells();
    bool everyRowFitsAcross() const;
    int rowRoom() const;
    QModelIndex shownIndex(int position) const;
    bool rightButtonReleased(QAbstractItemView& view, const QPoint& at, const QPoint& global);
    int wholeDateWidth(int column) const;
    void fitDateColumns();

    RegisterModel* model_;
    QSortFilterProxyModel* order_;
    QStackedWidget* stack_;
    QListView* icons_;
    QTreeView* report_;
    View view_ = View::Report;
    Arrangement arrangement_ = Arrangement::Top;
    bool itemClicked_ = false; // booElementoPulsado
    bool sortable_ = true;
    bool boldShown_ = false; // a row has been shown in bold
    std::function<bool(QKeyCombination)> keyHandler_;
    std::function<bool(int, const QString&)> rename_;
    QSize largeIcons_{32, 32};
};

} // namespace dovra
