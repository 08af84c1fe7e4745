#include "cell_store.h"

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sqlite3.h>
#include <sys/mman.h>
#include <utility>

namespace dovra::db {
namespace {

static_assert(std::endian::native == std::endian::little, "cells are written in the machine's byte order");

// Blocks grow from kFirstBlock to kLargeBlock bytes, doubling, so a small record set takes little and a
// large one few blocks. Large blocks are mapped on a boundary of their own size and asked for as huge
// pages: a fresh page of the system costs a fault, and one huge page stands for 512 of them. A row larger
// than a block gets one of its own size. Blocks of the standard sizes are kept between opens.
constexpr std::size_t kFirstBlock = std::size_t(16) << 10;
constexpr std::size_t kLargeBlock = std::size_t(2) << 20;
constexpr std::size_t kPage = 4096;
// The row positions grow the same way, kFirstRows positions in the first block.
constexpr std::size_t kFirstRows = kFirstBlock / sizeof(std::uint64_t);
constexpr std::size_t kLargeRows = kLargeBlock / sizeof(std::uint64_t);
constexpr unsigned kGrowingRowBlocks = std::countr_zero(kLargeRows / kFirstRows);
constexpr std::size_t kGrowingRows = kFirstRows * ((std::size_t(1) << kGrowingRowBlocks) - 1);
// What all connections keep for later opens, at most.
constexpr std::size_t kKeptLimit = std::size_t(160) << 20;
std::atomic<std::size_t> keptBytes{0};

std::size_t blockSize(std::size_t index) {
    return index >= std::size_t(std::countr_zero(kLargeBlock / kFirstBlock)) ? kLargeBlock
                                                                             : kFirstBlock << index;
}

bool standardSize(std::size_t size) {
    return size >= kFirstBlock && size <= kLargeBlock && std::has_single_bit(size);
}

std::byte* allocate(std::size_t size) {
    if (size != kLargeBlock) {
        return static_cast<std::byte*>(std::malloc(size));
    }
    // Twice the size mapped, then trimmed to the aligned block inside it.
    void* mapped = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    auto* start = static_cast<std::byte*>(mapped);
    const std::size_t head = (size - reinterpret_cast<std::uintptr_t>(start) % size) % size;
    if (head > 0) {
        munmap(start, head);
    }
    munmap(start + head + size, size - head);
    madvise(start + head, size, MADV_HUGEPAGE);
    return start + head;
}

void release(std::byte* block, std::size_t size) {
    if (size == kLargeBlock) {
        munmap(block, size);
    } else {
        std::free(block);
    }
}

// Where a row's position is kept: the row block and the slot in it.
std::pair<std::size_t, std::size_t> rowSlot(std::size_t row) {
    if (row < kGrowingRows) {
        const auto block = std::size_t(std::bit_width(row / kFirstRows + 1) - 1);
        return {block, row - kFirstRows * ((std::size_t(1) << block) - 1)};
    }
    const std::size_t beyond = row - kGrowingRows;
    return {kGrowingRowBlocks + beyond / kLargeRows, beyond % kLargeRows};
}

// A tag: the kind in the top three bits, the rest the length of a short text or blob (kLongLength: a
// 32-bit length follows) or the width of an integer in bytes.
enum Kind : unsigned { kNull = 0, kInteger = 1, kReal = 2, kText = 3, kBlob = 4, kVariant = 5 };
constexpr unsigned kLongLength = 31;

std::byte tag(unsigned kind, unsigned low) {
    return std::byte((kind << 5) | low);
}

unsigned kindOf(const std::byte* cell) {
    return unsigned(*cell) >> 5;
}

unsigned lowOf(const std::byte* cell) {
    return unsigned(*cell) & 31u;
}

std::uint32_t lengthOf(const std::byte* cell, std::size_t& header) {
    const unsigned low = lowOf(cell);
    if (low < kLongLength) {
        header = 1;
        return low;
    }
    std::uint32_t length;
    std::memcpy(&length, cell + 1, sizeof(length));
    header = 1 + sizeof(length);
    return length;
}

std::size_t cellSize(const std::byte* cell) {
    switch (kindOf(cell)) {
    case kInteger:
        return 1 + lowOf(cell);
    case kReal:
        return 1 + sizeof(double);
    case kText:
    case kBlob: {
        std::size_t header;
        const std::uint32_t length = lengthOf(cell, header);
        return header + length;
    }
    case kVariant:
        return 1 + sizeof(std::uint32_t);
    default:
        return 1;
    }
}

// The fewest bytes that hold the value with its sign: none for 0.
unsigned integerWidth(std::int64_t value) {
    if (value == 0) {
        return 0;
    }
    const std::uint64_t magnitude = value < 0 ? ~std::uint64_t(value) : std::uint64_t(value);
    const int bits = 64 - std::countl_zero(magnitude) + 1;
    return unsigned(std::min(8, (bits + 7) / 8));
}

std::int64_t readInteger(const std::byte* cell) {
    const unsigned width = lowOf(cell);
    if (width == 0) {
        return 0;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, cell + 1, width);
    const unsigned shift = 64 - 8 * width;
    return std::int64_t(bits << shift) >> shift;
}

std::uint64_t position(std::size_t block, std::size_t offset) {
    return (std::uint64_t(block) << 32) | std::uint64_t(offset);
}

} // namespace

CellBlocks::~CellBlocks() {
    for (Kept& kept : kept_) {
        for (std::byte* block : kept.blocks) {
            release(block, kept.size);
        }
        keptBytes -= kept.size * kept.blocks.size();
    }
}

std::byte* CellBlocks::take(std::size_t size) {
    {
        const std::lock_guard lock(mutex_);
        for (Kept& kept : kept_) {
            if (kept.size == size && !kept.blocks.empty()) {
                std::byte* block = kept.blocks.back();
                kept.blocks.pop_back();
                keptBytes -= size;
                return block;
            }
        }
    }
    return allocate(size);
}

void CellBlocks::give(std::byte* block, std::size_t size) {
    if (standardSize(size)) {
        const std::lock_guard lock(mutex_);
        if (keptBytes + size <= kKeptLimit) {
            auto kept =
                std::find_if(kept_.begin(), kept_.end(), [size](const Kept& k) { return k.size == size; });
            if (kept == kept_.end()) {
                kept = kept_.insert(kept_.end(), Kept{size, {}});
            }
            kept->blocks.push_back(block);
            keptBytes += size;
            return;
        }
    }
    release(block, size);
}

CellStore::~CellStore() {
    clear();
}

std::byte* CellStore::take(std::size_t size) {
    std::byte* block = keeper_ && standardSize(size) ? keeper_->take(size) : allocate(size);
    if (!block) {
        throw std::bad_alloc();
    }
    return block;
}

void CellStore::give(std::byte* block, std::size_t size) {
    if (keeper_) {
        keeper_->give(block, size);
    } else {
        release(block, size);
    }
}

// The blocks go back last first, so the next open takes them in the order this one filled them: the
// last block, whose unused pages went back to the system, is the last taken again.
void CellStore::clear() {
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
        give(block->data, block->size);
    }
    for (std::size_t i = rowBlocks_.size(); i-- > 0;) {
        give(reinterpret_cast<std::byte*>(rowBlocks_[i]), blockSize(i));
    }
    blocks_.clear();
    rowBlocks_.clear();
    rowEntry_ = nullptr;
    nextRow_ = nullptr;
    rowSlotsLeft_ = 0;
    used_ = 0;
    count_ = 0;
    rowCells_ = 0;
    variants_.clear();
    forgetReadRow();
}

