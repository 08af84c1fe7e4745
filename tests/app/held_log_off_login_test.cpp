// The login a log-off brings back while another workstation's long write holds the database, the user's login
// remembered until then: the log-off ends the remembered login, and nothing can be typed into the login that
// waits for the write, which could not check it; its accept button opens the file once the write has ended,
// and the login typed then enters. An ordinary write, which lets readers in, keeps the login from nothing: it
// takes what is typed at once, and the user enters, nothing told.
#include "program_run.h"

#include <foundation/database_texts.h>

#include <gtest/gtest.h>

namespace {

using dovra::apptest::FirstRun;
namespace db = dovra::db;
namespace test = dovra::test;

class LoginAfterALogOffUnderAWrite : public FirstRun, public testing::WithParamInterface<test::WriteKind> {
protected:
    QString boxState(const char* box) {
        return askAbout(QStringLiteral("state"), QStringLiteral("Login"), QString::fromLatin1(box))
            .value_or(QStringLiteral("not shown"));
    }
};

TEST_P(LoginAfterALogOffUnderAWrite, TakesNothingTypedUntilTheFileOpens) {
    db::Connection holder;
    std::unique_ptr<test::FuseShare> share;
    besideAnotherWorkstation(QStringLiteral("Calidad.dat"), false, holder, share);
    ASSERT_TRUE(holder.isOpen());
    // A first run remembers the login; its exit writes it.
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    send(QStringLiteral("check Login chkRecordar 1"));
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL"))) << seen();
    send(QStringLiteral("trigger Principal SAL_APL"));
    ASSERT_TRUE(process_.waitForFinished(test::kPatienceMs)) << seen();
    ASSERT_EQ(setting("COD"), QStringLiteral("admin"));

    // The next run enters with the remembered login; the write begins, and the user logs off.
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    send(QStringLiteral("click Login botAceptar"));
    ASSERT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL"))) << seen();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(test::holdWrite(holder, GetParam()).ok());
    send(QStringLiteral("trigger Principal SAL_CER"));
    if (GetParam() == test::WriteKind::Ordinary) {
        ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
        ASSERT_TRUE(settled());
        for (const char* box : {"TxtUsuario", "TxtContra"}) {
            EXPECT_EQ(boxState(box), QStringLiteral("enabled")) << box << " under the ordinary write";
        }
        EXPECT_EQ(setting("COD"), QString()) << "the log-off ended the remembered login";
        logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL"))) << seen();
        EXPECT_EQ(seen_.count(QStringLiteral("shown Error")), 0) << seen();
        test::releaseWrite(holder);
        return;
    }
    ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
    EXPECT_EQ(askAbout(QStringLiteral("read"), QStringLiteral("Error"), QStringLiteral("LabMensaje")),
              dovra::DatabaseTexts::lockConflict());
    send(QStringLiteral("click Error BotAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << "the login waits for the write; " << seen();
    ASSERT_TRUE(settled());
    for (const char* box : {"TxtUsuario", "TxtContra"}) {
        EXPECT_EQ(boxState(box), QStringLiteral("disabled")) << box << " while the login waits";
    }
    EXPECT_EQ(setting("COD"), QString()) << "the log-off ended the remembered login";

    test::releaseWrite(holder);
    send(QStringLiteral("click Login botAceptar"));
    ASSERT_TRUE(settled());
    for (const char* box : {"TxtUsuario", "TxtContra"}) {
        EXPECT_EQ(boxState(box), QStringLiteral("enabled")) << box << " once the file has opened";
    }
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL"))) << seen();
    EXPECT_EQ(seen_.count(QStringLiteral("shown Error")), 1) << seen();
}

INSTANTIATE_TEST_SUITE_P(Writes, LoginAfterALogOffUnderAWrite, testing::ValuesIn(test::kWriteKinds),
                         [](const testing::TestParamInfo<test::WriteKind>& info) {
                             return std::string(test::nameOf(info.param));
                         });

} // namespace
