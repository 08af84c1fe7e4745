#pragma once

#include <spreadsheet/style_sheet.h>
#include <spreadsheet/value_text.h>
#include <spreadsheet/worksheet.h>
#include <spreadsheet/zip_package.h>

#include <QDateTime>
#include <QHash>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace dovra::spreadsheet {

struct SharedString {
    QString text;
    QByteArray richText; // the whole stored item, when its text carries formatting
};

// The shared strings of a workbook read: where each item's text lies, and the markup of formatted items.
struct SharedStrings {
    std::vector<TextStore::Span> spans;
    QHash<qsizetype, QByteArray> richTexts; // by item
};

// The shared strings a workbook is written with: each text once, in the order first met.
struct SharedStringTable {
    QList<SharedString> items;
    QHash<QString, int> index;
    QHash<TextStore::Span, int> bySpan;

    int indexOf(const Cell& cell, const TextStore& texts);
};

// Everything a workbook is made of. Parts the layer does not understand stay in `package` as they were.
struct WorkbookParts {
    static constexpr qint64 kMaxCells = 4'000'000;

    ZipPackage package;
    pugi::xml_document contentTypes;
    pugi::xml_document workbook;
    pugi::xml_document relationships; // of the workbook part
    QString workbookPart;
    QString relationshipsPart;
    StyleSheet styles;
    TextStore texts; // of every sheet's cells
    DateSystem dateSystem = DateSystem::From1900;
    std::vector<std::unique_ptr<Worksheet>> sheets;
};

// The failure for an address that names no range, as the spreadsheet reports it.
Status invalidRangeError(const QString& address);

class RowWriter;

// Rows of a sheet as its part writes them, their texts inline in their cells (a part written before the
// workbook's shared strings are known).
class InlineRows {
public:
    explicit InlineRows(const Worksheet& sheet);
    ~InlineRows();
    InlineRows(const InlineRows&) = delete;
    InlineRows& operator=(const InlineRows&) = delete;
    void write(QByteArray& out, int number, const Row& row);

private:
    std::unique_ptr<RowWriter> writer_;
};

// Reading and writing one worksheet part.
struct SheetIo {
    // Reads the part as it unpacks.
    static Status read(Worksheet& sheet, ZipPackage::EntryReader& part, const SharedStrings& sharedStrings,
                       qint64& cellBudget);
    // Reads the shared strings part as it unpacks, their texts into `texts`.
    static Status readSharedStrings(ZipPackage::EntryReader& part, const QString& partName,
                                    SharedStrings& strings, TextStore& texts);
    // Gives the part's text to `sink` piece by piece; its texts go to the workbook's shared strings.
    static void write(const Worksheet& sheet, SharedStringTable& strings, const PieceSink& sink);
    // The part's frame (everything but its rows) around the rows `rows` writes, for cells kept elsewhere.
    static void writeFramed(const Worksheet& sheet, const std::optional<CellRange>& used,
                            const PieceSink& sink, const PartWriter& rows);
    // A date serial (with or without a time of day) as a date value.
    static Status writeDateSerial(Worksheet& sheet, const CellPosition& cell, double serial);
    static std::unique_ptr<Worksheet> make(WorkbookParts* book, const QString& name, const QString& partName);
};

} // namespace dovra::spreadsheet
