// A plain export sheet of 17 columns (a large supplier or employee list) written and read back, against
// references measured in the same run: libxlsxwriter writing the same cells, and openpyxl's read-only mode
// reading the same file. The program runs with a GUI application on the offscreen platform, so the
// column autofit of the write measures real text.
//
// A template whose band row carries formulas is filled as the template exports fill it, one inserted
// band a row; the time a row at 10,000 rows over the time a row at 1,000 shows whether filling grows
// linearly (about 1) or with the square of the rows.
//
// Peak memory at 100,000 rows is measured in child processes, one per side (this program started again
// with "--peak", or python3 for openpyxl), so each peak is that side's own. Every child reports its
// resident size before the work and its peak; bytes a cell are the growth over the cells.
#include <bench/resident.h>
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
#include <sys/resource.h>
#include <unistd.h>
#include <xlsxwriter.h>

using namespace dovra::spreadsheet;

namespace {

constexpr int kColumns = 17;
constexpr int kTextColumnsFrom = 3;
constexpr int kTextColumnsTo = 13;
const QDate kFirstDay(2020, 1, 1);

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Status writeOurs(int rows, const QString& path) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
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
    static_cast<void>(sheet.autoFitColumns(QStringLiteral("A:Q")));
    static_cast<void>(sheet.setFillColorIndex(QStringLiteral("A1:Q1"), 37));
    return workbook.save(path);
}

void writeDate(lxw_worksheet* sheet, int row, int column, const QDate& date, lxw_format* format) {
    lxw_datetime moment{date.year(), date.month(), date.day(), 0, 0, 0};
    worksheet_write_datetime(sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), &moment, format);
}

// The same cells through libxlsxwriter, its texts made the C way.
bool writeReference(int rows, const QString& path) {
    lxw_workbook* workbook = workbook_new(path.toLocal8Bit().constData());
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

qsizetype readOurs(const QString& path) {
    auto workbook = Workbook::open(path);
    if (!workbook.ok()) {
        return -1;
    }
    const Worksheet& sheet = *workbook->sheet(0);
    const auto used = sheet.usedRange();
    qsizetype characters = 0;
    for (int row = 1; used && row <= used->last.row; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            characters += sheet.text({row, column}).size();
        }
    }
    return characters;
}

// openpyxl in read-only mode (Debian's python3-openpyxl, so the system's interpreter), every value of the
// first sheet; it times itself, so starting the interpreter is not counted.
const char* const kOpenpyxlReader = R"(import resource, sys, time
import openpyxl
def resident_kb():
    with open('/proc/self/statm') as statm:
        return int(statm.read().split()[1]) * resource.getpagesize() // 1024
baseline = resident_kb()
start = time.perf_counter()
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
values = 0
for row in book.worksheets[0].iter_rows(values_only=True):
    values += sum(1 for value in row if value is not None)
book.close()
print('seconds', time.perf_counter() - start)
print('baseline_kb', baseline)
print('peak_kb', resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)
print('values', values)
)";

struct ChildFigures {
    double seconds = 0;
    // Kibibytes, as getrusage and /proc give them.
    double baselineKb = 0;
    double peakKb = 0;
    bool ok = false;

    double peakMb() const { return peakKb * 1024 / 1e6; }
    double growthBytes() const { return (peakKb - baselineKb) * 1024; }
};

ChildFigures runChild(const QString& program, const QStringList& arguments) {
    QProcess child;
    child.start(program, arguments);
    ChildFigures figures;
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     child.readAllStandardError().constData());
        return figures;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 2) {
            continue;
        }
        if (words[0] == "seconds") {
            figures.seconds = words[1].toDouble();
        } else if (words[0] == "baseline_kb") {
            figures.baselineKb = words[1].toDouble();
        } else if (words[0] == "peak_kb") {
            figures.peakKb = words[1].toDouble();
            figures.ok = true;
        }
    }
    return figures;
}

ChildFigures openpyxl(const QString& path) {
    return runChild(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(kOpenpyxlReader), path});
}

ChildFigures inChild(const char* work, int rows, const QString& path) {
    return runChild(QStringLiteral("/proc/self/exe"),
                    {QStringLiteral("--peak"), QString::fromLatin1(work), QString::number(rows), path});
}

void writeAgainstLibxlsxwriter(benchmark::State& state) {
    const int rows = int(state.range(0));
    QTemporaryDir folder;
    const QString ours = QDir(folder.path()).filePath(QStringLiteral("ours.xlsx"));
    const QString reference = QDir(folder.path()).filePath(QStringLiteral("reference.xlsx"));
    double ourSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!writeReference(rows, reference)) {
            state.SkipWithError("libxlsxwriter failed");
            return;
        }
        referenceSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (!writeOurs(rows, ours).ok()) {
            state.SkipWithError("the workbook was not written");
            return;
        }
        ourSeconds += secondsSince(start);
    }
    const double iterations = double(state.iterations());
    state.counters["ours_ms"] = ourSeconds / iterations * 1e3;
    state.counters["libxlsxwriter_ms"] = referenceSeconds / iterations * 1e3;
    state.counters["ratio_to_libxlsxwriter"] = ourSeconds / referenceSeconds;
    state.counters["file_bytes"] = double(QFileInfo(ours).size());
}

