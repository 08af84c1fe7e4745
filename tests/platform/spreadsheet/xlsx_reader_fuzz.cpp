// Feeds the .xlsx reader arbitrary bytes in this process, at the speed the reader allows: as a whole file,
// and as one XML part (chosen by the first byte's low bits) of an otherwise sound workbook's container,
// handed to the reader as it is (no compressing and unpacking in between). What the reader accepts is read
// and edited; one input in eight (the first byte's high bits) is written again too, since writing costs
// more than all the rest. A 97-2003 workbook is left to workbook_fuzz.cpp: its reader runs in a child
// process for each file.
#include "workbook_fuzz_steps.h"

#include <spreadsheet/legacy_reader.h>
#include <spreadsheet/package_reader.h>

#include <QByteArray>
#include <cstdint>

using namespace dovra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    if (input.isEmpty()) {
        return 0;
    }
    const auto selector = std::uint8_t(input[0]);
    const bool write = (selector >> 5) == 0;
    if (!spreadsheet::isCompoundDocument(input)) {
        test::exerciseWorkbook(spreadsheet::Workbook::openData(input), write);
    }
    test::exerciseWorkbook(spreadsheet::PackageReader::load(test::workbookWithPart(selector, input.mid(1))),
                           write);
    return 0;
}
