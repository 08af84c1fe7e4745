#pragma once

#include <foundation/program.h>

#include <gtest/gtest.h>
#include <optional>

namespace dovra::test {

// Puts the program's shared variables back to their start values after every test, whatever the test
// left in them: the settings and dialog answers (Parametros), the program's folder and name, the sound
// switches and the sound player. Every test program that links the fixtures runs with one.
class GlobalsReset final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

private:
    // The program's location as the test found it, put back when this goes.
    std::optional<program::ScopedLocation> location_;
};

} // namespace dovra::test