void readAgainstOpenpyxl(benchmark::State& state) {
    const int rows = int(state.range(0));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("book.xlsx"));
    static_cast<void>(writeOurs(rows, path));
    double ourSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const ChildFigures reference = openpyxl(path);
        if (!reference.ok) {
            state.SkipWithError("openpyxl failed (is python3-openpyxl installed?)");
            return;
        }
        referenceSeconds += reference.seconds;
        const auto start = std::chrono::steady_clock::now();
        if (readOurs(path) <= 0) {
            state.SkipWithError("the workbook was not read");
            return;
        }
        ourSeconds += secondsSince(start);
    }
    const double iterations = double(state.iterations());
    state.counters["ours_ms"] = ourSeconds / iterations * 1e3;
    state.counters["openpyxl_ms"] = referenceSeconds / iterations * 1e3;
    state.counters["times_faster_than_openpyxl"] = referenceSeconds / ourSeconds;
}

void peakMemory(benchmark::State& state) {
    const int rows = int(state.range(0));
    const double cells = double(rows + 1) * kColumns;
    QTemporaryDir folder;
    const QString ours = QDir(folder.path()).filePath(QStringLiteral("ours.xlsx"));
    const QString reference = QDir(folder.path()).filePath(QStringLiteral("reference.xlsx"));
    for (auto _ : state) {
        const ChildFigures referenceWrite = inChild("write-reference", rows, reference);
        const ChildFigures ourWrite = inChild("write", rows, ours);
        const ChildFigures ourRead = inChild("read", rows, ours);
        const ChildFigures referenceRead = openpyxl(ours);
        if (!referenceWrite.ok || !ourWrite.ok || !ourRead.ok || !referenceRead.ok) {
            state.SkipWithError("a child process failed");
            return;
        }
        state.counters["write_peak_MB"] = ourWrite.peakMb();
        state.counters["libxlsxwriter_peak_MB"] = referenceWrite.peakMb();
        state.counters["write_peak_ratio"] = ourWrite.peakKb / referenceWrite.peakKb;
        state.counters["read_peak_MB"] = ourRead.peakMb();
        state.counters["openpyxl_peak_MB"] = referenceRead.peakMb();
        state.counters["read_bytes_per_cell"] = ourRead.growthBytes() / cells;
        state.counters["openpyxl_bytes_per_cell"] = referenceRead.growthBytes() / cells;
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

double fillSeconds(const QString& templatePath, int rows) {
    auto workbook = Workbook::open(templatePath);
    if (!workbook.ok()) {
        return -1;
    }
    Worksheet& sheet = *workbook->sheet(0);
    const auto start = std::chrono::steady_clock::now();
    for (int row = 3; row < rows + 3; ++row) {
        const QString band = QStringLiteral("A%1:D%1").arg(row);
        if (row < rows + 2 &&
            !sheet.copyBand(band, QStringLiteral("A%1").arg(row + 1), BandMode::Insert).ok()) {
            return -1;
        }
        if (!sheet.replace(QStringLiteral("[CODIGO]"), QString::number(row), band).ok()) {
            return -1;
        }
    }
    return secondsSince(start);
}

void formulaBandsFilled(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("plantilla.xlsx"));
    if (!writeFormulaTemplate(path)) {
        state.SkipWithError("the template was not written");
        return;
    }
    for (auto _ : state) {
        const double small = fillSeconds(path, 1000);
        const double large = fillSeconds(path, 10000);
        if (small <= 0 || large <= 0) {
            state.SkipWithError("the template was not filled");
            return;
        }
        state.counters["rows_1000_ms"] = small * 1e3;
        state.counters["rows_10000_ms"] = large * 1e3;
        state.counters["growth_per_row"] = (large / 10000) / (small / 1000);
    }
}

double residentKb() {
    return double(dovra::bench::residentBytes()) / 1024;
}

// One side's work in a child process: "--peak write|write-reference|read ROWS PATH".
int peakChild(char** argv) {
    const char* work = argv[2];
    const int rows = std::atoi(argv[3]);
    const QString path = QString::fromLocal8Bit(argv[4]);
    const double baseline = residentKb();
    bool ok = false;
    if (std::strcmp(work, "write") == 0) {
        ok = writeOurs(rows, path).ok();
    } else if (std::strcmp(work, "write-reference") == 0) {
        ok = writeReference(rows, path);
    } else if (std::strcmp(work, "read") == 0) {
        ok = readOurs(path) > 0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("baseline_kb %.0f\npeak_kb %ld\n", baseline, usage.ru_maxrss);
    return ok ? 0 : 1;
}

} // namespace

BENCHMARK(writeAgainstLibxlsxwriter)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(readAgainstOpenpyxl)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(formulaBandsFilled)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(peakMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--peak") == 0) {
        return peakChild(argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
