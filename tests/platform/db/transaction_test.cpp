/*
 * Exercises the transactions of a connection: pending writes, nested levels, checks run at commit,
 * the write lock, companion connections and guards. The tests start from a single committed row,
 * write through the shared connection, and compare names(connection), which includes its pending
 * writes, with committedNames(), which shows what has reached the database. beginTrans opens a
 * level, and commitTrans or rollbackTrans ends the innermost one; a refused commit leaves its
 * level open, so a test can clear the conflict and commit again. Where a second workstation is
 * needed, another Connection opened on the same database plays it.
 */
#include "db_fixture.h"

using namespace dovra;
using namespace dovra::db;

namespace {

class TransactionTest : public test::DbTest {
protected:
    // The row goes in with no transaction open, so it is committed from the start: "uno" is what
    // committedNames() shows until a test commits something else.
    void SetUp() override {
        test::DbTest::SetUp();
        insertRow(1, QStringLiteral("uno"));
    }
};

TEST_F(TransactionTest, PendingWritesAreSeenOnlyByTheirOwnConnectionUntilCommit) {
    connection.beginTrans();
    insertRow(2, QStringLiteral("dos"));
    ASSERT_TRUE(
        connection.execute(QStringLiteral("UPDATE PRUEBA SET NOMBRE = ? WHERE COD = ?"), {"UNO", 1}).ok());

    // The same table read from both sides: the owner sees its update and its insert, the others
    // still see the old row alone.
    EXPECT_EQ(names(connection), (QStringList{"UNO", "dos"}));
    EXPECT_EQ(committedNames(), (QStringList{"uno"}));

    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"UNO", "dos"}));
    // One beginTrans and one commitTrans bring the level back to 0; a refused commit would have
    // left it at 1.
    EXPECT_EQ(connection.transactionLevel(), 0);
}

TEST_F(TransactionTest, ACompanionCommitsApartFromItsOwnersTransaction) {
    connection.beginTrans();
    insertRow(2, QStringLiteral("dos"));
    Status status;
    Connection* companion = connection.companion(status);
    ASSERT_NE(companion, nullptr) << status.description().toStdString();
    EXPECT_EQ(companion->path(), connection.path());
    // This goes through while the owner has row 2 pending, so pending writes do not keep the file
    // locked against another connection.
    ASSERT_TRUE(
        companion->execute(QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE) VALUES (3, 'tres')")).ok());
    EXPECT_EQ(committedNames(), (QStringList{"uno", "tres"})) << "committed whatever the owner holds";
    EXPECT_EQ(connection.companion(status), companion) << "opened once and kept";

    // Takes back row 2, the owner's, and leaves row 3, which the companion had already committed.
    ASSERT_TRUE(connection.rollbackTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"uno", "tres"}));

    // Closing the owner ends the companion too, so the pointer obtained above must not be used
    // from here on.
    connection.close();
    EXPECT_EQ(connection.companion(status), nullptr) << "it goes with its owner";
    EXPECT_EQ(status.number(), errors::kObjectClosed);
}

TEST_F(TransactionTest, RollbackLeavesNothingBehind) {
    connection.beginTrans();
    insertRow(2, QStringLiteral("dos"));
    Recordset rows;
    ASSERT_TRUE(
        rows.open(connection, QStringLiteral("SELECT * FROM PRUEBA WHERE COD = ?"), {1}, LockType::Optimistic)
            .ok());
    // A delete made through a recordset joins the open transaction as an execute does: row 1
    // disappears for this connection only, and the rollback below brings it back.
    EXPECT_TRUE(rows.deleteCurrent().ok());
    EXPECT_EQ(names(connection), (QStringList{"dos"}));

    ASSERT_TRUE(connection.rollbackTrans().ok());
    EXPECT_EQ(names(connection), (QStringList{"uno"}));
    EXPECT_EQ(committedNames(), (QStringList{"uno"}));
}

