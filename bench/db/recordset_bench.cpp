// Materialising a large record set against the floor: a bare sqlite3_step loop over the same query
// that reads every column. Rows per second are reported as items per second; openAgainstBareLoop times
// both in turn on each iteration and reports their ratio, the memory the open record set holds and the
// peak resident size while the opens run (the process's peak is reset first, so generating the database
// does not count).
#include <db/connection.h>
#include <db/recordset.h>
#include <dovra/build_config.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <map>
#include <sqlite3.h>

using namespace dovra::db;

namespace {

constexpr int kRows = 100000;
const QString kQuery = QStringLiteral("SELECT * FROM REGISTRO ORDER BY COD");

struct GeneratedDatabase {
    QTemporaryDir folder;
    Connection connection;

    explicit GeneratedDatabase(int rows) {
        ConnectionOptions options;
        options.path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        options.password = dovra::build::kDefaultDatabasePassword;
        options.createIfMissing = true;
        static_cast<void>(connection.open(options));
        static_cast<void>(connection.executeScript(
            QStringLiteral("CREATE TABLE REGISTRO (COD INTEGER PRIMARY KEY, NOMBRE TEXT "
                           "COLLATE ESPANOL, CIUDAD TEXT COLLATE ESPANOL,"
                           " ALTA TEXT, IMPORTE REAL, BAJA TEXT)")));
        connection.beginTrans();
        for (int i = 0; i < rows; ++i) {
            static_cast<void>(connection.execute(
                QStringLiteral("INSERT INTO REGISTRO VALUES (?, ?, ?, ?, ?, ?)"),
                {i, QStringLiteral("Cliente número %1").arg(i), QStringLiteral("Población %1").arg(i % 97),
                 QStringLiteral("2026-%1-15").arg(1 + i % 12, 2, 10, QLatin1Char('0')), i * 1.25,
                 i % 10 == 0 ? QVariant(QStringLiteral("2026-12-14")) : QVariant()}));
        }
        static_cast<void>(connection.commitTrans());
    }
};

GeneratedDatabase& database(int rows = kRows) {
    static std::map<int, std::unique_ptr<GeneratedDatabase>> generated;
    std::unique_ptr<GeneratedDatabase>& slot = generated[rows];
    if (!slot) {
        slot = std::make_unique<GeneratedDatabase>(rows);
    }
    return *slot;
}

void materialiseRecordset(benchmark::State& state) {
    Connection& connection = database().connection;
    for (auto _ : state) {
        Recordset rows;
        static_cast<void>(rows.open(connection, kQuery));
        benchmark::DoNotOptimize(rows.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void stepOnce(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    std::int64_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            if (sqlite3_column_type(statement, i) == SQLITE_TEXT) {
                bytes += sqlite3_column_bytes(statement, i);
                benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
            } else {
                benchmark::DoNotOptimize(sqlite3_column_double(statement, i));
            }
        }
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(bytes);
}

void bareStepLoop(benchmark::State& state) {
    sqlite3* db = database().connection.handle();
    const QByteArray sql = kQuery.toUtf8();
    for (auto _ : state) {
        stepOnce(db, sql);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A size line of /proc/self/status ("VmRSS", "VmHWM") in MB, or -1 where there is none.
double statusMegabytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1e3;
        }
    }
    return -1;
}

// Hands the memory freed so far back to the system and starts the process's peak resident size afresh
// (Linux resets VmHWM to the current size when "5" is written to clear_refs). Gives the resident size.
double resetPeak() {
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
    return statusMegabytes("VmRSS");
}

void openAgainstBareLoop(benchmark::State& state) {
    const int rowCount = int(state.range(0));
    Connection& connection = database(rowCount).connection;
    const QByteArray sql = kQuery.toUtf8();
    double recordsetSeconds = 0;
    double loopSeconds = 0;
    double heldBytes = 0;
    const double residentBefore = resetPeak();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        stepOnce(connection.handle(), sql);
        loopSeconds += secondsSince(start);

        const std::size_t before = mallinfo2().uordblks;
        start = std::chrono::steady_clock::now();
        Recordset rows;
        static_cast<void>(rows.open(connection, kQuery));
        recordsetSeconds += secondsSince(start);
        heldBytes = double(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(rows.recordCount());
    }
    const double peak = statusMegabytes("VmHWM");
    state.counters["ratio_to_loop"] = recordsetSeconds / loopSeconds;
    state.counters["held_MB"] = heldBytes / 1e6;
    state.counters["open_peak_MB"] = peak - residentBefore;
    state.counters["open_peak_abs_MB"] = peak;
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void sortByCollatedText(benchmark::State& state) {
    Connection& connection = database().connection;
    for (auto _ : state) {
        Recordset rows;
        static_cast<void>(rows.open(
            connection, QStringLiteral("SELECT COD, CIUDAD, NOMBRE FROM REGISTRO ORDER BY CIUDAD, NOMBRE")));
        benchmark::DoNotOptimize(rows.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(bareStepLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(materialiseRecordset)->Unit(benchmark::kMillisecond);
BENCHMARK(sortByCollatedText)->Unit(benchmark::kMillisecond);
BENCHMARK(openAgainstBareLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
