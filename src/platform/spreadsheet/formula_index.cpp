/*
 * Keeps formula cells sorted by row and column, each with a reach, and answers which of them reach
 * a given row or beyond. Two levels of maxima, over blocks of entries and over groups of blocks,
 * let that query skip whole stretches. A changed reach must therefore be followed by a refresh of
 * its block and group, and a shift of entries by a refresh of the later blocks too. Erased entries
 * stay in place marked kDropped until they make up more than half of the array, when they are
 * compacted away.
 */
#include <spreadsheet/formula_index.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace dovra::spreadsheet {

namespace {

bool entryBefore(const FormulaIndex::Entry& entry, const FormulaIndex::Position& position) {
    return std::pair(entry.row, entry.column) < position;
}

bool entriesInOrder(const FormulaIndex::Entry& left, const FormulaIndex::Entry& right) {
    return std::pair(left.row, left.column) < std::pair(right.row, right.column);
}

} // namespace

// Entries are moved as raw bytes by realloc and memmove, which is valid only for such types.
static_assert(std::is_trivially_copyable_v<FormulaIndex::Entry>);

FormulaIndex::Entries::~Entries() {
    std::free(data_);
}

FormulaIndex::Entry* FormulaIndex::Entries::insert(Entry* at, const Entry& entry) {
    // Taken before growing, because realloc may move the array and leave `at` pointing into freed
    // memory.
    const std::size_t index = std::size_t(at - data_);
    if (size_ == capacity_) {
        const std::size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
        void* grown = std::realloc(data_, capacity * sizeof(Entry));
        if (!grown) {
            // A failed realloc leaves the old block alone and data_ still owns it, so the entries
            // survive the exception.
            throw std::bad_alloc();
        }
        data_ = static_cast<Entry*>(grown);
        capacity_ = capacity;
    }
    std::memmove(data_ + index + 1, data_ + index, (size_ - index) * sizeof(Entry));
    data_[index] = entry;
    ++size_;
    return data_ + index;
}

FormulaIndex::Entry* FormulaIndex::lowerBound(const Position& position) {
    // Doubling steps back from the end, then halving within the last step: a fill works at the end of
    // the sheet, so it reads only the last entries, however many there are.
    std::size_t step = 1;
    while (step <= entries_.size() && !entryBefore(entries_[entries_.size() - step], position)) {
        step *= 2;
    }
    // With 100 entries and the answer at index 97, the probes at 99 and 98 are not before the
    // position and the one at 96 is; step is then 4, and only 96 and 97 are searched.
    Entry* const first = step > entries_.size() ? entries_.begin() : entries_.end() - step;
    return std::lower_bound(first, entries_.end() - step / 2, position, entryBefore);
}

FormulaIndex::Entry* FormulaIndex::find(const Position& position) {
    const auto found = lowerBound(position);
    return found != entries_.end() && found->row == position.first && found->column == position.second
               ? found
               : entries_.end();
}

void FormulaIndex::add(const Position& position, int reach) {
    const auto at = lowerBound(position);
    const auto index = std::size_t(at - entries_.begin());
    if (at != entries_.end() && at->row == position.first && at->column == position.second) {
        // The position was erased but not yet compacted away, so its entry is revived in place.
        if (at->reach == kDropped) {
            --dropped_;
        }
        at->reach = reach;
        refreshBlockOf(index);
        return;
    }
    entries_.insert(at, Entry{position.first, position.second, reach});
    // An insertion in the middle shifts the later entries by one, across block borders, so the
    // blocks from here on are recomputed.
    if (index + 1 < entries_.size()) {
        refreshBlocks(index);
        return;
    }
    // Added at the end, as a fill adds its rows: the last block and group reach at least as far as it.
    const std::size_t block = index / kBlock;
    if (block == blockReach_.size()) {
        blockReach_.push_back(reach);
    } else {
        blockReach_[block] = std::max(blockReach_[block], reach);
    }
    const std::size_t group = block / kBlock;
    if (group == groupReach_.size()) {
        groupReach_.push_back(blockReach_[block]);
    } else {
        groupReach_[group] = std::max(groupReach_[group], blockReach_[block]);
    }
}