TEST_F(TransactionTest, InnerRollbackDropsOnlyTheInnerWrites) {
    connection.beginTrans();
    insertRow(2, QStringLiteral("dos"));
    // beginTrans returns the depth it reaches, here 2: the outer level and this one.
    EXPECT_EQ(connection.beginTrans(), 2);
    insertRow(3, QStringLiteral("tres"));
    ASSERT_TRUE(connection.rollbackTrans().ok());
    connection.beginTrans();
    insertRow(4, QStringLiteral("cuatro"));
    // Hands row 4 to the outer level. Row 3 went with the inner rollback, so the outer commit has
    // rows 2 and 4 to write.
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"uno"})) << "an inner commit is final only with the outer one";
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"uno", "dos", "cuatro"}));
}

TEST_F(TransactionTest, FailedCommitAppliesNothingAndKeepsTheWrites) {
    connection.beginTrans();
    insertRow(2, QStringLiteral("dos"));
    insertRow(3, QStringLiteral("tres"));

    Connection other;
    database.open(other);
    // Takes key 3 while this connection holds its own row 3 pending. Neither insert is refused
    // when made; the clash appears when the pending one is committed.
    ASSERT_TRUE(
        other.execute(QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE) VALUES (?, ?)"), {3, "ajena"}).ok());

    // Row 2 clashes with nothing and still is not written: a commit applies all of its writes or
    // none.
    EXPECT_EQ(connection.commitTrans().number(), errors::kIntegrity);
    EXPECT_EQ(committedNames(), (QStringList{"uno", "ajena"}));
    EXPECT_EQ(connection.transactionLevel(), 1);

    ASSERT_TRUE(other.execute(QStringLiteral("DELETE FROM PRUEBA WHERE COD = ?"), {3}).ok());
    ASSERT_TRUE(connection.commitTrans().ok()) << "the kept writes apply once the conflict is gone";
    EXPECT_EQ(committedNames(), (QStringList{"uno", "dos", "tres"}));
}

TEST_F(TransactionTest, SecondEditorOfARecordIsToldItChanged) {
    Connection other;
    database.open(other);
    Recordset mine;
    Recordset theirs;
    // Both recordsets read the row while it still says "uno", so each edit below starts from that
    // value.
    ASSERT_TRUE(mine.open(connection, QStringLiteral("SELECT * FROM PRUEBA"), {}, LockType::Optimistic).ok());
    ASSERT_TRUE(theirs.open(other, QStringLiteral("SELECT * FROM PRUEBA"), {}, LockType::Optimistic).ok());

    connection.beginTrans();
    other.beginTrans();
    EXPECT_TRUE(theirs.setValue(QStringLiteral("NOMBRE"), QStringLiteral("suyo")).ok());
    ASSERT_TRUE(theirs.update().ok());
    ASSERT_TRUE(other.commitTrans().ok());
    EXPECT_TRUE(mine.setValue(QStringLiteral("NOMBRE"), QStringLiteral("mío")).ok());
    // The edit is only pending here and succeeds although the row has already changed; the commit
    // is what reports it.
    ASSERT_TRUE(mine.update().ok());
    EXPECT_EQ(connection.commitTrans().number(), errors::kRowChanged);
    EXPECT_EQ(committedNames(), (QStringList{"suyo"}));

    // The user reloads and saves again.
    mine.cancelUpdate();
    // Reads the row again as "suyo", so that the next edit starts from what is now stored.
    ASSERT_TRUE(mine.requery().ok());
    EXPECT_TRUE(mine.setValue(QStringLiteral("NOMBRE"), QStringLiteral("mío")).ok());
    ASSERT_TRUE(mine.update().ok());
    // No new beginTrans comes before this: the refused commit left the level open, and this ends
    // that same transaction.
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"mío"}));
}

// A window holding pending writes takes a key on the main connection: it must not wait on itself.
TEST_F(TransactionTest, KeyTakenOnAnotherConnectionDoesNotWaitForPendingWrites) {
    connection.beginTrans();
    insertRow(2, QStringLiteral("dos"));

    Connection main;
    database.open(main);
    main.beginTrans();
    Recordset counter;
    ASSERT_TRUE(counter
                    .open(main, QStringLiteral("SELECT CLTCTAB, CLTNVAL FROM ACCCLT WHERE CLTCTAB = ?"),
                          {"PRUEBA"}, LockType::Pessimistic)
                    .ok());
    EXPECT_TRUE(counter.addNew().ok());
    EXPECT_TRUE(counter.setValue(QStringLiteral("CLTCTAB"), QStringLiteral("PRUEBA")).ok());
    EXPECT_TRUE(counter.setValue(QStringLiteral("CLTNVAL"), 1).ok());
    ASSERT_TRUE(counter.update().ok());
    // Commits while the other connection still has row 2 pending. If pending writes held the file,
    // this would wait for a commit that comes only after it.
    ASSERT_TRUE(main.commitTrans().ok());

    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"uno", "dos"}));
}

