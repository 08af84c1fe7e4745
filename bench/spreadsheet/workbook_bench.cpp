// A plain export sheet of 17 columns (a large supplier or employee list) written and read back, against
// references: libxlsxwriter writing the same cells (as it keeps a whole sheet, and in its constant-memory
// mode), and openpyxl's read-only mode reading the same file. The program runs with a GUI application on the
// offscreen platform, so the column autofit of the write measures real text.
//
// A template whose band row carries formulas is filled as the template exports fill it, one inserted band
// a row; filling 20,000 rows over filling 2,000 shows whether filling grows linearly (about 10) or with
// the square of the rows.
//
// Every benchmark measures one side once, as a user meets it in a fresh process: run each alone
// (--benchmark_filter) and take the median of several processes. The workbook a read measures is written
// beforehand by a child process (this program started again with "--write"), so the reading process holds
// nothing of the writing. Processor times are the process's own (user and system); openpyxl times itself
// in its own interpreter, after its imports. Memory figures are MB (10^6 bytes) over the process's resident
// size before the work; bytes a cell are bytes.
#include <bench/resident.h>
#include <bench/stopwatch.h>
#include <spreadsheet/sheet_stream.h>
#include <spreadsheet/text_metrics.h>
#include <spreadsheet/workbook.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <xlsxwriter.h>

using namespace dovra::spreadsheet;

namespace {

constexpr int kColumns = 17;
constexpr int kTextColumnsFrom = 3;
constexpr int kTextColumnsTo = 13;
const QDate kFirstDay(2020, 1, 1);

using dovra::bench::Stopwatch;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double residentBytes() {
    return double(dovra::bench::residentBytes());
}

// The most the process has held (the kernel counts it in KiB).
double peakBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024;
}

// One side's processor and wall time, and its peak over the resident size it started from.
class Measure {
public:
    Measure()
        : baseline_(residentBytes()), processor_(Stopwatch::processorSeconds()),
          wall_(std::chrono::steady_clock::now()) {}

    void stop(benchmark::State& state) const {
        state.counters["cpu_ms"] = (Stopwatch::processorSeconds() - processor_) * 1e3;
        state.counters["wall_ms"] = secondsSince(wall_) * 1e3;
        state.counters["peak_growth_MB"] = (peakBytes() - baseline_) / 1e6;
    }
    double baseline() const { return baseline_; }

private:
    double baseline_;
    double processor_;
    std::chrono::steady_clock::time_point wall_;
};

// The cells of the sheet as an export writes them, to a Workbook or a SheetStream.
template <typename Sheet> void writeCells(Sheet& sheet, int rows) {
    for (int column = 1; column <= kColumns; ++column) {
        static_cast<void>(sheet.setText({1, column}, QStringLiteral("Columna %1").arg(column)));
    }
    for (int row = 2; row <= rows + 1; ++row) {
        static_cast<void>(sheet.setText({row, 1}, QStringLiteral("%1").arg(row, 6, 10, QLatin1Char('0'))));
        static_cast<void>(sheet.setText({row, 2}, QStringLiteral("Proveedor número %1, S.L.").arg(row)));
        for (int column = kTextColumnsFrom; column <= kTextColumnsTo; ++column) {
            static_cast<void>(sheet.setText(
                {row, column}, QStringLiteral("Dato %1 de la fila %2").arg(column).arg(row % 500)));
        }
        static_cast<void>(sheet.setDate({row, 14}, kFirstDay.addDays(row % 2000)));
        static_cast<void>(sheet.setDate({row, 15}, kFirstDay.addDays(row % 700)));
        static_cast<void>(sheet.setNumber({row, 16}, row * 1.25));
        static_cast<void>(sheet.setText({row, 17}, QStringLiteral("Notas del proveedor %1").arg(row)));
    }
}

// A whole-sheet export: the header's fill and the fitted widths are asked first, and each row goes to the
// file as the next one starts.
Status writeOurs(int rows, const QString& path) {
    SheetStream sheet;
    static_cast<void>(sheet.autoFitColumns(QStringLiteral("A:Q")));
    static_cast<void>(sheet.setFillColorIndex(QStringLiteral("A1:Q1"), 37));
    writeCells(sheet, rows);
    return sheet.save(path);
}

// The same sheet through a Workbook, which holds it whole: the workbook the reads measure, its texts in
// the shared strings as the spreadsheet writes them.
Status writeBuffered(int rows, const QString& path) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    writeCells(sheet, rows);
    static_cast<void>(sheet.autoFitColumns(QStringLiteral("A:Q")));
    static_cast<void>(sheet.setFillColorIndex(QStringLiteral("A1:Q1"), 37));
    return workbook.save(path);
}

