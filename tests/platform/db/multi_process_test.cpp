#include "db_fixture.h"

#include <support/patience.h>

#include <QElapsedTimer>
#include <QProcess>
#include <set>

using namespace dovra;
using namespace dovra::db;

namespace {

class MultiProcessTest : public test::DbTest {
protected:
    void startWorker(QProcess& worker, const QStringList& arguments) {
        worker.start(QStringLiteral(DOVRA_DB_WORKER),
                     QStringList{arguments.first(), database.path()} + arguments.mid(1));
        ASSERT_TRUE(worker.waitForStarted());
    }

    QString runWorker(const QStringList& arguments) {
        QProcess worker;
        startWorker(worker, arguments);
        EXPECT_TRUE(worker.waitForFinished(test::kPatienceMs));
        EXPECT_EQ(worker.exitCode(), 0) << worker.readAllStandardError().toStdString();
        return QString::fromUtf8(worker.readAllStandardOutput());
    }
};

TEST_F(MultiProcessTest, PendingWritesMeetOtherCommitsAndAllSurvive) {
    connection.beginTrans();
    insertRow(1, QStringLiteral("ventana A"));

    Connection windowB;
    database.open(windowB);
    ASSERT_TRUE(
        windowB.execute(QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE) VALUES (?, ?)"), {2, "ventana B"})
            .ok());
    runWorker({"execute", "INSERT INTO PRUEBA (COD, NOMBRE) VALUES (3, ?)", "otro puesto"});

    EXPECT_EQ(names(connection), (QStringList{"ventana A", "ventana B", "otro puesto"}));
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"ventana A", "ventana B", "otro puesto"}));
}

TEST_F(MultiProcessTest, TwoWorkstationsNeverGetTheSameCounterValue) {
    constexpr int kEach = 1500;
    QProcess first;
    QProcess second;
    startWorker(first, {"counter", "KALINC", QString::number(kEach)});
    startWorker(second, {"counter", "KALINC", QString::number(kEach)});
    ASSERT_TRUE(first.waitForFinished(300000));
    ASSERT_TRUE(second.waitForFinished(300000));

    std::set<qint64> values;
    for (QProcess* worker : {&first, &second}) {
        const QStringList lines =
            QString::fromUtf8(worker->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), kEach);
        for (const QString& line : lines) {
            EXPECT_NE(line.toLongLong(), 0) << worker->readAllStandardError().toStdString();
            EXPECT_TRUE(values.insert(line.toLongLong()).second)
                << "value handed out twice: " << line.toStdString();
        }
    }
    EXPECT_EQ(values.size(), std::size_t(2 * kEach));
    EXPECT_EQ(*values.rbegin(), 2 * kEach);
}

TEST_F(MultiProcessTest, UpdateOfARowAnotherWorkstationDeletedIsReported) {
    insertRow(1, QStringLiteral("uno"));
    insertRow(2, QStringLiteral("dos"));
    Recordset rows;
    ASSERT_TRUE(
        rows.open(connection, QStringLiteral("SELECT * FROM PRUEBA ORDER BY COD"), {}, LockType::Optimistic)
            .ok());
    runWorker({"execute", "DELETE FROM PRUEBA WHERE COD IN (1, 2)"});
    EXPECT_TRUE(rows.setValue(QStringLiteral("NOMBRE"), QStringLiteral("cambiado")).ok());
    EXPECT_EQ(rows.update().number(), errors::kRowDeleted);

    rows.cancelUpdate();
    EXPECT_TRUE(rows.moveNext().ok());
    connection.beginTrans();
    ASSERT_TRUE(rows.deleteCurrent().ok());
    EXPECT_EQ(connection.commitTrans().number(), errors::kRowDeleted);
    EXPECT_TRUE(connection.rollbackTrans().ok());
}

// The program's own busy time: how long a user waits for another's write before he is told of the lock.
constexpr int kProgramsBusyTimeMs = 2000;

// The fewest tries a sound wait makes within the program's busy time. Its tries wait a few milliseconds
// each, hundreds of them in two seconds, and still more than this on a loaded machine, where each would
// have to take 400 ms on average to make fewer; a wait whose tries slept half a second or more makes four
// at most, and so tells the lock only after up to twice the busy time.
constexpr int kFewestTries = 5;

// A lock refusal came after the whole busy time, and no later than the first try past it: the wait's last
// try came within the busy time, one of many short ones. What the wait records tells it, however late a
// loaded machine runs.
::testing::AssertionResult refusedAtTheBusyTime(const Connection& connection, qint64 tookMs) {
    const BusyWait::Refusal refusal = connection.lastBusyRefusal();
    if (refusal.busyTimeoutMs == kProgramsBusyTimeMs && refusal.lastTryMs < refusal.busyTimeoutMs &&
        refusal.refusedAfterMs >= refusal.busyTimeoutMs && tookMs >= refusal.busyTimeoutMs &&
        refusal.tries >= kFewestTries) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "busy time " << refusal.busyTimeoutMs << " ms, last try after " << refusal.lastTryMs
           << " ms, refused after " << refusal.refusedAfterMs << " ms, after " << refusal.tries
           << " tries (the step took " << tookMs << " ms)";
}

TEST_F(MultiProcessTest, WriteBlockedPastTheTimeoutReportsTheLockError) {
    QProcess holder;
    startWorker(holder, {"hold"});
    ASSERT_TRUE(holder.waitForReadyRead(test::kPatienceMs));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("locked"));

    QElapsedTimer took;
    took.start();
    const Status outside =
        connection.execute(QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE) VALUES (?, ?)"), {1, "x"});
    EXPECT_EQ(outside.number(), errors::kLock);
    EXPECT_TRUE(refusedAtTheBusyTime(connection, took.elapsed()));

    connection.beginTrans();
    insertRow(2, QStringLiteral("pendiente"));
    took.start();
    EXPECT_EQ(connection.commitTrans().number(), errors::kLock);
    EXPECT_TRUE(refusedAtTheBusyTime(connection, took.elapsed()));
    EXPECT_EQ(connection.transactionLevel(), 1) << "the writes wait for another try";
    EXPECT_EQ(holder.state(), QProcess::Running) << "the lock error came while the other still held the lock";

    holder.kill();
    holder.waitForFinished();
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"pendiente"}));
}

} // namespace
