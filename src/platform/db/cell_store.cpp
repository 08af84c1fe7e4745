#include "cell_store.h"

#include <cstring>
#include <sqlite3.h>

namespace dovra::db {
namespace {

template <typename T> std::uint64_t bitsOf(T value) {
    static_assert(sizeof(T) == sizeof(std::uint64_t));
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

void CellStore::clear() {
    blocks_.clear();
    bytes_.clear();
    variants_.clear();
    count_ = 0;
}

std::size_t CellStore::push(Kind kind, std::uint64_t payload) {
    if (count_ == blocks_.size() * kBlockCells) {
        blocks_.emplace_back();
    }
    Block& block = blocks_.back();
    const std::size_t slot = count_ % kBlockCells;
    block.kinds[slot] = kind;
    block.payload[slot] = payload;
    return count_++;
}

// A value's bytes go after a 32-bit length, never across two blocks; the payload is the block and offset.
std::uint64_t CellStore::storeBytes(const char* data, std::uint32_t size) {
    const std::size_t needed = sizeof(size) + size;
    if (bytes_.empty() || bytes_.back().capacity() - bytes_.back().size() < needed) {
        bytes_.emplace_back().reserve(std::max(kBytesBlock, needed));
    }
    std::vector<char>& block = bytes_.back();
    const std::size_t offset = block.size();
    block.resize(offset + needed);
    std::memcpy(block.data() + offset, &size, sizeof(size));
    if (size > 0) {
        std::memcpy(block.data() + offset + sizeof(size), data, size);
    }
    return (std::uint64_t(bytes_.size() - 1) << 32) | offset;
}

void CellStore::appendColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        push(Kind::Integer, bitsOf(sqlite3_column_int64(statement, column)));
        return;
    case SQLITE_FLOAT:
        push(Kind::Real, bitsOf(sqlite3_column_double(statement, column)));
        return;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        push(Kind::Text, storeBytes(text, std::uint32_t(sqlite3_column_bytes(statement, column))));
        return;
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        push(Kind::Blob, storeBytes(data, std::uint32_t(sqlite3_column_bytes(statement, column))));
        return;
    }
    default:
        push(Kind::Null, 0);
    }
}

// Integers, reals and the empty value are kept in place; anything else is kept as given, so a value
// reads back exactly as it was written.
std::uint64_t CellStore::encode(const QVariant& value, Kind& kind) {
    std::uint64_t payload = 0;
    if (!value.isValid()) {
        kind = Kind::Null;
    } else if (value.typeId() == QMetaType::LongLong) {
        payload = bitsOf(value.toLongLong());
        kind = Kind::Integer;
    } else if (value.typeId() == QMetaType::Double) {
        payload = bitsOf(value.toDouble());
        kind = Kind::Real;
    } else {
        kind = Kind::Variant;
        payload = variants_.size();
        variants_.push_back(value);
    }
    return payload;
}

void CellStore::append(const QVariant& value) {
    Kind kind;
    const std::uint64_t payload = encode(value, kind);
    push(kind, payload);
}

void CellStore::set(std::size_t index, const QVariant& value) {
    Block& block = blocks_[index / kBlockCells];
    const std::size_t slot = index % kBlockCells;
    if (block.kinds[slot] == Kind::Variant) {
        variants_[block.payload[slot]] = value;
        return;
    }
    block.payload[slot] = encode(value, block.kinds[slot]);
}

QVariant CellStore::at(std::size_t index) const {
    const Block& block = blocks_[index / kBlockCells];
    const std::size_t slot = index % kBlockCells;
    const std::uint64_t payload = block.payload[slot];
    switch (block.kinds[slot]) {
    case Kind::Integer: {
        qlonglong value;
        std::memcpy(&value, &payload, sizeof(value));
        return QVariant(value);
    }
    case Kind::Real: {
        double value;
        std::memcpy(&value, &payload, sizeof(value));
        return QVariant(value);
    }
    case Kind::Text:
    case Kind::Blob: {
        const char* start = bytes_[payload >> 32].data() + (payload & 0xffffffffu);
        std::uint32_t size;
        std::memcpy(&size, start, sizeof(size));
        const char* data = start + sizeof(size);
        if (block.kinds[slot] == Kind::Text) {
            return QVariant(QString::fromUtf8(data, size));
        }
        // An empty blob reads from SQLite as no data at all.
        return QVariant(size > 0 ? QByteArray(data, size) : QByteArray());
    }
    case Kind::Variant:
        return variants_[payload];
    case Kind::Null:
        break;
    }
    return {};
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
