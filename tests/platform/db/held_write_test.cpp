// A save that meets another workstation's write, which ends while the save waits for it, goes through: the
// busy wait spans the write, and nothing is refused; a timer's step gives up at once instead. On the disk of
// the computer that holds the file, and over a share (a FUSE mount of the database's folder, this process's
// own); under a write that keeps readers out, and under an ordinary one that lets them in and keeps only
// writers out.
#include <db/connection.h>
#include <db/recordset.h>
#include <support/fuse_share.h>
#include <support/held_write.h>
#include <support/temporary_database.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace dovra;

namespace {

enum class Path { Local, Share };

// The save waits this long for a lock: the write ends a fifth of a second after the save's statement begins,
// and a loaded machine's late worker must not outlast the wait; a wait that does not wait at all still fails
// at once.
constexpr int kPatientMs = 10000;

// A road to the save: at once, or the commit of a transaction.
struct Road {
    const char* name;
    bool inATransaction;
};

struct Case {
    Path path;
    Road road;
    test::WriteKind kind;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << (c.path == Path::Local ? "Local" : "Share") << '/' << c.road.name << '/' << test::nameOf(c.kind);
}

std::string nameOf(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.path == Path::Local ? "Local_" : "Share_") + info.param.road.name + '_' +
           test::nameOf(info.param.kind);
}

// Every road and path under both kinds of write.
std::vector<Case> cases(const std::vector<Road>& roads) {
    std::vector<Case> all;
    for (const test::WriteKind kind : test::kWriteKinds) {
        for (const Path path : {Path::Local, Path::Share}) {
            for (const Road& road : roads) {
                all.push_back({path, road, kind});
            }
        }
    }
    return all;
}

class SaveUnderAHeldWrite : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        options = database.options();
        options.busyTimeoutMs = kPatientMs;
        if (GetParam().path == Path::Share) {
            share = std::make_unique<test::FuseShare>(database.folder());
            if (!share->mounted()) {
                GTEST_SKIP() << "no FUSE share can be mounted here";
            }
            options.path = share->path(QFileInfo(database.path()).fileName());
        }
        // Reached over the network once: every workstation then works with the rollback journal, where
        // another's write keeps out every statement.
        db::ConnectionOptions reached = options;
        reached.journalMode = db::JournalMode::Network;
        db::Connection marking;
        ASSERT_TRUE(marking.open(reached).ok());
    }

    test::TemporaryDatabase database;
    std::unique_ptr<test::FuseShare> share;
    db::ConnectionOptions options;
};

TEST_P(SaveUnderAHeldWrite, GoesThroughOnceTheWriteEnds) {
    db::Connection connection;
    ASSERT_TRUE(connection.open(options).ok());
    test::HeldWrite write(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam().kind);
    ASSERT_TRUE(write.held());

    write.releaseAtNextStatement(connection);
    const QString sql = QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES (?, 1)");
    db::Status saved;
    if (GetParam().road.inATransaction) {
        connection.beginTrans();
        ASSERT_TRUE(connection.execute(sql, {QStringLiteral("guardado")}).ok());
        saved = connection.commitTrans();
    } else {
        saved = connection.execute(sql, {QStringLiteral("guardado")});
    }

    EXPECT_TRUE(write.released()) << "the save began no statement";
    EXPECT_TRUE(saved.ok()) << saved.description().toStdString();
    EXPECT_TRUE(write.ended());
    db::Recordset rows;
    ASSERT_TRUE(
        rows.open(connection, QStringLiteral("SELECT count(*) FROM ACCCLT WHERE CLTCTAB = 'guardado'")).ok());
    EXPECT_EQ(rows.value(0).toInt(), 1);
}

// A timer's steps under the write: while a guard lives, nested guards too, a read (under a write that keeps
// readers out; an ordinary one lets it through) and a write are refused at once with the lock error, recorded
// as refused without a wait (the write is held throughout, so a step that waited would wait the whole busy
// time); once the last guard has gone, the same read waits for the write again and goes through.
class TimerStepsUnderAHeldWrite : public SaveUnderAHeldWrite {};

