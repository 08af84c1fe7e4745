// Copying a band of cells and putting it in below, by insertion or over the cells there.
#include <spreadsheet/formula_references.h>
#include <spreadsheet/workbook_parts.h>
#include <spreadsheet/xml_support.h>

#include <cstring>

namespace dovra::spreadsheet {

namespace {

constexpr qint64 kMaxBandCells = 1'000'000;

// A piece that does not parse as a range stays as it is. With 2 rows inserted at row 5 over column
// A, "A1:A3 A6:A8" becomes "A1:A3 A8:A10".
QString shiftedRangeList(const QString& list, const RowInsertion& insertion) {
    QStringList ranges = list.split(u' ', Qt::SkipEmptyParts);
    for (QString& text : ranges) {
        if (const auto range = CellRange::parse(text)) {
            text = insertion.apply(*range).address();
        }
    }
    return ranges.join(u' ');
}

// Conditional formats, validations and links name the cells they apply to; they follow the cells.
void shiftSheetRanges(pugi::xml_node root, const RowInsertion& insertion) {
    const auto shift = [&](pugi::xml_node node, const char* attributeName) {
        pugi::xml_attribute attribute = node.attribute(attributeName);
        if (attribute) {
            const QString shifted = shiftedRangeList(QString::fromUtf8(attribute.value()), insertion);
            attribute.set_value(shifted.toUtf8().constData());
        }
    };
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        const char* name = xml::localName(node);
        if (std::strcmp(name, "conditionalFormatting") == 0) {
            shift(node, "sqref");
        } else if (std::strcmp(name, "dataValidations") == 0) {
            for (pugi::xml_node item = xml::child(node, "dataValidation"); item;
                 item = xml::nextSibling(item, "dataValidation")) {
                shift(item, "sqref");
            }
        } else if (std::strcmp(name, "hyperlinks") == 0) {
            for (pugi::xml_node item = xml::child(node, "hyperlink"); item;
                 item = xml::nextSibling(item, "hyperlink")) {
                shift(item, "ref");
            }
        }
    }
}

} // namespace

// Takes a copy of the source, makes room for it in Insert mode and hands it to pasteBand. Source
// and target may overlap, since the copy is complete before the first change. A failure returns
// before the sheet's cells have changed.
Status Worksheet::copyBand(const QString& sourceAddress, const QString& destinationAddress, BandMode mode) {
    const auto source = CellRange::parse(sourceAddress);
    if (!source) {
        return invalidRangeError(sourceAddress);
    }
    const auto destinationRange = CellRange::parse(destinationAddress);
    if (!destinationRange) {
        return invalidRangeError(destinationAddress);
    }
    // Counted from the address, not from the cells held. The product is taken in 64 bits, as a
    // whole sheet's rows times columns exceeds an int.
    if (qint64(source->rowCount()) * source->columnCount() > kMaxBandCells) {
        return Status::failure(
            QStringLiteral("El rango «%1» es demasiado grande para copiarlo.").arg(sourceAddress));
    }
    // Only the first cell of the destination address counts; the size comes from the source. A2:C4
    // copied to A10 gives the target A10:C12.
    const CellPosition destination = destinationRange->first;
    const CellRange target{
        destination,
        {destination.row + source->rowCount() - 1, destination.column + source->columnCount() - 1}};
    if (!target.last.isValid()) {
        return Status::failure(QStringLiteral("La banda «%1» no cabe en la hoja a partir de %2.")
                                   .arg(sourceAddress, destination.address()));
    }

    // The band is taken before anything moves, as the clipboard holds it.
    std::map<int, Row> band;
    for (auto row = rows_.lower_bound(source->first.row);
         row != rows_.end() && row->first <= source->last.row; ++row) {
        // Rows with no cell in the band's columns are recorded too, because their attributes are
        // wanted in Insert mode.
        Row& copy = band[row->first];
        copy.attributes = row->second.attributes;
        const auto first = row->second.cells.lower_bound(source->first.column);
        const auto last = row->second.cells.upper_bound(source->last.column);
        copy.cells.reserve(last - first);
        for (auto cell = first; cell != last; ++cell) {
            copy.cells.append(cell->first, Cell(cell->second));
        }
    }
    QList<CellRange> merges;
    for (const CellRange& merge : std::as_const(merges_)) {
        if (source->containsRange(merge)) {
            merges.append(merge);
        }
    }

    if (mode == BandMode::Insert) {
        const Status inserted =
            insertCells({destination.row, target.first.column, target.last.column, source->rowCount()});
        if (!inserted.ok()) {
            return inserted;
        }
        // The new rows take the heights and formats of the source rows, and a source row that does
        // not exist gives empty attributes. Overwriting leaves the attributes of the target rows
        // alone.
        for (int offset = 0; offset < source->rowCount(); ++offset) {
            const auto from = band.find(source->first.row + offset);
            rows_[destination.row + offset].attributes =
                from == band.end() ? Attributes{} : from->second.attributes;
        }
    }
    pasteBand(*source, band, merges, destination);
    return Status::success();
}