void writeDate(lxw_worksheet* sheet, int row, int column, const QDate& date, lxw_format* format) {
    lxw_datetime moment{date.year(), date.month(), date.day(), 0, 0, 0};
    worksheet_write_datetime(sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), &moment, format);
}

// The same cells through libxlsxwriter, its texts made the C way; in constant-memory mode each row goes
// to the file once the next one starts.
bool writeReference(int rows, const QString& path, bool constantMemory) {
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    const QByteArray file = path.toLocal8Bit();
    lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Hoja1");
    lxw_format* header = workbook_add_format(workbook);
    format_set_bg_color(header, 0x99CCFF);
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd/mm/yyyy");
    char text[128];
    for (int column = 1; column <= kColumns; ++column) {
        std::snprintf(text, sizeof text, "Columna %d", column);
        worksheet_write_string(sheet, 0, lxw_col_t(column - 1), text, header);
    }
    for (int row = 2; row <= rows + 1; ++row) {
        const lxw_row_t at = lxw_row_t(row - 1);
        std::snprintf(text, sizeof text, "%06d", row);
        worksheet_write_string(sheet, at, 0, text, nullptr);
        std::snprintf(text, sizeof text, "Proveedor número %d, S.L.", row);
        worksheet_write_string(sheet, at, 1, text, nullptr);
        for (int column = kTextColumnsFrom; column <= kTextColumnsTo; ++column) {
            std::snprintf(text, sizeof text, "Dato %d de la fila %d", column, row % 500);
            worksheet_write_string(sheet, at, lxw_col_t(column - 1), text, nullptr);
        }
        writeDate(sheet, row, 14, kFirstDay.addDays(row % 2000), date);
        writeDate(sheet, row, 15, kFirstDay.addDays(row % 700), date);
        worksheet_write_number(sheet, at, 15, row * 1.25, nullptr);
        std::snprintf(text, sizeof text, "Notas del proveedor %d", row);
        worksheet_write_string(sheet, at, 16, text, nullptr);
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// Every text of the sheet, as an import reads them.
qsizetype readAll(Workbook& workbook) {
    const Worksheet& sheet = *workbook.sheet(0);
    const auto used = sheet.usedRange();
    qsizetype characters = 0;
    for (int row = 1; used && row <= used->last.row; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            characters += sheet.text({row, column}).size();
        }
    }
    return characters;
}

// The workbook the reads measure, written by our buffered writer in a child process: "--write ROWS PATH".
// Empty, and the benchmark skipped, when it could not be written.
QString workbookToRead(benchmark::State& state, int rows) {
    const QString path = QDir::temp().filePath(QStringLiteral("dovra_bench_workbook_%1.xlsx").arg(rows));
    if (!QFileInfo::exists(path)) {
        const QString partial = path + QStringLiteral(".part");
        QProcess child;
        child.start(QStringLiteral("/proc/self/exe"),
                    {QStringLiteral("--write"), QString::number(rows), partial});
        if (!child.waitForFinished(-1) || child.exitCode() != 0 || !QFile::rename(partial, path)) {
            state.SkipWithError("the workbook to read was not written");
            return {};
        }
    }
    return path;
}

double sheetCells(int rows) {
    return double(rows + 1) * kColumns;
}

void writeOursBench(benchmark::State& state) {
    const int rows = int(state.range(0));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("ours.xlsx"));
    for (auto _ : state) {
        const Measure measure;
        if (!writeOurs(rows, path).ok()) {
            state.SkipWithError("the workbook was not written");
            return;
        }
        measure.stop(state);
    }
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}

void writeReferenceBench(benchmark::State& state, bool constantMemory) {
    const int rows = int(state.range(0));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("reference.xlsx"));
    for (auto _ : state) {
        const Measure measure;
        if (!writeReference(rows, path, constantMemory)) {
            state.SkipWithError("libxlsxwriter failed");
            return;
        }
        measure.stop(state);
    }
}

void writeLibxlsxwriter(benchmark::State& state) {
    writeReferenceBench(state, false);
}

void writeLibxlsxwriterConstantMemory(benchmark::State& state) {
    writeReferenceBench(state, true);
}

