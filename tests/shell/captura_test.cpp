#include "principal_fixture.h"
#include <shell/principal.h>

#include <QDir>
#include <QPixmap>

using namespace dovra;
using test::PrincipalTest;

namespace {

// Not a check: the main window after a login to the sample database, drawn to a picture for a person to
// look at, at the design size and twice as big.
TEST_F(PrincipalTest, DrawsTheMainWindowAfterALogin) {
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString folder = QStringLiteral(DOVRA_RUNTIME_DIR "/../capturas");
    QDir().mkpath(folder);
    EXPECT_TRUE(principal.grab().save(folder + QStringLiteral("/principal.png")));
}

} // namespace
