#pragma once

#include <functional>

namespace dovra::bench {

// What the shared main runs once the application exists and before anything is timed (generating the
// rows, say); a benchmark declares one at namespace scope.
class BeforeTiming {
public:
    explicit BeforeTiming(std::function<void()> prepare);
};

} // namespace dovra::bench
