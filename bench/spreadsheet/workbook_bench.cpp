// Writing and reading back a plain export sheet of 10,000 rows by 17 columns, the size of a large supplier
// or employee list. The file's size is reported beside the times.
#include <spreadsheet/workbook.h>

#include <QDate>
#include <benchmark/benchmark.h>

using namespace dovra::spreadsheet;

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 17;

Workbook exportSheet() {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    for (int column = 1; column <= kColumns; ++column) {
        static_cast<void>(sheet.setText({1, column}, QStringLiteral("Columna %1").arg(column)));
    }
    const QDate firstDay(2020, 1, 1);
    for (int row = 2; row <= kRows + 1; ++row) {
        static_cast<void>(sheet.setText({row, 1}, QStringLiteral("%1").arg(row, 6, 10, QLatin1Char('0'))));
        static_cast<void>(sheet.setText({row, 2}, QStringLiteral("Proveedor número %1, S.L.").arg(row)));
        for (int column = 3; column <= 13; ++column) {
            static_cast<void>(sheet.setText(
                {row, column}, QStringLiteral("Dato %1 de la fila %2").arg(column).arg(row % 500)));
        }
        static_cast<void>(sheet.setDate({row, 14}, firstDay.addDays(row % 2000)));
        static_cast<void>(sheet.setDate({row, 15}, firstDay.addDays(row % 700)));
        static_cast<void>(sheet.setNumber({row, 16}, row * 1.25));
        static_cast<void>(sheet.setText({row, 17}, QStringLiteral("Notas del proveedor %1").arg(row)));
    }
    static_cast<void>(sheet.autoFitColumns(QStringLiteral("A:Q")));
    static_cast<void>(sheet.setFillColorIndex(QStringLiteral("A1:Q1"), 37));
    return workbook;
}

void writeSheet(benchmark::State& state) {
    qsizetype size = 0;
    for (auto _ : state) {
        Workbook workbook = exportSheet();
        auto data = workbook.toData();
        size = data.ok() ? data.value().size() : 0;
        benchmark::DoNotOptimize(size);
    }
    state.counters["file_bytes"] = double(size);
    state.counters["cells_per_second"] =
        benchmark::Counter(double(kRows) * kColumns, benchmark::Counter::kIsIterationInvariantRate);
}

void readSheet(benchmark::State& state) {
    const QByteArray data = exportSheet().toData().value();
    for (auto _ : state) {
        auto workbook = Workbook::openData(data);
        const Worksheet& sheet = *workbook->sheet(0);
        qsizetype characters = 0;
        for (int row = 1; row <= kRows + 1; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                characters += sheet.text({row, column}).size();
            }
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["file_bytes"] = double(data.size());
    state.counters["cells_per_second"] =
        benchmark::Counter(double(kRows) * kColumns, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(writeSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(readSheet)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
