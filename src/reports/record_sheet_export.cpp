/*
 * Writes a record to a worksheet as pairs of label and value, one pair for each step, and formats
 * the sheet. Sheet failures come back to the caller as an ErrorInfo.
 */
#include <reports/record_sheet_export.h>

#include <spreadsheet/cell_address.h>
#include <spreadsheet/worksheet.h>

namespace dovra::reports {
namespace {

// The parse result is dereferenced directly, so the address must be well formed, such as B4.
spreadsheet::CellPosition cell(const char* address) {
    return *spreadsheet::CellPosition::parse(QLatin1String(address));
}

} // namespace

ErrorInfo RecordSheetExport::EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) {
    const Pair& written = pair(paso);
    // A pair without a value cell is only a heading: the successful result of its label is
    // returned here.
    if (ErrorInfo error =
            ErrorDeHoja(hoja.setText(cell(written.labelCell), QString::fromUtf8(written.label)));
        !error.ok() || !written.valueCell) {
        return error;
    }
    const QVariant valor = Valor(paso);
    // Dates go in as dates, so that the sheet does not hold them as plain text.
    return ErrorDeHoja(valor.typeId() == QMetaType::QDate
                           ? hoja.setDate(cell(written.valueCell), valor.toDate())
                           : hoja.setText(cell(written.valueCell), valor.toString()));
}

ErrorInfo RecordSheetExport::FormatearHoja(spreadsheet::Worksheet& hoja) {
    // Column A gets its fixed width after the automatic fit, which would otherwise replace it. The
    // three calls run before the loop looks at the first result.
    for (const spreadsheet::Status& paso :
         {hoja.autoFitColumns(QStringLiteral("A:E")), hoja.autoFitRows(QStringLiteral("A:E")),
          hoja.setColumnWidth(QStringLiteral("A:A"), 30)}) {
        if (!paso.ok()) {
            return ErrorDeHoja(paso);
        }
    }
    for (const Pair& written : pairs_) {
        if (ErrorInfo error = ErrorDeHoja(hoja.setFillColorIndex(QLatin1String(written.labelCell), 37));
            !error.ok()) {
            return error;
        }
    }
    return {};
}

} // namespace dovra::reports