void CellStore::reset(std::size_t columns, std::shared_ptr<CellBlocks> blocks) {
    clear();
    keeper_ = std::move(blocks);
    columns_ = columns;
    reads_.resize(columns);
    readOffsets_.reserve(columns + 1);
}

// The row's position is written when its first cell is; reserve moves a row that outgrows its block.
void CellStore::startRow() {
    if (rowSlotsLeft_ == 0) {
        const std::size_t size = blockSize(rowBlocks_.size());
        rowBlocks_.push_back(reinterpret_cast<std::uint64_t*>(take(size)));
        nextRow_ = rowBlocks_.back();
        rowSlotsLeft_ = size / sizeof(std::uint64_t);
    }
    if (blocks_.empty() || used_ == blocks_.back().size) {
        addBlock(0);
    }
    rowEntry_ = nextRow_++;
    --rowSlotsLeft_;
    *rowEntry_ = position(blocks_.size() - 1, used_);
}

std::byte* CellStore::reserveRow(std::size_t bytes) {
    if (blocks_.empty() || used_ + bytes > blocks_.back().size) {
        addBlock(bytes);
    }
    startRow();
    std::byte* row = blocks_.back().data + used_;
    used_ += bytes;
    return row;
}

// The next block of the growing sizes, or one of its own for a row larger than that.
void CellStore::addBlock(std::size_t atLeast) {
    std::size_t size = blockSize(blocks_.size());
    if (size < atLeast) {
        size = atLeast;
    }
    blocks_.push_back({take(size), size});
    used_ = 0;
}

