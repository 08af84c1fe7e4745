#include <db/column_texts.h>

#include <QHashFunctions>
#include <algorithm>
#include <cstring>

namespace dovra::db {
namespace {

// After this many reads a column whose texts were repeated less than half the time is read plainly.
constexpr std::size_t kTrialReads = 1024;
// The distinct texts a column keeps at most; later ones are made each time they are read.
constexpr std::size_t kMostTexts = 4096;
constexpr std::size_t kFirstSlots = 64; // a power of two, as every size of the table

} // namespace

std::size_t ColumnTexts::hashOf(std::string_view bytes) {
    return qHash(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::size_t ColumnTexts::Column::slotOf(std::string_view bytes, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    for (;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (!slot.used || (slot.hash == hash && slot.length == bytes.size() &&
                           std::memcmp(bytes_.data() + slot.at, bytes.data(), bytes.size()) == 0)) {
            return at;
        }
    }
}

const QString* ColumnTexts::Column::find(std::string_view bytes, std::size_t hash) {
    if (slots_.empty()) {
        return nullptr;
    }
    const Slot& slot = slots_[slotOf(bytes, hash)];
    if (!slot.used) {
        return nullptr;
    }
    ++repeats_;
    return &slot.text;
}

QString ColumnTexts::Column::keep(std::string_view bytes, std::size_t hash, QString text) {
    if (kept_ >= kMostTexts || bytes_.size() + bytes.size() > UINT32_MAX) {
        return text;
    }
    // Half the slots free at most, so that a search ends soon on a free one.
    if (2 * (kept_ + 1) > slots_.size()) {
        std::vector<Slot> kept = std::move(slots_);
        slots_ = std::vector<Slot>(std::max(kFirstSlots, 2 * kept.size()));
        for (Slot& slot : kept) {
            if (slot.used) {
                Slot& moved = slots_[slotOf({bytes_.data() + slot.at, slot.length}, slot.hash)];
                moved = std::move(slot);
            }
        }
    }
    Slot& slot = slots_[slotOf(bytes, hash)];
    slot = {hash, std::uint32_t(bytes_.size()), std::uint32_t(bytes.size()), true, text};
    bytes_.append(bytes);
    ++kept_;
    return text;
}

bool ColumnTexts::Column::read() {
    if (shared_ && ++reads_ > kTrialReads && repeats_ * 2 < kTrialReads) {
        shared_ = false;
        slots_ = {};
        bytes_ = {};
    }
    return shared_;
}

ColumnTexts::Column* ColumnTexts::sharing(int column) {
    if (column < 0) {
        return nullptr;
    }
    if (std::size_t(column) >= columns_.size()) {
        columns_.resize(std::size_t(column) + 1);
    }
    Column& shared = columns_[std::size_t(column)];
    return shared.read() ? &shared : nullptr;
}

} // namespace dovra::db
