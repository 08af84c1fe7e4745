#pragma once

#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace dovra::db {

// The values of a record set, row after row, kept compactly: a type tag and eight bytes a cell, text and
// blobs as their bytes in large blocks, and any other value (one an update wrote) as a QVariant aside.
// Storage grows a block at a time, so a large read never moves what it has read.
class CellStore {
public:
    void clear();
    std::size_t size() const { return count_; }

    // Appends the value of one column of the statement's current row.
    void appendColumn(sqlite3_stmt* statement, int column);
    void append(const QVariant& value);

    QVariant at(std::size_t index) const;
    void set(std::size_t index, const QVariant& value);
    std::vector<QVariant> range(std::size_t first, std::size_t count) const;

private:
    enum class Kind : unsigned char { Null, Integer, Real, Text, Blob, Variant };
    static constexpr std::size_t kBlockCells = 8192;
    static constexpr std::size_t kBytesBlock = std::size_t(1) << 20;

    struct Block {
        std::unique_ptr<Kind[]> kinds{new Kind[kBlockCells]};
        std::unique_ptr<std::uint64_t[]> payload{new std::uint64_t[kBlockCells]};
    };

    std::size_t push(Kind kind, std::uint64_t payload);
    std::uint64_t storeBytes(const char* data, std::uint32_t size);
    std::uint64_t encode(const QVariant& value, Kind& kind);

    std::vector<Block> blocks_;
    std::vector<std::vector<char>> bytes_;
    std::vector<QVariant> variants_;
    std::size_t count_ = 0;
};

} // namespace dovra::db