// A rule such as "an administrator remains" is checked again under the write lock, on what is about to
// be committed, so that two workstations cannot each break it with a write the other did not see.
TEST_F(TransactionTest, CommitCheckSeesTheAppliedWritesAndRefusesTheCommit) {
    // Queries through the connection that is committing, which is how the check can count the
    // writes being applied.
    const auto rowsNamed = [this](const QString& name) {
        Recordset rows;
        EXPECT_TRUE(
            rows.open(connection, QStringLiteral("SELECT COD FROM PRUEBA WHERE NOMBRE = ?"), {name}).ok());
        return rows.recordCount();
    };
    connection.beginTrans();
    ASSERT_TRUE(
        connection.execute(QStringLiteral("UPDATE PRUEBA SET NOMBRE = ? WHERE COD = ?"), {"otro", 1}).ok());
    // Starts at -1 to tell a check that never ran from one that ran and found 0 rows.
    int seen = -1;
    // The check captures by reference and runs again at each attempt to commit, so seen and
    // rowsNamed must live until the transaction ends.
    connection.addCommitCheck([&]() -> Status {
        seen = rowsNamed(QStringLiteral("uno"));
        return seen > 0 ? Status::success() : Status(errors::kIntegrity, QStringLiteral("sin uno"));
    });
    const Status refused = connection.commitTrans();
    EXPECT_EQ(refused.number(), errors::kIntegrity);
    EXPECT_EQ(refused.description(), QStringLiteral("sin uno"));
    EXPECT_EQ(seen, 0) << "the check read the write about to be committed";
    EXPECT_EQ(committedNames(), (QStringList{"uno"}));
    EXPECT_EQ(connection.transactionLevel(), 1) << "the transaction stays open with its writes";

    // Another workstation puts a row named "uno" back: the same writes now keep the rule.
    Connection other;
    database.open(other);
    ASSERT_TRUE(
        other.execute(QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE) VALUES (?, ?)"), {2, "uno"}).ok());
    // The check runs a second time: row 1 is now "otro", but row 2 is "uno", so it counts 1 and
    // lets the commit through.
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"otro", "uno"}));

    // The check went with its transaction.
    connection.beginTrans();
    // Deletes the last "uno". Were the check still registered, it would count 0 and refuse this
    // commit.
    ASSERT_TRUE(connection.execute(QStringLiteral("DELETE FROM PRUEBA WHERE COD = ?"), {2}).ok());
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"otro"}));
}

TEST_F(TransactionTest, CommitCheckOfARolledBackInnerTransactionIsDropped) {
    connection.beginTrans();
    insertRow(2, QStringLiteral("dos"));
    connection.beginTrans();
    // Registered at level 2 and refusing whenever it runs, so the outer commit can succeed only if
    // the inner rollback removed it.
    connection.addCommitCheck([] { return Status(errors::kIntegrity, QStringLiteral("interior")); });
    ASSERT_TRUE(connection.rollbackTrans().ok());
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"uno", "dos"}));

    connection.beginTrans();
    insertRow(3, QStringLiteral("tres"));
    connection.addCommitCheck([] { return Status(errors::kIntegrity, QStringLiteral("exterior")); });
    ASSERT_TRUE(connection.rollbackTrans().ok());
    connection.beginTrans();
    insertRow(3, QStringLiteral("tres"));
    ASSERT_TRUE(connection.commitTrans().ok()) << "a rolled-back transaction's check does not outlive it";
}