// The pages beyond what the last blocks hold go back to the system; a later write takes them again.
void CellStore::finish() {
    auto trim = [](std::byte* block, std::size_t size, std::size_t used) {
        const std::size_t start = (used + kPage - 1) / kPage * kPage;
        if (size == kLargeBlock && start < size) {
            madvise(block + start, size - start, MADV_DONTNEED);
        }
    };
    if (!blocks_.empty()) {
        trim(blocks_.back().data, blocks_.back().size, used_);
    }
    if (!rowBlocks_.empty() && columns_ > 0) {
        const std::size_t rows = count_ / columns_;
        const auto [rowBlock, slot] = rowSlot(rows);
        if (rowBlock + 1 == rowBlocks_.size()) {
            trim(reinterpret_cast<std::byte*>(rowBlocks_.back()), blockSize(rowBlock),
                 slot * sizeof(std::uint64_t));
        }
    }
}

std::byte* CellStore::reserve(std::size_t bytes) {
    if (rowCells_ == 0) {
        startRow();
    }
    if (used_ + bytes > blocks_.back().size) {
        // The row so far goes to a new block, large enough for it and this cell.
        const std::size_t offset = std::size_t(*rowEntry_ & 0xffffffffu);
        const std::size_t partial = used_ - offset;
        const std::byte* previous = blocks_.back().data;
        addBlock(partial + bytes);
        std::memcpy(blocks_.back().data, previous + offset, partial);
        *rowEntry_ = position(blocks_.size() - 1, 0);
        used_ = partial;
    }
    std::byte* cell = blocks_.back().data + used_;
    used_ += bytes;
    return cell;
}

void CellStore::appendInteger(std::int64_t value) {
    const unsigned width = integerWidth(value);
    std::byte* cell = reserve(1 + width);
    *cell = tag(kInteger, width);
    std::memcpy(cell + 1, &value, width);
    cellWritten();
}

void CellStore::appendReal(double value) {
    std::byte* cell = reserve(1 + sizeof(value));
    *cell = tag(kReal, 0);
    std::memcpy(cell + 1, &value, sizeof(value));
    cellWritten();
}

void CellStore::appendVariant(const QVariant& value) {
    const auto index = std::uint32_t(variants_.size());
    variants_.push_back(value);
    std::byte* cell = reserve(1 + sizeof(index));
    *cell = tag(kVariant, 0);
    std::memcpy(cell + 1, &index, sizeof(index));
    cellWritten();
}

// A whole row at once: every value read first (through the statement's values, which take the
// connection's lock once a column; no other thread uses the connection while it reads), then written
// into room reserved for the whole row.
void CellStore::appendRow(sqlite3_stmt* statement) {
    Q_ASSERT(rowCells_ == 0);
    std::size_t total = 0;
    for (std::size_t i = 0; i < columns_; ++i) {
        Read& read = reads_[i];
        sqlite3_value* value = sqlite3_column_value(statement, int(i));
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            read.kind = kInteger;
            read.number = sqlite3_value_int64(value);
            read.size = integerWidth(read.number);
            total += 1 + read.size;
            break;
        case SQLITE_FLOAT: {
            read.kind = kReal;
            const double real = sqlite3_value_double(value);
            std::memcpy(&read.number, &real, sizeof(real));
            read.size = sizeof(real);
            total += 1 + read.size;
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            if (sqlite3_value_type(value) == SQLITE_TEXT) {
                read.kind = kText;
                read.data = sqlite3_value_text(value);
            } else {
                read.kind = kBlob;
                read.data = sqlite3_value_blob(value);
            }
            read.size = std::size_t(sqlite3_value_bytes(value));
            total += (read.size < kLongLength ? 1 : 1 + sizeof(std::uint32_t)) + read.size;
            break;
        default:
            read.kind = kNull;
            total += 1;
        }
    }
    std::byte* cell = reserveRow(total);
    for (std::size_t i = 0; i < columns_; ++i) {
        const Read& read = reads_[i];
        switch (read.kind) {
        case kInteger:
            *cell = tag(kInteger, unsigned(read.size));
            std::memcpy(cell + 1, &read.number, read.size);
            cell += 1 + read.size;
            break;
        case kReal:
            *cell = tag(kReal, 0);
            std::memcpy(cell + 1, &read.number, sizeof(read.number));
            cell += 1 + sizeof(read.number);
            break;
        case kText:
        case kBlob: {
            const auto length = std::uint32_t(read.size);
            if (length < kLongLength) {
                *cell++ = tag(read.kind, length);
            } else {
                *cell++ = tag(read.kind, kLongLength);
                std::memcpy(cell, &length, sizeof(length));
                cell += sizeof(length);
            }
            if (length > 0) {
                std::memcpy(cell, read.data, length);
            }
            cell += length;
            break;
        }
        default:
            *cell++ = tag(kNull, 0);
        }
    }
    count_ += columns_;
}

