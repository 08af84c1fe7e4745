#pragma once

#include <spreadsheet/legacy_reader.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/zip_package.h>

namespace dovra::spreadsheet {

// Makes the in-memory workbook from a container, from nothing, or from a legacy workbook's values.
struct PackageReader {
    static Result<Workbook> read(const QByteArray& data);
    static Result<Workbook> load(ZipPackage package);
    static Workbook blank(const QStringList& sheetNames);
    static Workbook fromLegacy(const QList<LegacySheet>& sheets);
    static void makeWorkbookFromTemplate(Workbook& workbook);
};

} // namespace dovra::spreadsheet