TEST_P(TimerStepsUnderAHeldWrite, GiveUpAtOnceUntilTheLastNoBusyWaitEnds) {
    db::Connection connection;
    ASSERT_TRUE(connection.open(options).ok());
    test::HeldWrite write(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam().kind);
    ASSERT_TRUE(write.held());
    const QString read = QStringLiteral("SELECT count(*) FROM ACCCLT");
    const auto refusedAtOnce = [&connection](const db::Status& status) {
        const db::BusyWait::Refusal refusal = connection.lastBusyRefusal();
        return db::isLock(status) && refusal.atOnce && refusal.busyTimeoutMs == kPatientMs;
    };
    {
        const db::NoBusyWait outer(connection);
        {
            const db::NoBusyWait inner(connection);
            db::Recordset rows;
            const db::Status status = rows.open(connection, read);
            if (GetParam().kind == test::WriteKind::Exclusive) {
                EXPECT_TRUE(refusedAtOnce(status));
            } else {
                EXPECT_TRUE(status.ok()) << status.description().toStdString();
            }
        }
        const db::Status written =
            connection.execute(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('x', 1)"));
        EXPECT_TRUE(refusedAtOnce(written)) << "the outer guard still holds";
    }

    write.releaseAtNextStatement(connection);
    db::Recordset rows;
    const db::Status status = rows.open(connection, read);
    EXPECT_TRUE(status.ok()) << status.description().toStdString();
    EXPECT_TRUE(write.released());
    EXPECT_TRUE(write.ended());
}

// A run of writes nobody waits for under the write: while a guard lives, the first statement the write keeps
// out (a read under a write that keeps readers out, a write under an ordinary one) waits the busy time out
// and every later one, under a guard made later too, is refused at once; once the last guard has gone, a
// statement waits the whole busy time again.
class OneBusyTimeUnderAHeldWrite : public SaveUnderAHeldWrite {};

TEST_P(OneBusyTimeUnderAHeldWrite, SharesOneBusyTimeUntilTheLastGuardEnds) {
    const QString read = QStringLiteral("SELECT count(*) FROM ACCCLT");
    const QString insert = QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('x', 1)");
    // The shared busy time runs from the outer guard on, and a loaded machine can bring the first statement
    // to the write only after a short one has passed: that statement is then rightly refused at once. Such a
    // run is made again, under a new write, with a busy time twice as long, until the first statement meets
    // the write in time.
    for (int busyMs = 300;; busyMs *= 2) {
        ASSERT_LE(busyMs, test::kPatienceMs)
            << "the first statement under a guard never met the write in time";
        options.busyTimeoutMs = busyMs;
        db::Connection connection;
        ASSERT_TRUE(connection.open(options).ok());
        test::HeldWrite write(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam().kind);
        ASSERT_TRUE(write.held());
        const auto keptOut = [&]() -> db::Status {
            if (GetParam().kind == test::WriteKind::Ordinary) {
                return connection.execute(insert);
            }
            db::Recordset rows;
            return rows.open(connection, read);
        };
        const auto refused = [&connection](const db::Status& status, bool atOnce) {
            return db::isLock(status) && connection.lastBusyRefusal().atOnce == atOnce;
        };
        const int before = db::BusyWait::waitsRunOut();
        {
            QElapsedTimer guarded;
            guarded.start();
            const db::OneBusyTime outer(connection);
            const db::Status first = keptOut();
            if (refused(first, true)) {
                ASSERT_GE(guarded.elapsed(), busyMs) << "the first was refused at once within the busy time";
                continue;
            }
            EXPECT_TRUE(refused(first, false)) << "the first waits";
            EXPECT_TRUE(refused(connection.execute(insert), true));
            const db::OneBusyTime inner(connection);
            EXPECT_TRUE(refused(connection.execute(insert), true)) << "a later guard gives no new busy time";
        }
        EXPECT_EQ(db::BusyWait::waitsRunOut() - before, 1);
        EXPECT_TRUE(refused(keptOut(), false));
        EXPECT_EQ(db::BusyWait::waitsRunOut() - before, 2);
        return;
    }
}

// A record set opened under the write, by each road of an open: it waits one busy time at most, and what the
// write keeps out (every read under a write that keeps readers out, the open's own writes under an ordinary
// one) is refused with the lock error after that one wait; what it lets in opens without a wait. Opened on a
// single table, the open also finds the table's key.
class OpenUnderAHeldWrite : public SaveUnderAHeldWrite {};

struct Open {
    const char* name;
    QString sql;
    // In a transaction whose pending write the read applies first.
    bool overAPendingWrite;
    db::LockType lock;
};

TEST_P(OpenUnderAHeldWrite, WaitsOneBusyTimeAtMost) {
    options.busyTimeoutMs = 300;
    db::Connection connection;
    ASSERT_TRUE(connection.open(options).ok());
    const QString oneTable = QStringLiteral("SELECT CLTCTAB, CLTNVAL FROM ACCCLT");
    const Open opens[] = {
        {"one table", oneTable, false, db::LockType::Optimistic},
        {"one table, read only", oneTable, false, db::LockType::ReadOnly},
        {"two tables", QStringLiteral("SELECT CLTCTAB, PARCNOM FROM ACCCLT, ACCPAR"), false,
         db::LockType::Optimistic},
        {"no table", QStringLiteral("SELECT count(*) FROM ACCCLT"), false, db::LockType::ReadOnly},
        {"over a pending write", oneTable, true, db::LockType::Optimistic},
        {"pessimistic, in a transaction", oneTable, true, db::LockType::Pessimistic},
    };
    test::HeldWrite write(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam().kind);
    ASSERT_TRUE(write.held());
    for (const Open& open : opens) {
        SCOPED_TRACE(open.name);
        if (open.overAPendingWrite) {
            connection.beginTrans();
            if (open.lock != db::LockType::Pessimistic) {
                ASSERT_TRUE(connection
                                .execute(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES "
                                                        "('pendiente', 1)"))
                                .ok());
            }
        }
        const bool keptOut = GetParam().kind == test::WriteKind::Exclusive || open.overAPendingWrite;
        const int before = db::BusyWait::waitsRunOut();
        db::Recordset rows;
        const db::Status status = rows.open(connection, open.sql, {}, open.lock);
        EXPECT_EQ(db::BusyWait::waitsRunOut() - before, keptOut ? 1 : 0);
        if (keptOut) {
            EXPECT_TRUE(db::isLock(status)) << status.description().toStdString();
            EXPECT_TRUE(connection.lastBusyRefusal().wholeBusyTime());
        } else {
            EXPECT_TRUE(status.ok()) << status.description().toStdString();
        }
        if (open.overAPendingWrite) {
            EXPECT_TRUE(connection.rollbackTrans().ok());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, SaveUnderAHeldWrite,
                         testing::ValuesIn(cases({{"atOnce", false}, {"commit", true}})), nameOf);
INSTANTIATE_TEST_SUITE_P(Paths, OneBusyTimeUnderAHeldWrite, testing::ValuesIn(cases({{"atOnce", false}})),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Paths, OpenUnderAHeldWrite, testing::ValuesIn(cases({{"atOnce", false}})), nameOf);
INSTANTIATE_TEST_SUITE_P(Paths, TimerStepsUnderAHeldWrite, testing::ValuesIn(cases({{"atOnce", false}})),
                         nameOf);

} // namespace