// Puts the band at the destination, replacing the cells there, and uses the band up. Cells and
// merges are still in source coordinates, so the offsets are added to both: from A2 to A10 that is
// 8 rows and 0 columns.
void Worksheet::pasteBand(const CellRange& source, std::map<int, Row>& band, const QList<CellRange>& merges,
                          const CellPosition& destination) {
    const int rowOffset = destination.row - source.first.row;
    const int columnOffset = destination.column - source.first.column;
    const CellRange target{destination, {source.last.row + rowOffset, source.last.column + columnOffset}};
    for (auto row = rows_.lower_bound(target.first.row); row != rows_.end() && row->first <= target.last.row;
         ++row) {
        auto& cells = row->second.cells;
        // The target is emptied first, so places that are blank in the band end up blank and do
        // not keep old cells.
        cells.erase(cells.lower_bound(target.first.column), cells.upper_bound(target.last.column));
    }
    merges_.removeIf([&](const CellRange& merge) { return target.containsRange(merge); });
    for (auto& [rowNumber, row] : band) {
        // The row's room is taken once for the whole band row, not grown cell by cell.
        RowCells& cells = rows_[rowNumber + rowOffset].cells;
        cells.reserve(cells.size() + row.cells.size());
        for (auto& [column, cell] : row.cells) {
            // The band is this paste's own copy: its cells move in rather than being copied again.
            Cell copy = std::move(cell);
            int reach = 0;
            if (copy.hasFormula()) {
                // Relative references follow the move: 8 rows down, A2*2 becomes A10*2, with a
                // reach of 10.
                const QString formula = translateFormula(copy.formula(), rowOffset, columnOffset);
                copy.setFormula(formula);
                reach = formulaReach(formula);
            }
            if (const auto array = CellRange::parse(copy.arrayRange())) {
                const CellRange area{{array->first.row + rowOffset, array->first.column + columnOffset},
                                     {array->last.row + rowOffset, array->last.column + columnOffset}};
                copy.setArrayRange(area.address());
                // The array's own last row counts as reach too, so an insertion inside the array
                // still finds this formula.
                reach = qMax(reach, area.last.row);
            }
            if (copy.hasFormula()) {
                // Its reach is known now, so the next insertion below the band leaves it alone.
                formulaCells_.add({rowNumber + rowOffset, column + columnOffset}, reach);
            }
            cells[column + columnOffset] = std::move(copy);
        }
    }
    for (const CellRange& merge : merges) {
        merges_.append(CellRange{{merge.first.row + rowOffset, merge.first.column + columnOffset},
                                 {merge.last.row + rowOffset, merge.last.column + columnOffset}});
    }
}

