#include <foundation/parametros.h>
#include <foundation/program.h>
#include <foundation/sonidos.h>
#include <support/globals_reset.h>

#include <optional>

using namespace dovra;

namespace {

// What one test leaves in the shared variables, a program location it never gave back included, is
// gone when the next test starts.
TEST(GlobalsReset, PutsTheSharedVariablesBackAfterATest) {
    const QString folder = program::folder();
    const QString name = program::name();
    const testing::TestInfo& current = *testing::UnitTest::GetInstance()->current_test_info();
    test::GlobalsReset reset;

    reset.OnTestStart(current);
    std::optional<program::ScopedLocation> leftBehind;
    leftBehind.emplace(QStringLiteral("/otra/carpeta"), QStringLiteral("Otro"));
    Parametros::strRutaBD = QStringLiteral("/otra/carpeta/Otro.dat");
    Parametros::intEspera = 99;
    Sonidos::booSonidoClic = true;
    reset.OnTestEnd(current);

    EXPECT_EQ(program::folder(), folder);
    EXPECT_EQ(program::name(), name);
    EXPECT_TRUE(Parametros::strRutaBD.isEmpty());
    EXPECT_EQ(Parametros::intEspera, 0);
    EXPECT_FALSE(Sonidos::booSonidoClic);
}

} // namespace
