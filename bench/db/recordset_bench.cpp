// Materialising a large record set against its floor: a bare sqlite3_step loop over the same query that
// reads every column. bench/run starts this program afresh for each figure it compares:
// - coldOpen: the first open of the process, as a user meets it;
// - coldFloor: the first bare loop of the process (loop_*), then a first write of as many bytes as the
//   open set holds (fresh pages, as the open's own), the two together (floor_*), and what the set holds
//   beside the values' own bytes;
// - warmOpen: opens and bare loops in turn on one connection, the medians of a few of each.
// The databases are generated once into the build folder (bench/data) and reused.
#include <bench/resident.h>
#include <bench/stopwatch.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <dovra/build_config.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace dovra;
using namespace dovra::db;

namespace {

const QString kQuery = QStringLiteral("SELECT * FROM REGISTRO ORDER BY COD");

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "recordset bench: %s\n", qPrintable(why));
    std::exit(1);
}

ConnectionOptions optionsFor(const QString& path) {
    ConnectionOptions options;
    options.path = path;
    options.password = QString::fromLatin1(build::kDefaultDatabasePassword);
    return options;
}

// Six columns: a key, two texts under the Spanish collation, a date as text, a real and a date that one
// row in ten has.
void generate(const QString& path, int rows) {
    const QString building = path + QStringLiteral(".new");
    QFile::remove(building);
    Connection connection;
    ConnectionOptions options = optionsFor(building);
    options.createIfMissing = true;
    if (Status status = connection.open(options); !status.ok()) {
        fail(status.description());
    }
    const Status status = connection.executeScript(
        QStringLiteral("CREATE TABLE REGISTRO (COD INTEGER PRIMARY KEY, NOMBRE TEXT COLLATE ESPANOL, "
                       "CIUDAD TEXT COLLATE ESPANOL, ALTA TEXT, IMPORTE REAL, BAJA TEXT);"
                       "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                       "INSERT INTO REGISTRO SELECT I, 'Cliente número ' || I, 'Población ' || (I % 97), "
                       "printf('2026-%02d-15', 1 + I % 12), I * 1.25, "
                       "CASE WHEN I % 10 = 0 THEN '2026-12-14' END FROM N;")
            .arg(rows - 1));
    if (!status.ok()) {
        fail(status.description());
    }
    connection.close();
    if (!QFile::rename(building, path)) {
        fail(QStringLiteral("cannot keep %1").arg(path));
    }
}

constexpr int kSizes[] = {100000, 1000000};

QString databasePath(int rows) {
    return QDir(QStringLiteral(DOVRA_BENCH_DATA)).filePath(QStringLiteral("recordset_%1.dat").arg(rows));
}

// Generates what is missing; true when something was.
bool generateMissing() {
    bool generated = false;
    for (const int rows : kSizes) {
        if (!QFile::exists(databasePath(rows))) {
            QDir().mkpath(QStringLiteral(DOVRA_BENCH_DATA));
            generate(databasePath(rows), rows);
            generated = true;
        }
    }
    return generated;
}

Connection& connectionTo(int rows) {
    static std::map<int, std::unique_ptr<Connection>> open;
    std::unique_ptr<Connection>& slot = open[rows];
    if (!slot) {
        const QString path = databasePath(rows);
        slot = std::make_unique<Connection>();
        if (Status status = slot->open(optionsFor(path)); !status.ok()) {
            fail(status.description());
        }
    }
    return *slot;
}

// A cold figure means something only as the first work of its process.
bool firstInProcess(benchmark::State& state) {
    static bool ran = false;
    if (std::exchange(ran, true)) {
        state.SkipWithError("a cold figure needs a process of its own: --benchmark_filter=<one benchmark>");
        return false;
    }
    return true;
}

// Every column of every row read as the open reads it; gives the values' own bytes: eight an integer or
// real, a text's or blob's bytes, nothing for Null.
std::int64_t stepOnce(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    std::int64_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
                bytes += sqlite3_column_bytes(statement, i);
                break;
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_column_blob(statement, i));
                bytes += sqlite3_column_bytes(statement, i);
                break;
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, i));
                bytes += 8;
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(statement, i));
                bytes += 8;
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(statement);
    return bytes;
}

