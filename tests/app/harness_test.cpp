// The tests' own tools: the program-run tests' reading of the program's lines, on a stand-in program whose
// lines come in a known order, and how a failed assertion shows Qt's values.
#include "program_run.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

using dovra::apptest::FirstRun;

// A shell script in place of the program: no copy of the program or its databases is needed.
class ProgramLines : public FirstRun {
public:
    void SetUp() override {}

    void startScript(const QString& script) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        ASSERT_TRUE(process_.waitForStarted());
    }
};

// The first command shows a question and a notice, read while the test asks whether the program has run
// what it was sent: the question, written after that command, is still waited for there. The notice was
// written before the second command, so a wait after it never takes it for that command's.
TEST_F(ProgramLines, AWaitMeetsOnlyWhatTheProgramWroteAfterTheCommand) {
    ASSERT_NO_FATAL_FAILURE(startScript(QStringLiteral(
        "read first; echo 'shown Pregunta'; echo 'shown Aviso'; read mark; echo 'missing Marca marca'; "
        "read second; echo \"done $second\"")));
    send(QStringLiteral("primera"));
    ASSERT_TRUE(settled()) << seen();
    EXPECT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();

    send(QStringLiteral("segunda"));
    EXPECT_FALSE(waitFor(QStringLiteral("shown Aviso"))) << "a line written before the command: " << seen();
    EXPECT_TRUE(sawLine(QStringLiteral("done segunda"))) << seen();
}

// A failed assertion shows a Qt value as its text, not as its characters' or its own bytes.
TEST(TestPrinters, ShowQtValuesAsText) {
    const std::pair<std::string, std::string> cases[] = {
        {testing::PrintToString(QStringLiteral("Núñez")), "\"Núñez\""},
        {testing::PrintToString(QStringList{QStringLiteral("uno"), QStringLiteral("dos")}),
         "{ \"uno\", \"dos\" }"},
        {testing::PrintToString(QChar(u'ñ')), "'ñ' (U+f1)"},
        {testing::PrintToString(QByteArray("PK\x03\x04 año")), "bytes \"PK\\x03\\x04 año\""},
        {testing::PrintToString(QDate(2024, 2, 29)), "2024-02-29"},
        {testing::PrintToString(QVariant(42)), "int \"42\""},
        {testing::PrintToString(QVariant(QMetaType::fromType<QString>())), "null QString"},
        {testing::PrintToString(QVariant()), "null value"},
    };
    for (const auto& [printed, expected] : cases) {
        EXPECT_EQ(printed, expected);
    }
}

} // namespace
