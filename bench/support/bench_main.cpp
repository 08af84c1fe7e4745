/*
 * Runs a benchmark program: functions queued by BeforeTiming objects during static initialisation
 * are called in main once the QApplication exists, and the registered benchmarks run after them.
 */
#include <bench/before_timing.h>

#include <QApplication>
#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

namespace dovra::bench {
namespace {

std::vector<std::function<void()>>& preparations() {
    // Local to the function, so the list exists whichever source file's BeforeTiming is
    // constructed first.
    static std::vector<std::function<void()>> all;
    return all;
}

} // namespace

BeforeTiming::BeforeTiming(std::function<void()> prepare) {
    preparations().push_back(std::move(prepare));
}

} // namespace dovra::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const std::function<void()>& prepare : dovra::bench::preparations()) {
        prepare();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
