// The program starts while another workstation's write holds its database, on this computer's disk and over a
// share: the login tells it as the lock, never as a connection that failed, brings no connection assistant,
// waits (a second start brings it forward, a remembered login shown as it is), and goes on once the write has
// ended, or waits on when the file then fails another way. An ordinary write, which lets readers in, holds
// nothing of the start up.
#include "program_run.h"

#include <db/exclusive_hold.h>
#include <db/journal_decision.h>
#include <foundation/database_texts.h>
#include <support/fuse_share.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dovra/build_config.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::shownWindows;
namespace db = dovra::db;
namespace test = dovra::test;

const QString kLockConflict = dovra::DatabaseTexts::lockConflict();

enum class Road { Start, StartOverAShare };

void PrintTo(Road road, std::ostream* out) {
    *out << int(road);
}

class HeldFileRun : public FirstRun {
protected:
    // What a read of a control answers.
    QString read(const QString& window, const QString& control) {
        return askAbout(QStringLiteral("read"), window, control).value_or(QStringLiteral("(no answer)"));
    }

    // Every message until the login shows is the lock, without its details: at least the login's own under a
    // write that keeps readers out, none under an ordinary one.
    void answerTheLockUntilTheLogin(test::WriteKind kind) {
        int locks = 0;
        for (;;) {
            ASSERT_TRUE(dovra::apptest::readUntil(process_, seen_, [](const QString& line) {
                return line == QStringLiteral("shown Error") || line == QStringLiteral("shown Login");
            })) << seen();
            if (seen_.last() == QStringLiteral("shown Login")) {
                break;
            }
            EXPECT_EQ(read(QStringLiteral("Error"), QStringLiteral("LabMensaje")), kLockConflict);
            EXPECT_EQ(read(QStringLiteral("Error"), QStringLiteral("BotDetalle")), QStringLiteral("hidden"));
            send(QStringLiteral("click Error BotAceptar"));
            ++locks;
        }
        if (kind == test::WriteKind::Exclusive) {
            EXPECT_GE(locks, 1) << seen();
        } else {
            EXPECT_EQ(locks, 0) << seen();
        }
    }

    // What the hook answers of the state of a control (enabled or not, ticked or not).
    QString state(const QString& window, const QString& control) {
        return askAbout(QStringLiteral("state"), window, control).value_or(QStringLiteral("(no answer)"));
    }

    // The program started while the other workstation (holder, open on the file) holds a write of that kind:
    // under one that keeps readers out its login waits.
    void startUnderTheWrite(test::WriteKind kind = test::WriteKind::Exclusive) {
        ASSERT_TRUE(holder.isOpen());
        ASSERT_TRUE(test::holdWrite(holder, kind).ok());
        start();
        ASSERT_NO_FATAL_FAILURE(answerTheLockUntilTheLogin(kind));
        ASSERT_TRUE(settled());
    }

    db::Connection holder;
    std::unique_ptr<test::FuseShare> share;
};

class HeldFile : public HeldFileRun, public testing::WithParamInterface<std::tuple<Road, test::WriteKind>> {
protected:
    // The sample database, configured on this computer's disk or over the share as the road takes it; empty
    // when no share can be mounted.
    QString configureTheDatabase() {
        return besideAnotherWorkstation(QStringLiteral("datos/Calidad.dat"),
                                        std::get<Road>(GetParam()) == Road::StartOverAShare, holder, share);
    }

    static test::WriteKind kind() { return std::get<test::WriteKind>(GetParam()); }
};

TEST_P(HeldFile, IsToldAsTheLockAndTheLoginGoesOnOnceTheWriteEnds) {
    const QString database = configureTheDatabase();
    if (database.isEmpty()) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    ASSERT_NO_FATAL_FAILURE(startUnderTheWrite(kind()));
    EXPECT_EQ(startAgain(), 0) << "a second start brings the waiting login forward";
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shownWindows(seen_).contains(QStringLiteral("Login"))) << "the login waits: " << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("shown AsistenteConexion"))) << seen();

    test::releaseWrite(holder);
    if (kind() == test::WriteKind::Exclusive) {
        send(QStringLiteral("click Login botAceptar"));
    }
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("shown AsistenteConexion"))) << seen();
}

