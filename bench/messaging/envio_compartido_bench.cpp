// Mail sent over a network share while the workstations on the computer that holds the file send too: five
// workstations, each a process of its own (the messaging tests' worker), three over FUSE mounts of the
// database's folder of their own (bindfs, locks forwarded, no page cache) and two on the file itself, send a
// few times a second for twelve seconds at the program's own busy time. The figures: the part of the sends
// over the share refused as a lock, the fewest sends any workstation over the share got through while the
// others wrote, and the sends of all five that went. They hang on the processor each workstation gets: taken
// on a busy machine, they say little. Run:
//   build/bench/dovra_bench_envio_compartido
#include <support/fuse_share.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <limits>
#include <memory>
#include <vector>

using namespace dovra::test;

namespace {

constexpr int kOverNetwork = 3;
constexpr int kLocal = 2;

void sendsOverAShare(benchmark::State& state) {
    if (!FuseShare::available()) {
        state.SkipWithError("this machine offers no FUSE");
        return;
    }
    int triedOverTheShare = 0;
    int refusedOverTheShare = 0;
    int fewestSentOverTheShare = std::numeric_limits<int>::max();
    int sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TemporaryDatabase database(QStringLiteral("Prueba.dat"));
        std::vector<std::unique_ptr<FuseShare>> shares;
        std::vector<std::unique_ptr<Workstation>> workstations;
        const auto add = [&](const QString& path) {
            workstations.push_back(std::make_unique<Workstation>(
                QStringLiteral(MESSAGING_WORKER),
                QStringList{path, QStringLiteral("enviar"), QStringLiteral("mgarcia"), QStringLiteral("12"),
                            QStringLiteral("20"), QStringLiteral("0")}));
            return workstations.back()->readLine() == "listo";
        };
        // The first over the network marks the file before the local ones open it.
        bool ready = true;
        for (int i = 0; i < kOverNetwork && ready; ++i) {
            shares.push_back(std::make_unique<FuseShare>(database.folder()));
            ready =
                shares.back()->mounted() && add(shares.back()->path(QFileInfo(database.path()).fileName()));
        }
        for (int i = 0; i < kLocal && ready; ++i) {
            ready = add(database.path());
        }
        if (!ready) {
            state.SkipWithError("a workstation could not start");
            return;
        }
        state.ResumeTiming();
        for (const auto& workstation : workstations) {
            workstation->release();
        }
        for (std::size_t i = 0; i < workstations.size(); ++i) {
            // "<sent> <failed>", then each failure on a line of its own.
            const std::optional<QStringList> lines = workstations[i]->finish();
            const QStringList counts = lines ? lines->value(0).split(QLatin1Char(' ')) : QStringList();
            if (counts.size() != 2) {
                state.SkipWithError("a workstation failed");
                return;
            }
            sent += counts.at(0).toInt();
            if (i < kOverNetwork) {
                fewestSentOverTheShare = std::min(fewestSentOverTheShare, counts.at(0).toInt());
                triedOverTheShare += counts.at(0).toInt() + counts.at(1).toInt();
                refusedOverTheShare += counts.at(1).toInt();
            }
        }
    }
    state.counters["refused_over_share_percent"] =
        triedOverTheShare > 0 ? 100.0 * refusedOverTheShare / triedOverTheShare : 0.0;
    state.counters["fewest_sent_over_share"] = fewestSentOverTheShare;
    state.counters["sent"] = sent;
}
BENCHMARK(sendsOverAShare)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