// Fresh pages of the system, each byte written once.
void firstWrite(std::size_t bytes) {
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        fail(QStringLiteral("no memory for the first write"));
    }
    std::memset(pages, 0x5a, bytes);
    benchmark::DoNotOptimize(pages);
    benchmark::ClobberMemory();
    munmap(pages, bytes);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void coldOpen(benchmark::State& state) {
    if (!firstInProcess(state)) {
        return;
    }
    Connection& connection = connectionTo(int(state.range(0)));
    for (auto _ : state) {
        const bench::Stopwatch watch;
        Recordset rows;
        static_cast<void>(rows.open(connection, kQuery));
        state.counters["open_cpu_ms"] = watch.processorMs();
        state.counters["open_wall_ms"] = watch.wallMs();
        // Not timed: the last row reads back as generated.
        const bool whole =
            rows.recordCount() == state.range(0) && rows.moveLast().ok() &&
            rows.value(0).toLongLong() == state.range(0) - 1 &&
            rows.value(1).toString() == QStringLiteral("Cliente número %1").arg(state.range(0) - 1);
        if (!whole) {
            state.SkipWithError("the record set does not read back whole");
        }
    }
}

void coldFloor(benchmark::State& state) {
    if (!firstInProcess(state)) {
        return;
    }
    Connection& connection = connectionTo(int(state.range(0)));
    const QByteArray sql = kQuery.toUtf8();
    for (auto _ : state) {
        const bench::Stopwatch loopWatch;
        const std::int64_t values = stepOnce(connection.handle(), sql);
        const double loopMs = loopWatch.processorMs();
        const double loopWallMs = loopWatch.wallMs();

        const std::size_t before = bench::residentBytes();
        std::size_t held = 0;
        {
            Recordset rows;
            static_cast<void>(rows.open(connection, kQuery));
            held = bench::residentBytes() - before;
        }
        const bench::Stopwatch writeWatch;
        firstWrite(held);
        state.counters["loop_cpu_ms"] = loopMs;
        state.counters["loop_wall_ms"] = loopWallMs;
        state.counters["write_cpu_ms"] = writeWatch.processorMs();
        state.counters["floor_cpu_ms"] = loopMs + writeWatch.processorMs();
        state.counters["floor_wall_ms"] = loopWallMs + writeWatch.wallMs();
        state.counters["held_MB"] = double(held) / 1e6;
        state.counters["values_MB"] = double(values) / 1e6;
    }
}

void warmOpen(benchmark::State& state) {
    Connection& connection = connectionTo(int(state.range(0)));
    const QByteArray sql = kQuery.toUtf8();
    constexpr int kRounds = 3;
    for (auto _ : state) {
        std::vector<double> loops;
        std::vector<double> opens;
        for (int round = 0; round <= kRounds; ++round) {
            const bench::Stopwatch loopWatch;
            stepOnce(connection.handle(), sql);
            const double loopMs = loopWatch.processorMs();
            const bench::Stopwatch openWatch;
            {
                Recordset rows;
                static_cast<void>(rows.open(connection, kQuery));
                benchmark::DoNotOptimize(rows.recordCount());
            }
            // The first round brings the pages and the memory in.
            if (round > 0) {
                loops.push_back(loopMs);
                opens.push_back(openWatch.processorMs());
            }
        }
        state.counters["loop_cpu_ms"] = median(loops);
        state.counters["open_cpu_ms"] = median(opens);
    }
}

void sortByCollatedText(benchmark::State& state) {
    Connection& connection = connectionTo(100000);
    for (auto _ : state) {
        Recordset rows;
        static_cast<void>(rows.open(
            connection, QStringLiteral("SELECT COD, CIUDAD, NOMBRE FROM REGISTRO ORDER BY CIUDAD, NOMBRE")));
        benchmark::DoNotOptimize(rows.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}

} // namespace

BENCHMARK(coldOpen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(coldFloor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(warmOpen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(sortByCollatedText)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A process that generated the databases starts again, so no figure carries what generating left.
    if (generateMissing()) {
        execv("/proc/self/exe", argv);
        fail(QStringLiteral("cannot start again"));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
