#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dovra::db {

// Values by a text as its bytes are stored (a code, a column's value as the engine holds it), in a table
// of open addressing: the bytes of every key lie one after another in one block, and each slot holds its
// key's hash, the key's place in the block and the value, so that a look-up reads one slot and the block.
// At most half the slots are used, so a search ends soon on a free one. kAlign sets each slot on a line of
// its own where a slot fills one (a value of two texts: 64). The keys take 4 GiB at most in all.
template <class Value, std::size_t kAlign = alignof(Value)> class TextTable {
public:
    static std::uint32_t hashOf(QByteArrayView bytes) { return std::uint32_t(qHash(bytes)); }

    // The value kept for the bytes, whose hash is given; null when none is.
    Value* find(QByteArrayView bytes, std::uint32_t hash) {
        if (slots_.empty()) {
            return nullptr;
        }
        Slot& slot = slots_[slotOf(bytes, hash)];
        return slot.used ? &slot.value : nullptr;
    }
    Value* find(QByteArrayView bytes) { return find(bytes, hashOf(bytes)); }

    // Keeps the value for the bytes, in place of the one they had; null, and nothing kept, when the block
    // of keys would pass 4 GiB.
    Value* keep(QByteArrayView bytes, std::uint32_t hash, Value value) {
        if (Value* kept = find(bytes, hash)) {
            *kept = std::move(value);
            return kept;
        }
        if (bytes_.size() + std::size_t(bytes.size()) > UINT32_MAX) {
            return nullptr;
        }
        if (2 * (kept_ + 1) > slots_.size()) {
            grow();
        }
        Slot& slot = slots_[slotOf(bytes, hash)];
        slot = {hash, std::uint32_t(bytes_.size()), std::uint32_t(bytes.size()), true, std::move(value)};
        bytes_.append(bytes.data(), std::size_t(bytes.size()));
        ++kept_;
        return &slot.value;
    }
    Value* keep(QByteArrayView bytes, Value value) { return keep(bytes, hashOf(bytes), std::move(value)); }

    std::size_t size() const { return kept_; }

    // Calls visit with every value kept, in no particular order.
    template <class Visit> void forEach(Visit visit) const {
        for (const Slot& slot : slots_) {
            if (slot.used) {
                visit(slot.value);
            }
        }
    }

private:
    static constexpr std::size_t kFirstSlots = 64; // a power of two, as every size of the table

    struct alignas(kAlign) Slot {
        std::uint32_t hash = 0;
        std::uint32_t at = 0; // the key's bytes in bytes_
        std::uint32_t length = 0;
        bool used = false;
        Value value{};
    };

    // The slot of the key: the one holding it, else the free one where it would go.
    std::size_t slotOf(QByteArrayView bytes, std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.used ||
                (slot.hash == hash && QByteArrayView(bytes_.data() + slot.at, slot.length) == bytes)) {
                return at;
            }
        }
    }

    void grow() {
        std::vector<Slot> kept = std::move(slots_);
        slots_ = std::vector<Slot>(kept.empty() ? kFirstSlots : 2 * kept.size());
        for (Slot& slot : kept) {
            if (slot.used) {
                slots_[slotOf(QByteArrayView(bytes_.data() + slot.at, slot.length), slot.hash)] =
                    std::move(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::string bytes_;
    std::size_t kept_ = 0;
};

} // namespace dovra::db
