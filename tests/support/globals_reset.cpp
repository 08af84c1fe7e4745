#include <support/globals_reset.h>

#include <foundation/funcionalidades.h>
#include <foundation/parametros.h>
#include <foundation/sonidos.h>

namespace dovra::test {

void GlobalsReset::OnTestStart(const testing::TestInfo&) {
    location_.emplace(program::folder(), program::name());
}

void GlobalsReset::OnTestEnd(const testing::TestInfo&) {
    location_.reset();
    Parametros::reset();
    Sonidos::reset();
    Sonidos::setPlayer(nullptr);
    moduloActual() = 0;
}

namespace {

// Nothing refers to this file: the build links it whole into each test program (tests/support).
[[maybe_unused]] const bool kRegistered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new GlobalsReset);
    return true;
}();

} // namespace

} // namespace dovra::test
