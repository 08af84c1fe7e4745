#pragma once

#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3_stmt;

namespace dovra::db {

// The memory blocks of the record sets of one connection. A closed record set hands its blocks back
// here and the next open writes into them again, instead of having fresh pages mapped (and zeroed by
// the system) for every open. What all connections keep this way has a ceiling; the rest is freed.
class CellBlocks {
public:
    CellBlocks() = default;
    CellBlocks(const CellBlocks&) = delete;
    CellBlocks& operator=(const CellBlocks&) = delete;
    ~CellBlocks();

    // A block of the given size, a kept one when there is one; null when memory is exhausted.
    std::byte* take(std::size_t size);
    // Keeps the block for a later take, or frees it.
    void give(std::byte* block, std::size_t size);

private:
    struct Kept {
        std::size_t size;
        std::vector<std::byte*> blocks;
    };
    std::mutex mutex_;
    std::vector<Kept> kept_;
};

// The values of a record set, row after row. Each row is a run of bytes: a cell is a tag (its kind and,
// for a short text or blob, its length; for an integer, its width) followed by its bytes, an integer in
// as few bytes as it takes. A row never spans two blocks, and is found through its position (block and
// offset). Any value a caller stores that is not an integer, a real or empty (one an update wrote) is
// kept as a QVariant aside.
//
// Reading remembers where the cells of the last row read start, so reading a row's columns in turn
// walks the row once; the store is therefore not safe to read from two threads at once.
class CellStore {
public:
    CellStore() = default;
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;
    ~CellStore();

    // Empties the store for rows of the given number of columns, taking its blocks from the given
    // keeper (plain allocations when there is none).
    void reset(std::size_t columns, std::shared_ptr<CellBlocks> blocks);
    void clear();
    std::size_t size() const { return count_; }

    // Appends the statement's current row, every column.
    void appendRow(sqlite3_stmt* statement);
    void append(const QVariant& value);

    // Once the last row is appended: lets go of the memory the last blocks do not use.
    void finish();

    QVariant at(std::size_t index) const;
    void set(std::size_t index, const QVariant& value);
    std::vector<QVariant> range(std::size_t first, std::size_t count) const;

private:
    struct Block {
        std::byte* data;
        std::size_t size;
    };

    // A column's value as appendRow reads it, before it is written.
    struct Read {
        unsigned kind;
        std::size_t size;
        std::int64_t number; // an integer, or a real's bits
        const void* data;
    };

    void addBlock(std::size_t atLeast);
    std::byte* reserveRow(std::size_t bytes);
    std::byte* reserve(std::size_t bytes);
    void startRow();
    void appendInteger(std::int64_t value);
    void appendReal(double value);
    void appendVariant(const QVariant& value);
    void cellWritten();

    const std::byte* rowStart(std::size_t row) const;
    const std::byte* cell(std::size_t index) const;
    void forgetReadRow() const { readRow_ = kNoRow; }
    std::byte* take(std::size_t size);
    void give(std::byte* block, std::size_t size);

    static constexpr std::size_t kNoRow = ~std::size_t(0);

    std::shared_ptr<CellBlocks> keeper_;
    std::vector<Block> blocks_;
    std::size_t used_ = 0; // bytes written in the last block
    std::vector<std::uint64_t*> rowBlocks_;
    std::uint64_t* rowEntry_ = nullptr; // the position of the row being appended
    std::uint64_t* nextRow_ = nullptr;  // where the next row's position goes
    std::size_t rowSlotsLeft_ = 0;      // positions the last row block still has room for
    std::vector<Read> reads_;
    std::size_t columns_ = 0;
    std::size_t count_ = 0;
    std::size_t rowCells_ = 0; // cells of the row being appended written so far
    std::vector<QVariant> variants_;

    mutable std::size_t readRow_ = kNoRow;
    mutable std::vector<std::uint32_t> readOffsets_; // cell starts of readRow_ walked so far
};

} // namespace dovra::db
