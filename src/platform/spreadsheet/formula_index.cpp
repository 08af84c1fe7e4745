#include <spreadsheet/formula_index.h>

namespace dovra::spreadsheet {

void FormulaIndex::add(const Position& position, int reach) {
    const auto [found, inserted] = reachOf_.try_emplace(position, reach);
    if (!inserted) {
        byReach_.erase({found->second, position});
        found->second = reach;
    }
    byReach_.insert({reach, position});
}

void FormulaIndex::erase(const Position& position) {
    if (const auto found = reachOf_.find(position); found != reachOf_.end()) {
        byReach_.erase({found->second, position});
        reachOf_.erase(found);
    }
}

void FormulaIndex::setReach(const Position& position, int reach) {
    if (reachOf_.contains(position)) {
        add(position, reach);
    }
}

std::vector<FormulaIndex::Position> FormulaIndex::reaching(int row) const {
    std::vector<Position> found;
    for (auto entry = byReach_.lower_bound({row, Position{}}); entry != byReach_.end(); ++entry) {
        found.push_back(entry->second);
    }
    return found;
}

void FormulaIndex::moveRows(const RowInsertion& insertion) {
    std::vector<std::pair<Position, int>> moved;
    for (auto cell = reachOf_.lower_bound({insertion.row, 0}); cell != reachOf_.end();) {
        const int column = cell->first.second;
        if (column >= insertion.firstColumn && column <= insertion.lastColumn) {
            moved.push_back({{cell->first.first + insertion.count, column}, cell->second});
            byReach_.erase({cell->second, cell->first});
            cell = reachOf_.erase(cell);
        } else {
            ++cell;
        }
    }
    for (const auto& [position, reach] : moved) {
        add(position, reach);
    }
}

} // namespace dovra::spreadsheet
