#pragma once

#include <spreadsheet/status.h>
#include <spreadsheet/worksheet.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;

namespace dovra::spreadsheet {

struct WorkbookParts;

// Where a workbook shown to the user was saved, and whether the desktop had a program to open it.
struct ShownFile {
    QString path;
    bool opened = false;
};

// A workbook in memory, read from and written to the spreadsheet's .xlsx family of files; legacy .xls
// and .xlt files are read too (their values only). No spreadsheet program is involved.
//
// Showing a workbook to the user means saving it as a new file in the user's documents folder and
// handing that file to the desktop (see document_opener.h).
class Workbook {
public:
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    // A new workbook with one empty sheet, "Hoja1".
    static Workbook create();
    // A workbook or template as it is (.xlsx, .xlsm, .xltx, .xltm; .xls and .xlt by their values).
    static Result<Workbook> open(const QString& path);
    static Result<Workbook> openData(const QByteArray& data);
    // A new workbook made from a template: its sheets, formats and contents, as a workbook rather
    // than a template.
    static Result<Workbook> createFromTemplate(const QString& path);
    static Result<Workbook> createFromTemplateData(const QByteArray& data);

    int sheetCount() const;
    QStringList sheetNames() const;
    // A sheet by its name, without regard to case, or by its position from 0; null when there is none.
    Worksheet* sheet(const QString& name);
    Worksheet* sheet(int index);

    // Whether the workbook holds macros; it is then saved with the .xlsm extension.
    bool hasMacros() const;
    QString fileExtension() const { return hasMacros() ? QStringLiteral("xlsm") : QStringLiteral("xlsx"); }

    Result<QByteArray> toData() const;
    // Writes the file whole or not at all.
    Status save(const QString& path) const;
    // Saves into a new file of the user's documents folder named after `title` ("Proveedores.xlsx",
    // "Proveedores (2).xlsx" when that exists; an existing file is never overwritten) and opens it with
    // the desktop's program for it. Fails only when the file cannot be saved: a saved file the desktop
    // cannot open is a ShownFile whose opened is false, for the caller to tell where it lies.
    Result<ShownFile> showToUser(const QString& title) const;

private:
    explicit Workbook(std::unique_ptr<WorkbookParts> parts);
    friend struct PackageReader;
    friend class SheetStream;

    using PieceSink = std::function<void(const char* data, qsizetype size)>;
    // Writes a sheet's part in place of the sheet's own cells.
    using SheetWriter = std::function<void(const Worksheet& sheet, const PieceSink& sink)>;
    using FileWriter = std::function<Status(QIODevice& device)>;
    // The file handed to `device` as it is made, so it is never held whole.
    Status write(QIODevice& device, const SheetWriter& sheetWriter = {}) const;
    static Status saveFile(const QString& path, const FileWriter& writer);
    static Result<ShownFile> showFile(const QString& title, const QString& extension,
                                      const FileWriter& writer);

    std::unique_ptr<WorkbookParts> parts_;
};

} // namespace dovra::spreadsheet
