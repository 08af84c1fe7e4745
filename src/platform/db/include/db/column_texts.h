#pragma once

#include <db/row_reader.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
        const std::string_view bytes(utf8.data(), std::size_t(utf8.size()));
        const std::size_t hash = hashOf(bytes);
        if (const QString* found = shared->find(bytes, hash)) {
            return *found;
        }
        return shared->keep(bytes, hash, make(QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))));
    }
    QString text(const StatementRow& row, int column) {
        return text(row, column, [](QString read) { return read; });
    }

private:
    // A column's distinct texts in a table of open addressing: each slot the place of the stored bytes in
    // one block of them and the text made of them.
    class Column {
    public:
        const QString* find(std::string_view bytes, std::size_t hash);
        QString keep(std::string_view bytes, std::size_t hash, QString text);
        // Whether the column is still shared after one more read.
        bool read();

    private:
        struct Slot {
            std::size_t hash = 0;
            std::uint32_t at = 0;
            std::uint32_t length = 0;
            bool used = false;
            QString text;
        };
        std::size_t slotOf(std::string_view bytes, std::size_t hash) const;

        std::vector<Slot> slots_;
        std::string bytes_;
        std::size_t kept_ = 0;
        std::size_t reads_ = 0;
        std::size_t repeats_ = 0;
        bool shared_ = true;
    };

    static std::size_t hashOf(std::string_view bytes);
    // The column's shared texts; null once the column is read plainly.
    Column* sharing(int column);

    std::vector<Column> columns_;
};

} // namespace dovra::db
