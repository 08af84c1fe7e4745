// The judgement of a step over a network share that could not open the rollback journal for its whole busy
// time: others writing to the file meanwhile make it the lock refusal, whatever the journal's place shows at
// the moment it is judged; a journal nobody touches is named.
#include <db/journal_watch.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace dovra;
using namespace dovra::db;

namespace {

class JournalWatchTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        write("SQLite format 3");
    }

    // A write of another workstation to the database file.
    void write(const QByteArray& bytes) const {
        QFile database(file);
        ASSERT_TRUE(database.open(QIODevice::Append));
        ASSERT_EQ(database.write(bytes), bytes.size());
    }

    const Status failure{
        errors::kUnspecified,
        QStringLiteral("No se puede abrir el fichero de base de datos (unable to open database "
                       "file).")};
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Dovra.dat"));
    const QByteArray journal = QFile::encodeName(file + QStringLiteral("-journal"));
};

// Another workstation writes again and again while the step is judged: its journal is made and deleted
// within microseconds, so that it can be there at one look and gone at the next. Every judgement is the lock.
TEST_F(JournalWatchTest, AJournalMadeAndDeletedWhileTheStepIsJudgedIsStillTheLock) {
    std::atomic<bool> writing{true};
    std::thread other([this, &writing] {
        while (writing) {
            const int made = ::open(journal.constData(), O_CREAT | O_WRONLY, 0600);
            if (made >= 0) {
                ::close(made);
            }
            ::unlink(journal.constData());
        }
    });
    int toldAsTheEngine = 0;
    for (int step = 0; step < 5000; ++step) {
        JournalWatch watch(file);
        watch.look();
        write("x");
        watch.look();
        if (!isLock(watch.verdict(failure))) {
            ++toldAsTheEngine;
        }
    }
    writing = false;
    other.join();
    EXPECT_EQ(toldAsTheEngine, 0) << "of 5000 steps held up by others";
}

// A journal that a workstation left as it crashed stays where it is, unchanged, beside a file nobody writes:
// the step is held up by that journal, which the failure names, and no lock is told. One that changes, or
// goes, while the step waits is a writer's, and the step is the lock refusal.
TEST_F(JournalWatchTest, AJournalLeftByACrashIsToldByItsName) {
    QFile left(QFile::decodeName(journal));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    ASSERT_EQ(left.write("journal of a crashed workstation"), 32);
    left.close();
    JournalWatch watch(file);
    watch.look();
    watch.look();
    watch.look();
    const Status held = watch.verdict(failure);
    EXPECT_FALSE(isLock(held));
    EXPECT_EQ(held.number(), errors::kHeldByJournal) << held.description().toStdString();
    EXPECT_TRUE(isHeldByJournal(held));
    EXPECT_EQ(held.description(),
              QStringLiteral("La base de datos está detenida por un diario de transacciones que no se ha "
                             "podido leer ni deshacer (%1).")
                  .arg(QFileInfo(file).canonicalFilePath() + QStringLiteral("-journal")));
    EXPECT_FALSE(isHeldByJournal(failure));
    // Told by its number: another failure whose text reads the same is not that journal's.
    EXPECT_FALSE(isHeldByJournal(Status(errors::kUnspecified, held.description())));

    JournalWatch rolledBack(file);
    rolledBack.look();
    ASSERT_TRUE(left.remove());
    rolledBack.look();
    EXPECT_TRUE(isLock(rolledBack.verdict(failure))) << "gone while the step waited";

    JournalWatch alone(file);
    alone.look();
    alone.look();
    EXPECT_EQ(alone.verdict(failure).description(), failure.description()) << "without it, and no writer";
}

} // namespace