// A save checks other rows under the write lock inside a nested transaction; when it refuses, the
// window keeps its outer transaction open while the user thinks, and must not keep the lock with it.
TEST_F(TransactionTest, LockTakenInANestedTransactionEndsWithItsRollback) {
    connection.beginTrans();
    insertRow(2, QStringLiteral("dos"));
    connection.beginTrans();
    insertRow(3, QStringLiteral("tres"));
    ASSERT_TRUE(connection.takeWriteLock().ok());
    ASSERT_TRUE(connection.rollbackTrans().ok());

    Connection other;
    database.open(other);
    // Succeeds only if the nested rollback released the lock, as the outer transaction is still
    // open with row 2 pending.
    EXPECT_TRUE(
        other.execute(QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE) VALUES (?, ?)"), {9, "nueve"}).ok());
    EXPECT_EQ(names(connection), (QStringList{"uno", "dos", "nueve"}));
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"uno", "dos", "nueve"}));
}

TEST_F(TransactionTest, LockTakenByTheOuterLevelOutlivesANestedRollback) {
    connection.beginTrans();
    // Taken at level 1, so the lock belongs to the outer transaction and the rollback of level 2
    // must leave it held.
    ASSERT_TRUE(connection.takeWriteLock().ok());
    connection.beginTrans();
    insertRow(3, QStringLiteral("tres"));
    ASSERT_TRUE(connection.rollbackTrans().ok());

    Connection other;
    database.open(other);
    EXPECT_TRUE(isLock(
        other.execute(QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE) VALUES (?, ?)"), {9, "nueve"})));
    ASSERT_TRUE(connection.commitTrans().ok());
}

TEST_F(TransactionTest, CommitOrRollbackWithoutTransactionIsAnError) {
    EXPECT_EQ(connection.commitTrans().number(), errors::kNoTransaction);
    EXPECT_EQ(connection.rollbackTrans().number(), errors::kNoTransaction);
}

TEST_F(TransactionTest, GuardRollsBackUnlessCommitted) {
    {
        // The guard begins a transaction when built and, if it is still open, rolls it back when
        // destroyed.
        TransactionGuard guard(connection);
        insertRow(2, QStringLiteral("dos"));
    }
    EXPECT_EQ(connection.transactionLevel(), 0);
    EXPECT_EQ(names(connection), (QStringList{"uno"}));
}

// A guard held for long ends its transaction early and begins the next on itself; once ended, neither a
// second roll-back nor its destruction touches the transaction of the scope around it.
TEST_F(TransactionTest, GuardEndsOnlyTheTransactionItBegan) {
    connection.beginTrans();
    {
        TransactionGuard guard(connection);
        insertRow(2, QStringLiteral("dos"));
        // Ends level 2 only, handing row 2 to the outer transaction.
        ASSERT_TRUE(guard.commit().ok());
        EXPECT_FALSE(guard.open());
        EXPECT_EQ(guard.commit().number(), errors::kNoTransaction);
        guard.begin();
        insertRow(3, QStringLiteral("tres"));
        ASSERT_TRUE(guard.rollback().ok());
        // A rollback with nothing open succeeds, unlike the second commit above, which reports
        // kNoTransaction.
        EXPECT_TRUE(guard.rollback().ok());
    }
    EXPECT_EQ(connection.transactionLevel(), 1) << "the outer transaction outlives the guard";
    ASSERT_TRUE(connection.commitTrans().ok());
    EXPECT_EQ(committedNames(), (QStringList{"uno", "dos"}));
}

// A refused commit leaves the guard's transaction open with its writes, to be tried again or rolled back
// when the guard goes.
TEST_F(TransactionTest, GuardKeepsARefusedCommitUntilItGoes) {
    // Declared outside the block because the check refers to it for as long as the guard's
    // transaction lasts.
    bool refuse = true;
    {
        TransactionGuard guard(connection);
        insertRow(2, QStringLiteral("dos"));
        connection.addCommitCheck([&refuse] {
            return refuse ? Status(errors::kIntegrity, QStringLiteral("rechazada")) : Status::success();
        });
        EXPECT_EQ(guard.commit().number(), errors::kIntegrity);
        EXPECT_TRUE(guard.open());
        EXPECT_EQ(names(connection), (QStringList{"uno", "dos"}));
    }
    EXPECT_EQ(connection.transactionLevel(), 0);
    EXPECT_EQ(committedNames(), (QStringList{"uno"}));
}

} // namespace
