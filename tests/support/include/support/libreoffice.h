#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <optional>

namespace dovra::test {

// Rows of a sheet, from A1: a QDate is a date cell, a number a number cell, an empty value an empty cell,
// anything else a text cell (so "1" stays a text).
using SheetRows = QList<QVariantList>;

// Runs the program with the arguments in a process group of its own until it ends: true when it ended by
// itself with exit code 0. One that has not ended after giveUpMs is ended with every process it started, so
// that nothing it started outlives the test; so is one whose test process ends first, however it ends.
bool runToItsEnd(const QString& program, const QStringList& arguments, int giveUpMs);

// Writes a flat OpenDocument spreadsheet with one sheet of the given name; false when it could not.
bool writeFlatSheet(const QString& path, const QString& sheetName, const SheetRows& rows);

// LibreOffice Calc run headless: it makes workbooks as a user's office program writes them and reads back
// those the program wrote. It converts through the test run's shared LibreOffice when one listens, and
// otherwise starts its own with a profile of its own (so a user's LibreOffice does not interfere).
// Everything it makes lives in a temporary folder of the object's own.
class LibreOffice {
public:
    LibreOffice();
    bool installed() const { return !program_.isEmpty(); }

    // Converts the files into the folder with the filter ("xlsx", "xls:MS Excel 97", a CSV filter);
    // true when every file was converted.
    bool convert(const QStringList& files, const QString& filter, const QString& folder);
    // A workbook named `name` in the format ("xlsx" or "xls") with one sheet of the rows, as LibreOffice
    // writes it; its path, or nothing.
    std::optional<QString> workbook(const QString& name, const SheetRows& rows, const QString& format,
                                    const QString& sheetName = QStringLiteral("Hoja1"));
    // The first sheet of a workbook as comma-separated lines, or nothing.
    std::optional<QStringList> csvLines(const QString& workbook);

private:
    QString program_;
    QTemporaryDir folder_;
};

} // namespace dovra::test
