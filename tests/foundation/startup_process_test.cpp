// The real program, started as a person would start it.
#include <foundation/program.h>
#include <foundation/single_instance.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

class ProgramProcess : public testing::Test {
protected:
    ProgramProcess() {
        // A copy under a name of its own keeps this test apart from any other running copy of the program.
        name = QStringLiteral("DovraInstancia") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        program = QDir(folder.path()).filePath(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOVRA_PROGRAM), program));
        const dovra::program::ScopedLocation location(folder.path(), name);
        key = dovra::SingleInstance::programKey();
    }
    ~ProgramProcess() override {
        for (QProcess* process : {&first, &restarted}) {
            process->kill();
            process->waitForFinished();
        }
        QLocalServer::removeServer(key);
    }

    void start(QProcess& process) const {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted());
    }
    // Whether a started instance listens; knocking asks it to show itself, which does no harm.
    bool listening() const {
        QLocalSocket knock;
        knock.connectToServer(key);
        return knock.waitForConnected(200);
    }
    int startAnother() const {
        QProcess another;
        another.start(program, {});
        if (!another.waitForFinished(60000)) {
            another.kill();
            another.waitForFinished();
            return -1;
        }
        return another.exitStatus() == QProcess::NormalExit ? another.exitCode() : -2;
    }

    QTemporaryDir folder;
    QString name;
    QString program;
    QString key;
    QProcess first;
    QProcess restarted;
};

TEST_F(ProgramProcess, StartingTwiceLeavesOneProcessAndACrashBlocksNothing) {
    start(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listening(); }, 60000));
    EXPECT_EQ(startAnother(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
    start(restarted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listening(); }, 60000))
        << "the socket left by the crash blocked it";
    EXPECT_EQ(startAnother(), 0);
    EXPECT_EQ(restarted.state(), QProcess::Running);
}

} // namespace
