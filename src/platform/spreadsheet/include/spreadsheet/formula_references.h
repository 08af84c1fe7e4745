#pragma once

#include <spreadsheet/row_insertion.h>

#include <QString>

namespace dovra::spreadsheet {

// The cell references of a formula, rewritten in the two ways the spreadsheet rewrites them. String
// literals, bracketed parts (table columns, other workbooks), function names and defined names stay.

// As a copy does: the relative parts of every reference move by the offset ("$" parts stay); a
// reference pushed off the sheet becomes "#REF!".
QString translateFormula(const QString& formula, int rowOffset, int columnOffset);

// As inserting cells does: references to the cells that the insertion pushes down follow them.
// `formulaSheet` is the sheet that holds the formula, `shiftedSheet` the sheet where cells move.
QString shiftFormulaReferences(const QString& formula, const QString& formulaSheet,
                               const QString& shiftedSheet, const RowInsertion& insertion);

// The largest row number any reference of the formula names (on any sheet), 0 when it names no row.
int formulaReach(const QString& formula);

} // namespace dovra::spreadsheet
