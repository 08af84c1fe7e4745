#include <db/busy_wait.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace dovra::db;

namespace {

// A step tried again (a journal the file system cannot open for a moment) waits for a lock inside each try:
// that wait, however short, does not start the retried step's time-out afresh, or a step that fails each
// time after a lock would be tried again for as long as other connections keep writing.
TEST(BusyWait, LockWaitInsideARetriedStepKeepsItsTimeOut) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("espera.db")));
    sqlite3* holder = nullptr;
    sqlite3* waiter = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    ASSERT_EQ(sqlite3_open_v2(path.constData(), &holder, flags, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_open_v2(path.constData(), &waiter, flags, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);

    constexpr int kTimeoutMs = 500;
    BusyWait wait;
    wait.install(waiter, kTimeoutMs);
    ASSERT_TRUE(wait.tryAgain(0));
    QThread::msleep(kTimeoutMs + 100);

    // Another connection writes, and lets the lock go a moment later: the waiting one gets it.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([holder] {
        QThread::msleep(20);
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    const int locked = sqlite3_exec(waiter, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    release.join();
    if (locked == SQLITE_OK) {
        sqlite3_exec(waiter, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    EXPECT_FALSE(wait.tryAgain(1));
    sqlite3_close(waiter);
    sqlite3_close(holder);
}

} // namespace
