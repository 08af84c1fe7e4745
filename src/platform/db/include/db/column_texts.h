#pragma once

#include <db/row_reader.h>
#include <db/text_table.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dovra::db {

// The texts a forward read gives a long list, each distinct text of a column made once and shared by the
// rows that repeat it (a province, a town, a date): a repeated value is neither converted again nor held
// twice. A column whose texts hardly repeat (codes, names) is soon read plainly, and a column keeps at
// most a few thousand distinct texts, so the texts kept never grow with the rows.
class ColumnTexts {
public:
    // The column's text as `make` turns StatementRow::text into the list's own text; `make` runs once for
    // each distinct stored text of the column while the column is shared. A Null or a number is never
    // shared.
    template <typename Make> QString text(const StatementRow& row, int column, Make make) {
        const QByteArrayView utf8 = row.isText(column) ? row.utf8(column) : QByteArrayView();
        // A null view for a text is the engine out of memory: text() reads it again.
        Column* shared = utf8.data() ? sharing(column) : nullptr;
        if (!shared) {
            return make(row.text(column));
        }
        const std::uint32_t hash = TextTable<QString>::hashOf(utf8);
        if (const QString* found = shared->find(utf8, hash)) {
            return *found;
        }
        return shared->keep(utf8, hash, make(QString::fromUtf8(utf8)));
    }
    QString text(const StatementRow& row, int column) {
        return text(row, column, [](QString read) { return read; });
    }

private:
    // A column's distinct texts, by their stored bytes.
    class Column {
    public:
        const QString* find(QByteArrayView bytes, std::uint32_t hash);
        QString keep(QByteArrayView bytes, std::uint32_t hash, QString text);
        // Whether the column is still shared after one more read.
        bool read();

    private:
        TextTable<QString> texts_;
        std::size_t reads_ = 0;
        std::size_t repeats_ = 0;
        bool shared_ = true;
    };

    // The column's shared texts; null once the column is read plainly.
    Column* sharing(int column);

    std::vector<Column> columns_;
};

} // namespace dovra::db
