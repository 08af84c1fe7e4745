/*
 * Checks a record set over the table PRUEBA from opening to closing: moving, reading, adding,
 * changing, deleting, searching and re-reading. The fixture inserts three rows with codes 1 to 3,
 * and openAll() reads them in COD order, so a test can tell the current row by its code. A change
 * goes from setValue() into a pending edit and then through update() to the database, where
 * committedNames() or a second record set looks for it. Failures come back as error numbers in a
 * Status, which the tests compare with the constants of the errors namespace.
 */
#include "db_fixture.h"

#include <functional>
#include <optional>
#include <utility>

using namespace dovra;
using namespace dovra::db;

namespace {

class RecordsetTest : public test::DbTest {
protected:
    // The base fixture is set up first, since the rows are inserted through what it prepares.
    // Tests that add rows use codes from 4 upwards to stay clear of these three.
    void SetUp() override {
        test::DbTest::SetUp();
        insertRow(1, QStringLiteral("Ávila"));
        insertRow(2, QStringLiteral("Burgos"));
        insertRow(3, QStringLiteral("Cáceres"));
    }

    // Opens the three rows and hands the record set over by value. A failed opening is recorded
    // with EXPECT, because a fatal ASSERT cannot be used in a function that returns a value; the
    // test then goes on with a record set that is not open. The default lock allows changes, so
    // tests that just read ask for ReadOnly.
    Recordset openAll(LockType lock = LockType::Optimistic) {
        Recordset rows;
        const Status status =
            rows.open(connection, QStringLiteral("SELECT * FROM PRUEBA ORDER BY COD"), {}, lock);
        EXPECT_TRUE(status.ok()) << status.description().toStdString();
        return rows;
    }
};

TEST_F(RecordsetTest, WalksForwardAndBackBetweenBofAndEof) {
    Recordset rows = openAll(LockType::ReadOnly);
    EXPECT_EQ(rows.recordCount(), 3);
    EXPECT_FALSE(rows.bof());
    // The field is written in lower case here and in capitals below; both spellings reach the same
    // column.
    EXPECT_EQ(rows.value(QStringLiteral("nombre")).toString(), QStringLiteral("Ávila"));
    EXPECT_TRUE(rows.moveLast().ok());
    EXPECT_EQ(rows.value(QStringLiteral("COD")).toInt(), 3);
    // Stepping from record 3 past the end succeeds and sets eof(). It is the next step, taken when
    // there is no record to leave, that answers kNoCurrentRecord.
    EXPECT_TRUE(rows.moveNext().ok());
    EXPECT_TRUE(rows.eof());
    // With no current record a read gives an invalid QVariant, not the value of the record just
    // left.
    EXPECT_FALSE(rows.value(0).isValid());
    EXPECT_EQ(rows.moveNext().number(), errors::kNoCurrentRecord);
    // Standing past the end is not final: moveFirst() returns to record 1, and one step back from
    // there sets bof().
    EXPECT_TRUE(rows.moveFirst().ok());
    EXPECT_TRUE(rows.movePrevious().ok());
    EXPECT_TRUE(rows.bof());

    // A query without rows still opens with success; the record set is then at both ends at once,
    // which no position in a filled one shows.
    Recordset empty;
    ASSERT_TRUE(empty.open(connection, QStringLiteral("SELECT * FROM PRUEBA WHERE COD > ?"), {99}).ok());
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
}

TEST_F(RecordsetTest, NullColumnsReadAsNull) {
    Recordset rows = openAll(LockType::ReadOnly);
    EXPECT_TRUE(rows.value(QStringLiteral("NOTA")).isNull());
    // fieldIndex() is the way to ask whether a column exists: it answers -1 in every build, while
    // value() with an unknown name stops a debug build.
    EXPECT_EQ(rows.fieldIndex(QStringLiteral("NO_EXISTE")), -1);
}

// Enough rows to fill several storage blocks, with a blob larger than a block of text: every kind of
// value reads back with its type, and empty text stays distinct from Null.
TEST_F(RecordsetTest, EveryKindOfValueReadsBackAcrossStorageBlocks) {
    // 3 << 20 is 3,145,728 bytes. The blob goes into the single row with code 2000, so ordinary
    // rows lie before and after it and would show a wrong offset on either side.
    const QByteArray large(3 << 20, 'x');
    connection.beginTrans();
    for (int code = 10; code < 3000; ++code) {
        // The length 2 must be given: the bytes begin with a zero, and without a length QByteArray
        // would stop there and be empty.
        const QVariant data = code == 2000 ? QVariant(large) : QVariant(QByteArray("\0b", 2));
        // NOTA alternates by code: 11 gets an empty text, 10 gets Null. The codes start at 10 so
        // that the WHERE clause below leaves out the three rows of SetUp().
        ASSERT_TRUE(connection
                        .execute(QStringLiteral("INSERT INTO PRUEBA VALUES (?, ?, ?, ?, ?, ?)"),
                                 {code, QStringLiteral("Nº %1").arg(code),
                                  code % 2 ? QVariant(QString("")) : QVariant(), data, code * 0.5,
                                  QStringLiteral("2026-12-14")})
                        .ok());
    }
    ASSERT_TRUE(connection.commitTrans().ok());
    Recordset rows;
    ASSERT_TRUE(
        rows.open(connection, QStringLiteral("SELECT * FROM PRUEBA WHERE COD >= 10 ORDER BY COD")).ok());
    // Codes 10 to 2999 make 2990 rows. The count is checked before the loop, which would otherwise
    // pass without comparing anything if no row came back.
    ASSERT_EQ(rows.recordCount(), 2990);
    for (int code = 10; !rows.eof(); ++code, static_cast<void>(rows.moveNext())) {
        // The code was bound as an int and comes back as a 64-bit integer: the type read is that
        // of the stored value, not that of the parameter.
        ASSERT_EQ(rows.value(0).typeId(), QMetaType::LongLong);
        ASSERT_EQ(rows.value(0).toInt(), code);
        ASSERT_EQ(rows.value(1).toString(), QStringLiteral("Nº %1").arg(code));
        // The two checks together tell Null from empty text. For code 10 the value is null and
        // invalid; for code 11 it is valid and not null, though its text has no characters.
        ASSERT_EQ(rows.value(2).isNull(), code % 2 == 0) << code;
        ASSERT_EQ(rows.value(2).isValid(), code % 2 == 1) << code;
        ASSERT_EQ(rows.value(3).toByteArray(), code == 2000 ? large : QByteArray("\0b", 2)) << code;
        ASSERT_EQ(rows.value(4).typeId(), QMetaType::Double);
        ASSERT_DOUBLE_EQ(rows.value(4).toDouble(), code * 0.5);
    }
}

TEST_F(RecordsetTest, AddedValuesReadBackBeforeAndAfterUpdate) {
    Recordset rows = openAll();
    ASSERT_TRUE(rows.addNew().ok());
    // The new record becomes the current one at once, before any value is set.
    EXPECT_FALSE(rows.eof());
    EXPECT_TRUE(rows.setValue(QStringLiteral("COD"), 4).ok());
    EXPECT_TRUE(rows.setValue(QStringLiteral("NOMBRE"), QStringLiteral("Dénia")).ok());
    EXPECT_TRUE(rows.setValue(QStringLiteral("FECHA"), QDate(2026, 12, 14)).ok());
    // Read before update(), so this value comes from the pending edit; nothing has been written
    // yet.
    EXPECT_EQ(rows.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Dénia"));
    ASSERT_TRUE(rows.update().ok());
    EXPECT_EQ(rows.recordCount(), 4);
    // A date is given and its text is compared. QVariant turns a QDate into the same ISO form, so
    // the check holds whether the cell keeps the date or its text.
    EXPECT_EQ(rows.value(QStringLiteral("FECHA")).toString(), QStringLiteral("2026-12-14"));
    EXPECT_EQ(committedNames(), (QStringList{"Ávila", "Burgos", "Cáceres", "Dénia"}));
}

TEST_F(RecordsetTest, ValuesThatLookLikeSqlRoundTripUnchanged) {
    const QStringList texts{"O'Brien",      "a;b;c", "-- comentario", "'; DROP TABLE PRUEBA; --",
                            "\"comillas\"", "?",     "ñandú €",       QString(1000, QLatin1Char('x'))};
    // Holds the bytes 1 to 255. Zero is left out here; the two-byte blob of the storage block test
    // covers it.
    QByteArray binary;
    for (int i = 1; i < 256; ++i) {
        binary.append(char(i));
    }
    Recordset rows = openAll();
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(rows.addNew().ok());
        // The codes run from 100 to 107 in the order of the texts, so reading back by COD lets the
        // loop below compare them one by one.
        EXPECT_TRUE(rows.setValue(QStringLiteral("COD"), 100 + i).ok());
        EXPECT_TRUE(rows.setValue(QStringLiteral("NOMBRE"), texts[i]).ok());
        EXPECT_TRUE(rows.setValue(QStringLiteral("NOTA"), texts[i]).ok());
        EXPECT_TRUE(rows.setValue(QStringLiteral("DATOS"), binary).ok());
        EXPECT_TRUE(rows.setValue(QStringLiteral("IMPORTE"), 1234.5).ok());
        ASSERT_TRUE(rows.update().ok()) << texts[i].toStdString();
    }

    // A second record set is opened so that the values come from the database and not from the
    // cells the first one has just been given.
    Recordset reread;
    ASSERT_TRUE(
        reread.open(connection, QStringLiteral("SELECT * FROM PRUEBA WHERE COD >= 100 ORDER BY COD")).ok());
    for (const QString& text : texts) {
        // Stops at a missing row; the comparisons after it would otherwise run with no current
        // record.
        ASSERT_FALSE(reread.eof());
        EXPECT_EQ(reread.value(QStringLiteral("NOMBRE")).toString(), text);
        EXPECT_EQ(reread.value(QStringLiteral("NOTA")).toString(), text);
        EXPECT_EQ(reread.value(QStringLiteral("DATOS")).toByteArray(), binary);
        EXPECT_EQ(reread.value(QStringLiteral("IMPORTE")).toDouble(), 1234.5);
        EXPECT_TRUE(reread.moveNext().ok());
    }
}

TEST_F(RecordsetTest, ChangesAndDeletesAreWrittenByKey) {
    Recordset rows = openAll();
    // Moves to code 2, which is renamed; the next step reaches code 3, which is deleted. Code 1 is
    // left alone and must keep its name, which shows that each statement touched just its own row.
    EXPECT_TRUE(rows.moveNext().ok());
    EXPECT_TRUE(rows.setValue(QStringLiteral("NOMBRE"), QStringLiteral("Bilbao")).ok());
    ASSERT_TRUE(rows.update().ok());
    EXPECT_TRUE(rows.moveNext().ok());
    ASSERT_TRUE(rows.deleteCurrent().ok());
    ASSERT_TRUE(rows.update().ok());
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(committedNames(), (QStringList{"Ávila", "Bilbao"}));
    // Walks what is left: the first record is 1, one step gives 2, and the next goes straight to
    // the end without stopping where 3 was.
    EXPECT_TRUE(rows.moveFirst().ok());
    EXPECT_EQ(rows.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Ávila"));
    EXPECT_TRUE(rows.moveNext().ok());
    EXPECT_TRUE(rows.moveNext().ok());
    EXPECT_TRUE(rows.eof()) << "a deleted record is passed over";
}

// A change to a row another workstation may have deleted: it runs only on a row found, and the answer tells
// a row gone (no failure) from a failed read or change.
TEST_F(RecordsetTest, AChangeToAFoundRowTellsARowGoneFromAFailure) {
    const QString byCode = QStringLiteral("SELECT COD FROM PRUEBA WHERE COD = ?");
    // Stands for a change that the database turns down. Its number is checked at the end of the
    // loop, to see that it arrives unaltered.
    const Status refused(errors::kIntegrity, QStringLiteral("no"));
    const struct {
        const char* what;
        QString query;
        qint32 code;
        Status change;
        bool changed;              // the change ran
        std::optional<bool> stood; // nothing: a failure is answered
    } cases[] = {
        {"a row found is changed", byCode, 2, Status::success(), true, true},
        {"a row gone is no failure", byCode, 99, Status::success(), false, false},
        {"a failed read", QStringLiteral("SELECT COD FROM NO_EXISTE WHERE COD = ?"), 2, Status::success(),
         false, std::nullopt},
        {"a failed change", byCode, 2, refused, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recordset row;
        // The status is not asserted, since in one case the table does not exist; changeFoundRow()
        // takes it and has to hand back that failure without running the change.
        const Status opened = row.open(connection, c.query, {c.code}, LockType::Optimistic);
        bool changed = false;
        const Result<bool> answer = changeFoundRow(row, opened, [&] {
            changed = true;
            return c.change;
        });
        EXPECT_EQ(changed, c.changed);
        // Folds the three answers into one comparison: true when the row was there, false when it
        // was gone, and nothing when the result is a failure.
        EXPECT_EQ(answer.ok() ? std::optional<bool>(answer.value()) : std::nullopt, c.stood);
        // c.stood is tested for holding a value, not for being true, so the row that is gone,
        // which holds false, does not enter here. The failed change does.
        if (c.changed && !c.stood) {
            EXPECT_EQ(answer.status().number(), errors::kIntegrity) << "the change's own failure";
        }
    }
}

TEST_F(RecordsetTest, CancelUpdateDiscardsPendingChanges) {
    Recordset rows = openAll();
    EXPECT_TRUE(rows.setValue(QStringLiteral("NOMBRE"), QStringLiteral("Otro")).ok());
    // Dropping an edit of an existing record brings back the value read from the database.
    rows.cancelUpdate();
    EXPECT_EQ(rows.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Ávila"));
    EXPECT_TRUE(rows.addNew().ok());
    EXPECT_TRUE(rows.setValue(QStringLiteral("COD"), 9).ok());
    rows.cancelUpdate();
    // Cancelling an added record returns to the one that was current before addNew(), here code 1,
    // and the count stays at 3.
    EXPECT_EQ(rows.value(QStringLiteral("COD")).toInt(), 1);
    EXPECT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(committedNames(), (QStringList{"Ávila", "Burgos", "Cáceres"}));
}

TEST_F(RecordsetTest, ReadOnlyAndJoinedRecordsetsRefuseWrites) {
    Recordset readOnly = openAll(LockType::ReadOnly);
    // The refusal comes at the assignment already, so no edit is begun that update() would have to
    // turn down.
    EXPECT_EQ(readOnly.setValue(QStringLiteral("NOMBRE"), QStringLiteral("x")).number(),
              errors::kNotUpdatable);
    EXPECT_EQ(readOnly.addNew().number(), errors::kNotUpdatable);

    // Opened with a lock that allows changes, so the refusal is due to the query reading two
    // tables and not to the lock. Trying addNew() keeps the check independent of whether the join
    // has rows.
    Recordset joined;
    ASSERT_TRUE(joined
                    .open(connection, QStringLiteral("SELECT P.NOMBRE, C.CLTNVAL FROM PRUEBA P, ACCCLT C"),
                          {}, LockType::Optimistic)
                    .ok());
    EXPECT_EQ(joined.addNew().number(), errors::kNotUpdatable);
}

TEST_F(RecordsetTest, FindSearchesForwardFromTheCurrentRecord) {
    Recordset rows = openAll(LockType::ReadOnly);
    // The stored name is "Burgos": a comparison in a search ignores case.
    ASSERT_TRUE(rows.find(QStringLiteral("NOMBRE = 'BURGOS'")).ok());
    EXPECT_EQ(rows.value(QStringLiteral("COD")).toInt(), 2);
    // Code 1 lies behind the current record 2. A search that finds nothing still succeeds and
    // leaves the record set at the end, so callers must look at eof() and not at the status.
    ASSERT_TRUE(rows.find(QStringLiteral("COD = 1")).ok());
    EXPECT_TRUE(rows.eof()) << "the search does not wrap around";
    EXPECT_TRUE(rows.moveFirst().ok());
    ASSERT_TRUE(rows.find(QStringLiteral("COD = 3")).ok());
    EXPECT_EQ(rows.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Cáceres"));
    // The quote inside the name ends the literal early and leaves text the criterion cannot hold.
    // Such a value goes through the search by column and value instead.
    EXPECT_EQ(rows.find(QStringLiteral("NOMBRE = 'O'Brien'")).number(), errors::kInvalidArgument);
}

// The search by column and value takes any text, a quote included, and compares it as the database does.
TEST_F(RecordsetTest, FindByColumnAndValueTakesAnyTextUnderTheCollation) {
    insertRow(4, QStringLiteral("O'Brien"));
    Recordset rows = openAll(LockType::ReadOnly);
    // Case is ignored for accented letters too, so "ÁVILA" finds 1; a missing accent or a mere
    // beginning of the name finds nothing. A number given as text, "2", still finds code 2.
    const struct {
        const char* column;
        QVariant value;
        int found; // 0: none
    } cases[] = {
        {"NOMBRE", QStringLiteral("o'brien"), 4},
        {"NOMBRE", QStringLiteral("ÁVILA"), 1},
        {"NOMBRE", QStringLiteral("Avila"), 0},
        {"NOMBRE", QStringLiteral("Ávil"), 0},
        {"COD", 3, 3},
        {"COD", QStringLiteral("2"), 2},
        {"COD", 7, 0},
    };
    for (const auto& c : cases) {
        // Each search starts from the current record, and one that found nothing leaves the set at
        // the end, so every case begins again at the first record.
        ASSERT_TRUE(rows.moveFirst().ok());
        ASSERT_TRUE(rows.find(QString::fromLatin1(c.column), c.value).ok()) << c.column;
        if (c.found == 0) {
            EXPECT_TRUE(rows.eof()) << c.value.toString().toStdString();
        } else {
            EXPECT_EQ(rows.value(QStringLiteral("COD")).toInt(), c.found) << c.value.toString().toStdString();
        }
    }
}

// A name the query does not read is a mistake in the calling code: a debug build stops at it, and otherwise
// it is an error value where the operation has one, leaving the record as it was.
TEST_F(RecordsetTest, AnUnknownFieldNameIsAnErrorValueAndStopsADebugBuild) {
    const std::pair<const char*, std::function<Status(Recordset&)>> operations[] = {
        {"assignment", [](Recordset& rows) { return rows.setValue(QStringLiteral("NADA"), 1); }},
        {"search", [](Recordset& rows) { return rows.find(QStringLiteral("NADA = 1")); }},
        {"read",
         [](Recordset& rows) {
             // A read has no status to return, so a null value is turned into kFieldNotFound here
             // to let the three operations share one check.
             return rows.value(QStringLiteral("NADA")).isNull() ? Status(errors::kFieldNotFound, {})
                                                                : Status::success();
         }},
    };
    for (const auto& [operation, run] : operations) {
        Recordset rows = openAll();
        // An edit is pending before the failing operation, to show that the mistake neither drops
        // it nor moves to another record: update() must still write it to code 1.
        ASSERT_TRUE(rows.setValue(QStringLiteral("NOMBRE"), QStringLiteral("Zamora")).ok());
#ifdef QT_NO_DEBUG
        EXPECT_EQ(run(rows).number(), errors::kFieldNotFound) << operation;
        EXPECT_TRUE(rows.isEditing()) << operation;
        ASSERT_TRUE(rows.update().ok()) << operation;
        EXPECT_EQ(rows.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Zamora")) << operation;
        EXPECT_EQ(rows.value(QStringLiteral("COD")).toInt(), 1) << operation;
#else
        // The death test runs the operation in a child process, so the loop goes on with the next
        // one. The message it stops with must contain the field's name.
        EXPECT_DEATH(static_cast<void>(run(rows)), "NADA") << operation;
#endif
    }
}

TEST_F(RecordsetTest, RequerySeesOtherConnectionsCommits) {
    Recordset rows = openAll(LockType::ReadOnly);
    // Leaves the first record on purpose, so that standing on code 2 afterwards can only come from
    // requery() going back to the start.
    EXPECT_TRUE(rows.moveLast().ok());
    Connection other;
    database.open(other);
    ASSERT_TRUE(other.execute(QStringLiteral("DELETE FROM PRUEBA WHERE COD = ?"), {1}).ok());
    ASSERT_TRUE(rows.requery().ok());
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(QStringLiteral("COD")).toInt(), 2)
        << "a re-read record set stands on its first record";
}

TEST_F(RecordsetTest, RecordsetOutlivingItsConnectionReportsItClosed) {
    Recordset rows = openAll();
    connection.close();
    EXPECT_EQ(rows.requery().number(), errors::kObjectClosed);
    // Setting a value touches just the pending edit and needs no connection; requery() and
    // update() have to reach the database and report it closed.
    EXPECT_TRUE(rows.setValue(QStringLiteral("NOMBRE"), QStringLiteral("x")).ok());
    EXPECT_EQ(rows.update().number(), errors::kObjectClosed);
}

} // namespace
