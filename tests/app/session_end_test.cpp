// What is left on the screen when a session ends: nothing of the user who leaves reaches the next one.
#include "program_run.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using dovra::apptest::FirstRun;

// The program's windows on the screen, by name, after the lines it wrote.
QStringList shownWindows(const QStringList& lines) {
    QStringList shown;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("shown "))) {
            shown << line.mid(6);
        } else if (line.startsWith(QStringLiteral("hidden "))) {
            shown.removeOne(line.mid(7));
        }
    }
    return shown;
}

// María's first login announces the message that waits for her in the sample database.
TEST_F(FirstRun, AMessageAlertGoesWithTheSessionOfItsUser) {
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("mgarcia"), QStringLiteral("calidad")));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Avisos"))) << seen();

    const qsizetype loggedOff = seen_.size();
    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    const QStringList logOff = seen_.mid(loggedOff);
    EXPECT_TRUE(logOff.contains(QStringLiteral("hidden Avisos"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    // Its envelope would open María's message to whoever logs in next.
    send(QStringLiteral("click Avisos imgDetalle"));
    EXPECT_TRUE(waitFor(QStringLiteral("missing Avisos imgDetalle"))) << seen();

    logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(shownWindows(seen_).contains(QStringLiteral("Avisos"))) << seen();
}

} // namespace
