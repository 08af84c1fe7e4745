// The save rate of four workstations writing to one file at the same time, in each journal: the write-ahead
// log of a file only this computer's workstations reach, and the rollback journal every workstation keeps
// to once the file has been reached over the network. Each workstation is a process of its own (forked once
// the database exists) with its own connection; a save is one committed transaction that adds a row, tried
// again after a lock as a user would. The time runs from the moment all four have opened the file until
// the last has saved; items per second are saves per second, all four together. Run:
//   build/bench/dovra_bench_journal_saves
#include <db/connection.h>
#include <db/exclusive_hold.h>
#include <dovra/build_config.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

using namespace dovra::db;

namespace {

constexpr int kWorkstations = 4;
constexpr int kSavesEach = 150;
constexpr int kTries = 20;

ConnectionOptions optionsFor(const QString& path, JournalMode mode) {
    ConnectionOptions options;
    options.path = path;
    options.password = QString::fromLatin1(dovra::build::kDefaultDatabasePassword);
    options.journalMode = mode;
    return options;
}

// One save as a window makes it: a transaction of its own with the record's row, committed at once.
bool save(Connection& connection, int workstation, int number, int& retries) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
        TransactionGuard transaction(connection);
        Status status = connection.execute(
            QStringLiteral("INSERT INTO REGISTRO (PUESTO, NUMERO, TEXTO) VALUES (?, ?, ?)"),
            {workstation, number, QStringLiteral("Registro %1 del puesto %2").arg(number).arg(workstation)});
        if (status.ok()) {
            status = transaction.commit();
        }
        if (status.ok()) {
            return true;
        }
        ++retries;
    }
    return false;
}

void writeByte(int descriptor, char byte) {
    while (::write(descriptor, &byte, 1) != 1) {
    }
}

char readByte(int descriptor) {
    char byte = 0;
    while (::read(descriptor, &byte, 1) != 1) {
    }
    return byte;
}

// A workstation: opens, says it is ready, waits for the start, saves, says how it went, and ends.
[[noreturn]] void workstation(const ConnectionOptions& options, int number, int start, int report) {
    Connection connection;
    const bool opened = connection.open(options).ok();
    writeByte(report, opened ? 'r' : 'x');
    readByte(start);
    int retries = 0;
    bool saved = opened;
    for (int i = 0; saved && i < kSavesEach; ++i) {
        saved = save(connection, number, i, retries);
    }
    writeByte(report, saved ? char(std::min(retries, 100)) : char(-1));
    connection.close();
    ::_exit(saved ? 0 : 1);
}

void saves(benchmark::State& state) {
    const JournalMode mode = state.range(0) == 0 ? JournalMode::Detect : JournalMode::Network;
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
    {
        ConnectionOptions options = optionsFor(path, mode);
        options.createIfMissing = true;
        Connection connection;
        if (!connection.open(options).ok() ||
            !connection
                 .executeScript(
                     QStringLiteral("CREATE TABLE REGISTRO (COD INTEGER PRIMARY KEY, PUESTO INTEGER, "
                                    "NUMERO INTEGER, TEXTO TEXT)"))
                 .ok()) {
            state.SkipWithError("cannot make the database");
            return;
        }
        const Result<QString> journal = journalModeName(connection);
        if (!journal.ok()) {
            state.SkipWithError("cannot read the journal mode");
            return;
        }
        state.SetLabel(journal.value().toStdString());
    }
    const ConnectionOptions options = optionsFor(path, mode);
    int totalRetries = 0;
    for (auto _ : state) {
        int start[2];
        int report[2];
        if (::pipe(start) != 0 || ::pipe(report) != 0) {
            state.SkipWithError("no pipes");
            return;
        }
        for (int i = 0; i < kWorkstations; ++i) {
            if (::fork() == 0) {
                ::close(start[1]);
                ::close(report[0]);
                workstation(options, i, start[0], report[1]);
            }
        }
        ::close(start[0]);
        ::close(report[1]);
        bool failed = false;
        for (int i = 0; i < kWorkstations; ++i) {
            failed = readByte(report[0]) != 'r' || failed;
        }
        const auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < kWorkstations; ++i) {
            writeByte(start[1], 'g');
        }
        for (int i = 0; i < kWorkstations; ++i) {
            const char outcome = readByte(report[0]);
            failed = outcome < 0 || failed;
            totalRetries += outcome < 0 ? 0 : outcome;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        for (int i = 0; i < kWorkstations; ++i) {
            ::wait(nullptr);
        }
        ::close(start[1]);
        ::close(report[0]);
        if (failed) {
            state.SkipWithError("a workstation could not save");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kWorkstations * kSavesEach);
    state.counters["retries"] = benchmark::Counter(totalRetries, benchmark::Counter::kAvgIterations);
}

BENCHMARK(saves)
    ->ArgName("rollback")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