void FormulaIndex::erase(const Position& position) {
    const auto found = find(position);
    if (found == entries_.end() || found->reach == kDropped) {
        return;
    }
    found->reach = kDropped;
    ++dropped_;
    // Of ten entries, the sixth to be dropped causes compaction, as 12 > 10. Compacting moves
    // entries, so `found` must not be used after it.
    if (dropped_ * 2 > entries_.size()) {
        compact();
    } else {
        refreshBlockOf(std::size_t(found - entries_.begin()));
    }
}

void FormulaIndex::setReach(const Position& position, int reach) {
    const auto found = find(position);
    // A dropped entry is left alone, as a new reach would bring it back without dropped_ being
    // corrected.
    if (found != entries_.end() && found->reach != kDropped) {
        found->reach = reach;
        refreshBlockOf(std::size_t(found - entries_.begin()));
    }
}

// The result comes in sheet order. Erased entries stay out as long as kDropped is below the row
// asked for.
std::vector<FormulaIndex::Position> FormulaIndex::reaching(int row) const {
    std::vector<Position> found;
    for (std::size_t group = 0; group < groupReach_.size(); ++group) {
        if (groupReach_[group] < row) {
            continue;
        }
        const std::size_t lastBlock = std::min(blockReach_.size(), (group + 1) * kBlock);
        for (std::size_t block = group * kBlock; block < lastBlock; ++block) {
            if (blockReach_[block] < row) {
                continue;
            }
            const std::size_t end = std::min(entries_.size(), (block + 1) * kBlock);
            for (std::size_t index = block * kBlock; index < end; ++index) {
                if (entries_[index].reach >= row) {
                    found.push_back({entries_[index].row, entries_[index].column});
                }
            }
        }
    }
    return found;
}

void FormulaIndex::moveRows(const RowInsertion& insertion) {
    // Columns count from 1, so column 0 finds the first entry in the insertion's row or below it.
    // Reaches are not changed here.
    const auto first = lowerBound(Position{insertion.row, 0});
    bool moved = false;
    for (auto entry = first; entry != entries_.end(); ++entry) {
        if (entry->column >= insertion.firstColumn && entry->column <= insertion.lastColumn) {
            entry->row += insertion.count;
            moved = true;
        }
    }
    if (moved) {
        // Only the rows from the insertion down changed, and no two cells meet: they keep their order
        // within each of the two groups, so sorting that tail puts them back in place.
        std::sort(first, entries_.end(), entriesInOrder);
        refreshBlocks(std::size_t(first - entries_.begin()));
    }
}

int FormulaIndex::largestReach(std::size_t block) const {
    const std::size_t end = std::min(entries_.size(), (block + 1) * kBlock);
    int reach = kDropped;
    for (std::size_t index = block * kBlock; index < end; ++index) {
        reach = std::max(reach, entries_[index].reach);
    }
    return reach;
}

int FormulaIndex::largestGroupReach(std::size_t group) const {
    const std::size_t end = std::min(blockReach_.size(), (group + 1) * kBlock);
    int reach = kDropped;
    for (std::size_t block = group * kBlock; block < end; ++block) {
        reach = std::max(reach, blockReach_[block]);
    }
    return reach;
}

void FormulaIndex::refreshBlocks(std::size_t from) {
    blockReach_.resize((entries_.size() + kBlock - 1) / kBlock);
    groupReach_.resize((blockReach_.size() + kBlock - 1) / kBlock);
    // Blocks come before groups, because groups are computed from them; the blocks before `from`
    // must already be right.
    for (std::size_t block = from / kBlock; block < blockReach_.size(); ++block) {
        blockReach_[block] = largestReach(block);
    }
    for (std::size_t group = from / kBlock / kBlock; group < groupReach_.size(); ++group) {
        groupReach_[group] = largestGroupReach(group);
    }
}

void FormulaIndex::refreshBlockOf(std::size_t index) {
    const std::size_t block = index / kBlock;
    const int before = blockReach_[block];
    blockReach_[block] = largestReach(block);
    int& group = groupReach_[block / kBlock];
    // A group at 90 stays as it is when a block falls from 40 to 10, but is rescanned when the
    // block falls from 90 to 10.
    if (blockReach_[block] >= group) {
        group = blockReach_[block];
    } else if (before == group) {
        group = largestGroupReach(block / kBlock); // the block may have been the group's farthest
    }
}

void FormulaIndex::compact() {
    entries_.truncate(std::remove_if(entries_.begin(), entries_.end(),
                                     [](const Entry& entry) { return entry.reach == kDropped; }));
    dropped_ = 0;
    refreshBlocks(0);
}

} // namespace dovra::spreadsheet