// Moves the cells of the given columns down from the insertion row. Both refusals come before the
// first change, so a failure leaves the sheet as it was. After the cells, the row attributes,
// merges, formula index, other ranges of the sheet and formulas of the whole book are brought into
// line.
Status Worksheet::insertCells(const RowInsertion& insertion) {
    for (const CellRange& merge : std::as_const(merges_)) {
        const bool reachesColumns =
            merge.first.column <= insertion.lastColumn && merge.last.column >= insertion.firstColumn;
        // A merge above the insertion or beside its columns is no obstacle. With columns A to C
        // moving from row 5, B5:D5 is refused, as D would stay behind.
        if (merge.last.row >= insertion.row && reachesColumns &&
            !insertion.coversColumns(merge.first.column, merge.last.column)) {
            return Status::failure(
                QStringLiteral("No se pueden desplazar las celdas: la celda combinada %1 quedaría partida.")
                    .arg(merge.address()));
        }
    }
    // With 3 rows inserted, these are the rows from kMaxRow - 2 on, which would end up past the
    // last one; a start further down narrows them.
    for (auto row = rows_.lower_bound(qMax(insertion.row, kMaxRow - insertion.count + 1)); row != rows_.end();
         ++row) {
        const auto& cells = row->second.cells;
        if (cells.lower_bound(insertion.firstColumn) != cells.upper_bound(insertion.lastColumn)) {
            return Status::failure(QStringLiteral("No se pueden desplazar las celdas: saldrían de la hoja."));
        }
    }

    // From the bottom up, so every cell moves into a place already vacated.
    for (auto row = rows_.end(); row != rows_.begin();) {
        --row;
        if (row->first < insertion.row) {
            break;
        }
        auto& cells = row->second.cells;
        const auto first = cells.lower_bound(insertion.firstColumn);
        const auto last = cells.upper_bound(insertion.lastColumn);
        if (first == last) {
            continue;
        }
        // This may add a row while the loop holds an iterator, so rows_ has to be a container
        // whose iterators survive insertion, as those of std::map do.
        auto& below = rows_[row->first + insertion.count].cells;
        if (below.empty() && first == cells.begin() && last == cells.end()) {
            // The whole row moves: its block goes down as it is.
            std::swap(below, cells);
            continue;
        }
        below.reserve(below.size() + (last - first));
        for (auto cell = first; cell != last; ++cell) {
            // Only part of the row moves, or the row below has cells in other columns, which it
            // keeps.
            below[cell->first] = std::move(cell->second);
        }
        cells.erase(first, last);
    }
    // Row heights and formats travel with the rows.
    std::map<int, Attributes> attributes;
    // Gathered apart first, because writing straight into a lower row would overwrite attributes
    // that have not moved yet. They belong to whole rows, so they move even when only some columns
    // do.
    for (auto row = rows_.lower_bound(insertion.row); row != rows_.end(); ++row) {
        if (!row->second.attributes.isEmpty()) {
            attributes[row->first + insertion.count] = std::move(row->second.attributes);
            row->second.attributes.clear();
        }
    }
    for (auto& [number, moved] : attributes) {
        // Attributes pushed past the last row are dropped; unlike cells, they do not stop the
        // insertion.
        if (number <= kMaxRow) {
            rows_[number].attributes = std::move(moved);
        }
    }
    for (CellRange& merge : merges_) {
        merge = insertion.apply(merge);
    }
    // Has to precede shiftReferencesElsewhere, which looks cells up by the places in the index:
    // with the old places it would miss the moved formulas and erase their entries.
    formulaCells_.moveRows(insertion);
    shiftSheetRanges(rest_->document_element(), insertion);
    shiftReferencesElsewhere(insertion);
    return Status::success();
}

// Goes through every sheet of the book, this one included, but only through the formulas the index
// gives as reaching the insertion row.
void Worksheet::shiftReferencesElsewhere(const RowInsertion& insertion) {
    for (const auto& sheet : book_->sheets) {
        for (const FormulaIndex::Position& position : sheet->formulaCells_.reaching(insertion.row)) {
            Cell* cell = nullptr;
            if (const auto row = sheet->rows_.find(position.first); row != sheet->rows_.end()) {
                const auto found = row->second.cells.find(position.second);
                cell = found == row->second.cells.end() ? nullptr : &found->second;
            }
            // A place whose formula has been overwritten by a value is dropped from the index
            // here.
            if (!cell || !cell->hasFormula()) {
                sheet->formulaCells_.erase(position);
                continue;
            }
            // The formula's own sheet is passed along with the changed one, since a reference
            // without a sheet name means the sheet it stands on.
            const QString formula = shiftFormulaReferences(cell->formula(), sheet->name_, name_, insertion);
            cell->setFormula(formula);
            int reach = formulaReach(formula);
            if (const auto array = CellRange::parse(cell->arrayRange())) {
                CellRange area = *array;
                // An array range covers cells of its own sheet, so it moves only on the sheet
                // where the rows went in.
                if (sheet.get() == this) {
                    area = insertion.apply(*array);
                    cell->setArrayRange(area.address());
                }
                reach = qMax(reach, area.last.row);
            }
            sheet->formulaCells_.setReach(position, reach);
        }
    }
    const pugi::xml_node definedNames = xml::child(book_->workbook.document_element(), "definedNames");
    for (pugi::xml_node name = xml::child(definedNames, "definedName"); name;
         name = xml::nextSibling(name, "definedName")) {
        const QString formula = QString::fromUtf8(name.child_value());
        // A defined name is not written on any sheet, so no home sheet is passed for it.
        const QString shifted = shiftFormulaReferences(formula, QString(), name_, insertion);
        if (shifted != formula) {
            name.first_child().set_value(shifted.toUtf8().constData());
        }
    }
}

} // namespace dovra::spreadsheet