void readOurs(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QString path = workbookToRead(state, rows);
    if (path.isEmpty()) {
        return;
    }
    for (auto _ : state) {
        const Measure measure;
        auto workbook = Workbook::open(path);
        if (!workbook.ok() || readAll(workbook.value()) <= 0) {
            state.SkipWithError("the workbook was not read");
            return;
        }
        measure.stop(state);
        state.counters["held_bytes_per_cell"] = (residentBytes() - measure.baseline()) / sheetCells(rows);
    }
}

// openpyxl in read-only mode (Debian's python3-openpyxl, so the system's interpreter), every value of the
// first sheet; it measures itself after its imports.
const char* const kOpenpyxlReader = R"(import resource, sys, time
import openpyxl
def resident():
    with open('/proc/self/statm') as statm:
        return int(statm.read().split()[1]) * resource.getpagesize()
baseline = resident()
processor = time.process_time()
start = time.perf_counter()
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
values = 0
for row in book.worksheets[0].iter_rows(values_only=True):
    values += sum(1 for value in row if value is not None)
book.close()
print('cpu_seconds', time.process_time() - processor)
print('wall_seconds', time.perf_counter() - start)
print('peak_growth_bytes', resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024 - baseline)
print('values', values)
)";

void readOpenpyxl(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QString path = workbookToRead(state, rows);
    if (path.isEmpty()) {
        return;
    }
    for (auto _ : state) {
        QProcess child;
        child.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(kOpenpyxlReader), path});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("openpyxl failed (is python3-openpyxl installed?)");
            return;
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 2 && words[0] == "cpu_seconds") {
                state.counters["cpu_ms"] = words[1].toDouble() * 1e3;
            } else if (words.size() == 2 && words[0] == "wall_seconds") {
                state.counters["wall_ms"] = words[1].toDouble() * 1e3;
            } else if (words.size() == 2 && words[0] == "peak_growth_bytes") {
                state.counters["peak_growth_MB"] = words[1].toDouble() / 1e6;
                state.counters["peak_bytes_per_cell"] = words[1].toDouble() / sheetCells(rows);
            }
        }
    }
}

// A band row (row 3) of a marker, a number and two formulas, with a total below it.
bool writeFormulaTemplate(const QString& path) {
    lxw_workbook* workbook = workbook_new(path.toLocal8Bit().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Hoja1");
    worksheet_write_string(sheet, 0, 0, "Listado", nullptr);
    worksheet_write_string(sheet, 2, 0, "[CODIGO]", nullptr);
    worksheet_write_number(sheet, 2, 1, 2, nullptr);
    worksheet_write_formula(sheet, 2, 2, "=B3*2", nullptr);
    worksheet_write_formula(sheet, 2, 3, "=SUM($B$3:B3)", nullptr);
    worksheet_write_string(sheet, 3, 0, "Total", nullptr);
    worksheet_write_formula(sheet, 3, 1, "=SUM(B3:B3)", nullptr);
    return workbook_close(workbook) == LXW_NO_ERROR;
}

bool fill(Worksheet& sheet, int rows) {
    for (int row = 3; row < rows + 3; ++row) {
        const QString band = QStringLiteral("A%1:D%1").arg(row);
        if (row < rows + 2 &&
            !sheet.copyBand(band, QStringLiteral("A%1").arg(row + 1), BandMode::Insert).ok()) {
            return false;
        }
        if (!sheet.replace(QStringLiteral("[CODIGO]"), QString::number(row), band).ok()) {
            return false;
        }
    }
    return true;
}

void fillFormulaTemplate(benchmark::State& state) {
    const int rows = int(state.range(0));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("plantilla.xlsx"));
    if (!writeFormulaTemplate(path)) {
        state.SkipWithError("the template was not written");
        return;
    }
    for (auto _ : state) {
        auto workbook = Workbook::open(path);
        if (!workbook.ok()) {
            state.SkipWithError("the template was not read");
            return;
        }
        const Measure measure;
        if (!fill(*workbook->sheet(0), rows)) {
            state.SkipWithError("the template was not filled");
            return;
        }
        measure.stop(state);
    }
}

} // namespace

BENCHMARK(writeOursBench)->Name("writeOurs")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(writeLibxlsxwriter)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(writeLibxlsxwriterConstantMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(readOurs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(readOpenpyxl)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(fillFormulaTemplate)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        return writeBuffered(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3])).ok() ? 0 : 1;
    }
    // The running program has its fonts loaded by the time it exports (every window shows text): the
    // font machinery is made ready here, before either side of any measure.
    static_cast<void>(TextMeasure().width(QStringLiteral("0"), CellFont{QStringLiteral("Calibri")}));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
