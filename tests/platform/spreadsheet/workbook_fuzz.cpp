// Feeds the workbook reader arbitrary bytes, twice: as a whole file, and as one XML part (chosen by the
// first byte) of an otherwise sound workbook, written into a container and read back. What the reader
// accepts is read, edited and written again. A 97-2003 workbook goes to the legacy reader, which reads it in
// a child process of its own: slow, which is why xlsx_reader_fuzz.cpp fuzzes the rest apart.
#include "workbook_fuzz_steps.h"

#include <QByteArray>
#include <cstdint>

using namespace dovra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    test::exerciseWorkbook(spreadsheet::Workbook::openData(input), true);
    if (!input.isEmpty()) {
        if (auto written = test::workbookWithPart(std::uint8_t(input[0]), input.mid(1)).write();
            written.ok()) {
            test::exerciseWorkbook(spreadsheet::Workbook::openData(written.value()), true);
        }
    }
    return 0;
}