// Integers, reals and the empty value are kept in place; anything else is kept as given, so a value
// reads back exactly as it was written.
void CellStore::append(const QVariant& value) {
    if (!value.isValid()) {
        *reserve(1) = tag(kNull, 0);
        cellWritten();
    } else if (value.typeId() == QMetaType::LongLong) {
        appendInteger(value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        appendReal(value.toDouble());
    } else {
        appendVariant(value);
    }
}

void CellStore::cellWritten() {
    ++count_;
    if (++rowCells_ == columns_) {
        rowCells_ = 0;
    }
}

const std::byte* CellStore::rowStart(std::size_t row) const {
    const auto [rowBlock, slot] = rowSlot(row);
    const std::uint64_t start = rowBlocks_[rowBlock][slot];
    return blocks_[std::size_t(start >> 32)].data + (start & 0xffffffffu);
}

const std::byte* CellStore::cell(std::size_t index) const {
    const std::size_t row = index / columns_;
    const std::size_t column = index % columns_;
    if (row != readRow_) {
        readRow_ = row;
        readOffsets_.assign(1, 0);
    }
    const std::byte* start = rowStart(row);
    while (readOffsets_.size() <= column) {
        const std::uint32_t offset = readOffsets_.back();
        readOffsets_.push_back(offset + std::uint32_t(cellSize(start + offset)));
    }
    return start + readOffsets_[column];
}

// A change of the same size is written in place; any other makes a new copy of the row after the last,
// which the row's position then names.
void CellStore::set(std::size_t index, const QVariant& value) {
    Q_ASSERT(rowCells_ == 0);
    const std::size_t row = index / columns_;
    const std::size_t column = index % columns_;
    const std::byte* old = cell(index);
    if (kindOf(old) == kVariant) {
        std::uint32_t slot;
        std::memcpy(&slot, old + 1, sizeof(slot));
        variants_[slot] = value;
        return;
    }
    std::byte encoded[1 + sizeof(std::uint64_t)];
    std::size_t size = 1;
    if (!value.isValid()) {
        encoded[0] = tag(kNull, 0);
    } else if (value.typeId() == QMetaType::LongLong) {
        const std::int64_t number = value.toLongLong();
        const unsigned width = integerWidth(number);
        encoded[0] = tag(kInteger, width);
        std::memcpy(encoded + 1, &number, width);
        size += width;
    } else if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        encoded[0] = tag(kReal, 0);
        std::memcpy(encoded + 1, &number, sizeof(number));
        size += sizeof(number);
    } else {
        const auto slot = std::uint32_t(variants_.size());
        variants_.push_back(value);
        encoded[0] = tag(kVariant, 0);
        std::memcpy(encoded + 1, &slot, sizeof(slot));
        size += sizeof(slot);
    }

    const std::size_t oldSize = cellSize(old);
    if (size == oldSize) {
        std::memcpy(const_cast<std::byte*>(old), encoded, size);
        return;
    }
    const std::byte* start = rowStart(row);
    cell(index + (columns_ - 1 - column)); // walks the whole row
    const std::size_t before = readOffsets_[column];
    const std::size_t rowSize = readOffsets_[columns_ - 1] + cellSize(start + readOffsets_[columns_ - 1]);
    const std::size_t after = rowSize - before - oldSize;
    const std::size_t newSize = before + size + after;
    if (blocks_.empty() || used_ + newSize > blocks_.back().size) {
        addBlock(newSize);
    }
    std::byte* copy = blocks_.back().data + used_;
    std::memcpy(copy, start, before);
    std::memcpy(copy + before, encoded, size);
    std::memcpy(copy + before + size, start + before + oldSize, after);
    const auto [rowBlock, slot] = rowSlot(row);
    rowBlocks_[rowBlock][slot] = position(blocks_.size() - 1, used_);
    used_ += newSize;
    forgetReadRow();
}

QVariant CellStore::at(std::size_t index) const {
    const std::byte* value = cell(index);
    switch (kindOf(value)) {
    case kInteger:
        return QVariant(qlonglong(readInteger(value)));
    case kReal: {
        double number;
        std::memcpy(&number, value + 1, sizeof(number));
        return QVariant(number);
    }
    case kText:
    case kBlob: {
        std::size_t header;
        const std::uint32_t length = lengthOf(value, header);
        const auto* data = reinterpret_cast<const char*>(value + header);
        if (kindOf(value) == kText) {
            return QVariant(QString::fromUtf8(data, qsizetype(length)));
        }
        // An empty blob reads from SQLite as no data at all.
        return QVariant(length > 0 ? QByteArray(data, qsizetype(length)) : QByteArray());
    }
    case kVariant: {
        std::uint32_t slot;
        std::memcpy(&slot, value + 1, sizeof(slot));
        return variants_[slot];
    }
    default:
        return {};
    }
}

std::vector<QVariant> CellStore::range(std::size_t first, std::size_t count) const {
    std::vector<QVariant> values;
    values.reserve(count);
    for (std::size_t i = first; i < first + count; ++i) {
        values.push_back(at(i));
    }
    return values;
}

} // namespace dovra::db
