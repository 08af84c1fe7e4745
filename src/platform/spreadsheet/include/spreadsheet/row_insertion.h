#pragma once

#include <spreadsheet/cell_address.h>

namespace dovra::spreadsheet {

// Cells inserted at a row within some columns, pushing the cells below them down by `count` rows.
// Only a block of cells that lies wholly within those columns moves; one that spans the inserted row
// grows, as the spreadsheet itself treats references and merged areas when it inserts cells.
struct RowInsertion {
    int row = 1;
    int firstColumn = 1;
    int lastColumn = kMaxColumn;
    int count = 0;

    bool coversColumns(int first, int last) const { return first >= firstColumn && last <= lastColumn; }

    // The range once the cells are inserted; rows pushed past the sheet's last row stop there.
    CellRange apply(const CellRange& range) const {
        if (!coversColumns(range.first.column, range.last.column) || range.last.row < row) {
            return range;
        }
        CellRange moved = range;
        if (range.first.row >= row) {
            moved.first.row = qMin(kMaxRow, range.first.row + count);
        }
        moved.last.row = qMin(kMaxRow, range.last.row + count);
        return moved;
    }
};

} // namespace dovra::spreadsheet
