// Materialising a large record set against the floor: a bare sqlite3_step loop over the same query
// that reads every column. Rows per second are reported as items per second.
#include <db/connection.h>
#include <db/recordset.h>
#include <dovra/build_config.h>

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace dovra::db;

namespace {

constexpr int kRows = 100000;
const QString kQuery = QStringLiteral("SELECT * FROM REGISTRO ORDER BY COD");

struct GeneratedDatabase {
    QTemporaryDir folder;
    Connection connection;

    GeneratedDatabase() {
        ConnectionOptions options;
        options.path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        options.password = QString::fromLatin1(dovra::build::kDefaultDatabasePassword);
        options.createIfMissing = true;
        static_cast<void>(connection.open(options));
        static_cast<void>(connection.executeScript(
            QStringLiteral("CREATE TABLE REGISTRO (COD INTEGER PRIMARY KEY, NOMBRE TEXT "
                           "COLLATE ESPANOL, CIUDAD TEXT COLLATE ESPANOL,"
                           " ALTA TEXT, IMPORTE REAL, BAJA TEXT)")));
        connection.beginTrans();
        for (int i = 0; i < kRows; ++i) {
            static_cast<void>(connection.execute(
                QStringLiteral("INSERT INTO REGISTRO VALUES (?, ?, ?, ?, ?, ?)"),
                {i, QStringLiteral("Cliente número %1").arg(i), QStringLiteral("Población %1").arg(i % 97),
                 QStringLiteral("2026-%1-15").arg(1 + i % 12, 2, 10, QLatin1Char('0')), i * 1.25,
                 i % 10 == 0 ? QVariant(QStringLiteral("2026-12-14")) : QVariant()}));
        }
        static_cast<void>(connection.commitTrans());
    }
};

GeneratedDatabase& database() {
    static GeneratedDatabase generated;
    return generated;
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

void bareStepLoop(benchmark::State& state) {
    sqlite3* db = database().connection.handle();
    const QByteArray sql = kQuery.toUtf8();
    for (auto _ : state) {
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
    state.SetItemsProcessed(state.iterations() * kRows);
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
BENCHMARK_MAIN();
