#pragma once

#include <chrono>
#include <ctime>

namespace dovra::bench {

// Processor time (user and system, every thread of the process) and wall time since it was made, in
// milliseconds: what a goal of bench/run compares.
class Stopwatch {
public:
    Stopwatch() : processor_(processorSeconds()), wall_(std::chrono::steady_clock::now()) {}

    double processorMs() const { return (processorSeconds() - processor_) * 1e3; }
    double wallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count();
    }

    static double processorSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }

private:
    double processor_;
    std::chrono::steady_clock::time_point wall_;
};

} // namespace dovra::bench