// A login remembered on this computer: the login that waits shows it as the settings file holds it (the
// code, something in the password box, the remember box ticked), only disabled, and a click on its
// password-change picture changes nothing of it. Once the write has ended, the try enters by itself.
TEST_P(HeldFile, TheWaitingLoginShowsTheRememberedLoginWhichEntersOnceTheWriteEnds) {
    const QString database = configureTheDatabase();
    if (database.isEmpty()) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    send(QStringLiteral("check Login chkRecordar 1"));
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    send(QStringLiteral("trigger Principal SAL_APL"));
    ASSERT_TRUE(process_.waitForFinished(dovra::apptest::kPatienceMs)) << seen();
    const QString token = setting("PAS");
    ASSERT_FALSE(token.isEmpty()) << "the login was remembered";
    seen_.clear();

    if (kind() == test::WriteKind::Ordinary) {
        // Nothing keeps the remembered login from entering by itself.
        ASSERT_NO_FATAL_FAILURE(startUnderTheWrite(kind()));
        ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
        EXPECT_EQ(setting("PAS"), token);
        test::releaseWrite(holder);
        return;
    }
    ASSERT_NO_FATAL_FAILURE(startUnderTheWrite());
    const qsizetype messages = seen_.count(QStringLiteral("shown Error"));
    EXPECT_EQ(read(QStringLiteral("Login"), QStringLiteral("TxtUsuario")), QStringLiteral("admin"));
    EXPECT_FALSE(read(QStringLiteral("Login"), QStringLiteral("TxtContra")).isEmpty());
    for (const char* box : {"TxtUsuario", "TxtContra"}) {
        EXPECT_EQ(state(QStringLiteral("Login"), QString::fromLatin1(box)), QStringLiteral("disabled"))
            << box;
    }
    EXPECT_EQ(state(QStringLiteral("Login"), QStringLiteral("chkRecordar")),
              QStringLiteral("disabled ticked"));

    send(QStringLiteral("press Login imgCambiarContra"));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(sawLine(QStringLiteral("shown CambiarContra"))) << seen();
    EXPECT_EQ(state(QStringLiteral("Login"), QStringLiteral("chkRecordar")),
              QStringLiteral("disabled ticked"));
    EXPECT_EQ(setting("PAS"), token);

    test::releaseWrite(holder);
    send(QStringLiteral("click Login botAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << "the remembered login entered: " << seen();
    EXPECT_EQ(seen_.count(QStringLiteral("shown Error")), messages) << seen();
    EXPECT_EQ(setting("PAS"), token);
}

INSTANTIATE_TEST_SUITE_P(Roads, HeldFile,
                         testing::Combine(testing::Values(Road::Start, Road::StartOverAShare),
                                          testing::ValuesIn(test::kWriteKinds)),
                         [](const testing::TestParamInfo<std::tuple<Road, test::WriteKind>>& info) {
                             return std::string(std::get<Road>(info.param) == Road::Start
                                                    ? "Start"
                                                    : "StartOverAShare") +
                                    test::nameOf(std::get<test::WriteKind>(info.param));
                         });

// The write ends, and the try that follows finds the file failing another way: the connection's error and the
// assistant, as at a start. The assistant left, the login still waits on the file, and once the file is back
// its "Aceptar" opens it and the login goes on. Only under a write that keeps readers out: under an ordinary
// one the start opens the file and no login waits on it (HeldFile above).
struct Spoiling {
    const char* name;
    void (*spoil)(const QString& database);
};

void PrintTo(const Spoiling& spoiling, std::ostream* out) {
    *out << spoiling.name;
}

class SpoiledAfterTheWrite : public HeldFileRun, public testing::WithParamInterface<Spoiling> {};

TEST_P(SpoiledAfterTheWrite, TheLoginWaitsOnTheFileAndOpensItOnceItIsBack) {
    const QString database =
        besideAnotherWorkstation(QStringLiteral("datos/Calidad.dat"), false, holder, share);
    ASSERT_NO_FATAL_FAILURE(startUnderTheWrite());
    test::releaseWrite(holder);
    holder.close();
    ASSERT_TRUE(QFile::remove(database));
    GetParam().spoil(database);

    send(QStringLiteral("click Login botAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
    send(QStringLiteral("click Error BotAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown AsistenteConexion"))) << seen();
    send(QStringLiteral("click AsistenteConexion BotCancelar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
    send(QStringLiteral("click Pregunta BotSi"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden AsistenteConexion"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    EXPECT_EQ(state(QStringLiteral("Login"), QStringLiteral("TxtUsuario")), QStringLiteral("disabled"));

    QFileInfo spoiled(database);
    ASSERT_TRUE(spoiled.isDir() ? QDir().rmdir(database) : !spoiled.exists() || QFile::remove(database));
    ASSERT_TRUE(QFile::copy(file(QString::fromLatin1(dovra::build::kSampleTemplateName)), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    const qsizetype from = seen_.size();
    send(QStringLiteral("click Login botAceptar"));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("shown Error"))) << seen();
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("shown AsistenteConexion"))) << seen();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SpoiledAfterTheWrite,
    testing::Values(Spoiling{"gone", [](const QString&) {}},
                    Spoiling{"damaged",
                             [](const QString& database) {
                                 QFile damaged(database);
                                 ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
                                 damaged.write(QByteArray(6000, '\x5a'));
                             }},
                    Spoiling{"folder", [](const QString& database) { ASSERT_TRUE(QDir().mkdir(database)); }}),
    [](const testing::TestParamInfo<Spoiling>& info) { return info.param.name; });

} // namespace
