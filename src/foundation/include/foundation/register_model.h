#pragma once

#include <db/status.h>
#include <db/text_keys.h>

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

namespace dovra::db {
class Recordset;
}

namespace dovra {

// How a list column shows its value and what a click on its header sorts by.
enum class ColumnKind {
    Text,       // shown and sorted as it stands
    Date,       // shown as the short date; sorts by "YYYY/MM/DD" (the date's hidden twin), no date first
    DateTime,   // shown as the short date and the time; sorts by "YYYY/MM/DD HH:MM"
    Minute,     // shown "DD/MM/YYYY HH:MM" whatever the workstation's date form; sorts as DateTime
    PaddedCode, // shown as it stands; sorts by the text left-padded with blanks to padWidth, so that
                // numeric codes sort as numbers
    Picture,    // a state: shows only the picture whose key is the text in capitals (none when empty);
                // sorts as text
    DateText,   // a short date as a card wrote it: shown and sorted as it stands, as wide as a whole date
};

// What a register declares for each column of its list, the row text first.
struct ListColumn {
    QString header;
    QString field; // the record set's field the column is filled from
    int widthTwips = 1440;
    ColumnKind kind = ColumnKind::Text;
    int padWidth = 0; // PaddedCode only
};

// One row of a list: the record's code (the row's key is "C" followed by it), the key of its picture
// and its cells in column order. A date cell holds the stored date ("YYYY-MM-DD", with the time where
// there is one) or the short date a card passes.
struct ListRow {
    QString code;
    QString image;
    QStringList cells;
};

// The picture key of the current record of a record set.
using ImageRule = std::function<QString(const db::Recordset&)>;

// The rows of a register's list. Sort keys are computed once per row and column, when a column is
// first sorted, and kept up to date as rows change, so a sort never reads a row's text again. The index
// of rows by code is made when it is first asked for.
class RegisterModel final : public QAbstractTableModel {
public:
    static constexpr int kCodeRole = Qt::UserRole;     // the record's code
    static constexpr int kSortRole = Qt::UserRole + 1; // the text the column sorts by

    RegisterModel(QList<ListColumn> columns, QObject* parent);

    const QList<ListColumn>& columns() const { return columns_; }
    void setImages(QHash<QString, QIcon> images);
    bool hasImages() const { return !images_.isEmpty(); }

    // Replaces the rows with one row per record of the record set, from its first.
    db::Status load(db::Recordset& records, const QString& keyField, const ImageRule& image);
    // Replaces the rows with these, in this order.
    void setRows(std::vector<ListRow> rows);
    // The row of the record set's current record.
    ListRow rowOf(const db::Recordset& records, const QString& keyField, const ImageRule& image) const;

    const ListRow& row(int index) const { return rows_[std::size_t(index)]; }
    int rowOfCode(const QString& code) const; // -1 when no row has the code
    void append(ListRow row);
    void replace(int index, ListRow row);
    void removeRowAt(int index);

    // Rows with a check box in their first column, which the user ticks (a click on it, Space) or the
    // window sets; rows start unticked and keep their mark when they are refreshed.
    void setCheckable(bool checkable);
    bool isCheckable() const { return checkable_; }
    bool isChecked(int index) const { return checked_[std::size_t(index)] != 0; }
    void setChecked(int index, bool checked);
    void setAllChecked(bool checked);

    // A row shown in bold (an unread message); rows start plain and keep their mark when refreshed.
    void setBold(int index, bool bold);
    bool isBold(int index) const { return bold_[std::size_t(index)] != 0; }

    // Whether the first column's text is edited in place (Qt::EditRole); rename() writes it.
    void setEditable(bool editable) { editable_ = editable; }
    void rename(int index, const QString& text);

    // The column whose header shows the sort mark, and its direction.
    void setSortMark(int column, Qt::SortOrder order);
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    // Ranks the rows by the column's sort keys, rows of equal keys alike, so that the comparisons of the
    // sort that follows are of two numbers; the ranks stand until the rows change (a second click on the
    // column ranks nothing again).
    void rankRows(int column) const;
    bool lessThan(int left, int right, int column) const;
    QString sortText(int index, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<int> fieldsOf(const db::Recordset& records, const QString& keyField) const;
    ListRow readRow(const db::Recordset& records, const std::vector<int>& fields,
                    const ImageRule& image) const;
    void ensureSortKeys(int column) const;
    void indexCodes() const;

    QList<ListColumn> columns_;
    QHash<QString, QIcon> images_;
    std::vector<ListRow> rows_;
    std::vector<char> checked_; // per row, when checkable
    std::vector<char> bold_;    // per row
    bool checkable_ = false;
    bool editable_ = false;
    // Per column: built when the column is first sorted (dates and padded codes on their sort text's
    // bytes where they can be), then kept in step with the rows.
    mutable std::vector<db::TextKeys> sortKeys_;
    mutable std::vector<int> ranks_; // per row, of rankedColumn_
    mutable int rankedColumn_ = -1;
    mutable QHash<QString, int> rowByCode_;
    mutable bool codesIndexed_ = true;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace dovra
