// A window with a change asks its question before it closes; while the question is up, every close of the
// window is refused, whichever road started the question and whichever road the second close takes: the
// window stays on the screen under its question, and after "Cancelar" it is there with its change.
#include "changed_windows.h"
#include "program_run.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using dovra::apptest::Asking;
using dovra::apptest::FirstRun;
using dovra::apptest::kPatienceMs;
using dovra::apptest::shownWindows;

// A road that closes the window or asks its question: a hook command, "%1" standing for the window.
struct Road {
    const char* name;
    const char* command;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

// What asks the question: the window's own "Salir sin grabar", its close box, a close from outside (a
// timer, the end of something else), or the log-off, which asks every window before anything closes.
const Road kAskedBy[] = {
    {"itsButton", "click %1 BotCancelar"},
    {"itsCloseBox", "closebox %1"},
    {"fromOutside", "close %1"},
    {"logOff", "trigger Principal SAL_CER"},
};

// The second close, while the question is up: the close box, or a close from the program.
const Road kClosedBy[] = {
    {"closeBox", "closebox %1"},
    {"fromTheProgram", "close %1"},
};

class ClosedUnderItsQuestion : public FirstRun,
                               public testing::WithParamInterface<std::tuple<Asking, Road, Road>> {};

TEST_P(ClosedUnderItsQuestion, IsRefusedAndTheWindowKeepsItsChange) {
    const auto& [asking, askedBy, closedBy] = GetParam();
    const QString window = QString::fromLatin1(asking.window);
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
    ASSERT_NO_FATAL_FAILURE(openChanged(*this, asking));

    const qsizetype from = seen_.size();
    send(QString::fromLatin1(askedBy.command).arg(window));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
    send(QString::fromLatin1(closedBy.command).arg(window));
    ASSERT_TRUE(settled()) << seen();
    for (const QString& left : {window, QStringLiteral("Pregunta")}) {
        EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("hidden ") + left))
            << "taken off the screen under the question: " << seen();
    }

    send(QStringLiteral("click Pregunta BotCancelar"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden Pregunta"))) << seen();
    ASSERT_TRUE(settled()) << seen();
    EXPECT_TRUE(shownWindows(seen_).contains(window)) << seen();

    // The change is still there to ask about, and the answer closes the window as it should.
    send(QStringLiteral("close ") + window);
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << "the change was lost: " << seen();
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden ") + window)) << seen();

    send(QStringLiteral("trigger Principal SAL_APL"));
    ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen();
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << seen();
    EXPECT_EQ(process_.exitCode(), 0) << seen();
}

INSTANTIATE_TEST_SUITE_P(Windows, ClosedUnderItsQuestion,
                         testing::Combine(testing::ValuesIn(dovra::apptest::kChangedWindows),
                                          testing::ValuesIn(kAskedBy), testing::ValuesIn(kClosedBy)),
                         [](const testing::TestParamInfo<std::tuple<Asking, Road, Road>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_askedBy_" +
                                    std::get<1>(info.param).name + "_closedBy_" +
                                    std::get<2>(info.param).name;
                         });

} // namespace
