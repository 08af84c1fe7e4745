#pragma once

#include <spreadsheet/workbook.h>
#include <spreadsheet/zip_package.h>

#include <QByteArray>
#include <cstdint>

namespace dovra::test {

// What the workbook fuzz targets do with a workbook the reader accepted: read it cell by cell and edit it;
// then write it again where write is set.
void exerciseWorkbook(spreadsheet::Result<spreadsheet::Workbook> workbook, bool write);

// A sound workbook's container with one XML part (chosen by selector) replaced by part: damaged bytes inside
// a zip mostly stop at its checksums, so the parts are fuzzed inside a container that is whole.
spreadsheet::ZipPackage workbookWithPart(std::uint8_t selector, const QByteArray& part);

} // namespace dovra::test
