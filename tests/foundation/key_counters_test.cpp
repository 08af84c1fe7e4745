#include <foundation/ficheros.h>
#include <foundation/key_counters.h>
#include <support/held_write.h>
#include <support/session_fixture.h>
#include <support/workstations.h>

#include <QWidget>
#include <cstring>
#include <set>
#include <sqlite3.h>

using namespace dovra;
using namespace dovra::Conexion;
using namespace dovra::Consultas;

namespace {

class KeyCounters : public test::SessionTest {
protected:
    KeyCounters() : test::SessionTest(QStringLiteral("Inicio.dat")) {}
};

TEST_F(KeyCounters, ANewCounterStartsAtOneAndGrows) {
    EXPECT_EQ(ConsultarClaveTecnica(session.cnnConexion, QStringLiteral("KALINC")), 1);
    EXPECT_EQ(ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALINC")).value(), 1);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'KALINC'")).toInt(), 1);
    EXPECT_EQ(ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALINC")).value(), 2);
}

TEST_F(KeyCounters, AskingInAdvanceReservesNothing) {
    run(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALSUG', 41)"));
    EXPECT_EQ(ConsultarClaveTecnica(session.cnnConexion, QStringLiteral("KALSUG")), 42);
    EXPECT_EQ(ConsultarClaveTecnica(session.cnnConexion, QStringLiteral("KALSUG")), 42);
    EXPECT_EQ(ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALSUG")).value(), 42);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'KALSUG'")).toInt(), 42);
}

TEST_F(KeyCounters, AKeyTakenByAWindowThatRollsBackIsNotGivenAgain) {
    db::Connection window;
    database.open(window);
    window.beginTrans();
    ASSERT_TRUE(window
                    .execute(QStringLiteral("INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (?, 'x')"),
                             {ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("ACCPER")).value()})
                    .ok());
    ASSERT_TRUE(window.rollbackTrans().ok());
    EXPECT_EQ(ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("ACCPER")).value(), 3);
}

TEST_F(KeyCounters, AClosedConnectionGivesNoKey) {
    session.cnnConexion.close();
    const TakenKey key = ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALINC"));
    ASSERT_FALSE(key.ok());
    EXPECT_TRUE(responder.shown().isEmpty()) << "a data service shows no dialog";
    EXPECT_EQ(
        MensajeSinClave(key.status()),
        QStringLiteral("Error de base de datos. Se ha producido un error al obtener la clave técnica."));
    // The window shows the counter's own failure with the shared dialogs; a lock is left to its save.
    QWidget window;
    EXPECT_TRUE(Ficheros::MostrarFalloContador(&window, key.status()));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), FalloContador());
    EXPECT_FALSE(Ficheros::MostrarFalloContador(&window, db::Status(db::errors::kLock, QStringLiteral("x"))));
    EXPECT_EQ(MensajeSinClave(db::Status(db::errors::kLock, QStringLiteral("x"))), QString());
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(ConsultarClaveTecnica(session.cnnConexion, QStringLiteral("KALINC")), 1);
}

// The caller's own transaction neither holds the counter back from other workstations nor takes the key
// back when it rolls back.
TEST_F(KeyCounters, AKeyTakenInsideTheCallersTransactionIsCommittedAtOnce) {
    constexpr int kWorkerKeys = 3;
    session.cnnConexion.beginTrans();
    run(QStringLiteral("INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (90, 'pendiente')"));
    const qint32 first = ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALINC")).value();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(session.cnnConexion.transactionLevel(), 1) << "the caller's transaction stays as it was";

    test::Workstation worker(QStringLiteral(KEY_COUNTER_WORKER),
                             {database.path(), QStringLiteral("KALINC"), QString::number(kWorkerKeys)});
    const std::optional<QStringList> taken = worker.finish(120000);
    ASSERT_TRUE(taken.has_value()) << "the worker failed or did not end";
    EXPECT_EQ(*taken, (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}))
        << "the other workstation is not kept waiting by the open transaction";

    EXPECT_EQ(ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALINC")).value(), kWorkerKeys + 2);
    ASSERT_TRUE(session.cnnConexion.rollbackTrans().ok());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'KALINC'")).toInt(),
              kWorkerKeys + 2);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCPER WHERE PER1COD = 90")).toInt(), 0)
        << "only the caller's own write is rolled back";
    EXPECT_EQ(ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALINC")).value(), kWorkerKeys + 3);
}

TEST_F(KeyCounters, TwoWorkstationsTakingKeysTogetherNeverShareOne) {
    constexpr int kEach = 5000;
    const QStringList arguments{database.path(), QStringLiteral("KALINC"), QString::number(kEach)};
    test::Workstation first(QStringLiteral(KEY_COUNTER_WORKER), arguments);
    test::Workstation second(QStringLiteral(KEY_COUNTER_WORKER), arguments);
    std::set<qint64> values;
    for (test::Workstation* worker : {&first, &second}) {
        const std::optional<QStringList> lines = worker->finish(600000);
        ASSERT_TRUE(lines.has_value()) << "the worker failed or did not end";
        EXPECT_EQ(lines->size(), kEach);
        for (const QString& line : *lines) {
            ASSERT_NE(line.toLongLong(), 0);
            values.insert(line.toLongLong());
        }
    }
    EXPECT_EQ(values.size(), std::size_t(2 * kEach));
}

} // namespace

namespace {

// A block of keys: the first of them is answered and the counter stands at the last; a block that would
// pass the largest key gives none and leaves the counter, and a counter stored below 0 gives no key of 0.
TEST_F(KeyCounters, ABlockOfKeysIsTakenAtOnce) {
    EXPECT_EQ(ObtenerBloqueClaves(session.cnnConexion, QStringLiteral("KALINC"), 3).value(), 1);
    EXPECT_EQ(ObtenerBloqueClaves(session.cnnConexion, QStringLiteral("KALINC"), 2).value(), 4);
    EXPECT_EQ(ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALINC")).value(), 6);
    run(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC_NOC', 2147483646)"));
    EXPECT_FALSE(ObtenerBloqueClaves(session.cnnConexion, QStringLiteral("KALINC_NOC"), 2).ok());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'KALINC_NOC'")).toLongLong(),
              2147483646);
    run(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALSUG', -1)"));
    const TakenKey none = ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALSUG"));
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(MensajeSinClave(none.status()), QString()) << "told as the save's own failure";
}

} // namespace

namespace {

// Another workstation holds the write on the file (the rollback journal, where it keeps every statement out)
// past the wait for the counter's lock. The counter reads what was committed and tries once more; when the
// write has ended by then the key is taken at the second try, and when it still goes on the lock is
// answered after that second try, rather than tried again and again while the screen waits.
struct HeldCounter {
    const char* name;
    // The try at whose start the other workstation ends its write; 0 when it goes on past both.
    int releasedAtTry;
    bool taken;
};

// Under a write of either kind: an ordinary one lets the counter read, and keeps its write out all the same.
class CounterUnderAWrite : public KeyCounters,
                           public testing::WithParamInterface<std::tuple<HeldCounter, test::WriteKind>> {};

// Counts the counter's tries (each begins its write transaction) and, at the one asked, lets the other
// workstation end its write.
struct Tries {
    test::Workstation* holder;
    int releasedAt;
    int count = 0;
    bool released = false;

    static int atStatement(unsigned, void* context, void* statement, void*) {
        auto* tries = static_cast<Tries*>(context);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::strncmp(sql, "BEGIN IMMEDIATE", 15) == 0 && ++tries->count == tries->releasedAt) {
            tries->released = true;
            tries->holder->release();
        }
        return 0;
    }
};

TEST_P(CounterUnderAWrite, IsTriedTwiceAndNoMore) {
    const HeldCounter& held = std::get<HeldCounter>(GetParam());
    ASSERT_NO_FATAL_FAILURE(openAsReachedOverTheNetwork(test::databaseOptions(database.path())));
    db::Status opened;
    db::Connection* counterConnection = session.cnnConexion.companion(opened);
    ASSERT_NE(counterConnection, nullptr) << opened.description().toStdString();
    test::Workstation holder(QStringLiteral(WRITE_HOLDER_WORKER),
                             {database.path(), QStringLiteral("0"),
                              QString::fromLatin1(test::nameOf(std::get<test::WriteKind>(GetParam())))});
    ASSERT_EQ(holder.readLine(), QByteArray("listo"));
    Tries tries{&holder, held.releasedAtTry};
    sqlite3_trace_v2(counterConnection->handle(), SQLITE_TRACE_STMT, &Tries::atStatement, &tries);

    const TakenKey key = ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALINC"));
    sqlite3_trace_v2(counterConnection->handle(), 0, nullptr, nullptr);
    if (!tries.released) {
        holder.release();
    }
    EXPECT_EQ(holder.output(), QByteArray()) << "the other workstation's write ended well";

    EXPECT_EQ(tries.count, 2);
    ASSERT_EQ(key.ok(), held.taken) << (key.ok() ? "" : key.status().description().toStdString());
    if (held.taken) {
        EXPECT_EQ(key.value(), 1);
    } else {
        EXPECT_TRUE(db::isLock(key.status()));
        EXPECT_EQ(MensajeSinClave(key.status()), QString()) << "told as the save's own failure";
    }
    EXPECT_TRUE(responder.shown().isEmpty()) << "a data service shows no dialog";
    EXPECT_EQ(ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("KALINC")).value(), held.taken ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Writes, CounterUnderAWrite,
                         testing::Combine(testing::Values(HeldCounter{"EndedByTheSecondTry", 2, true},
                                                          HeldCounter{"GoingOnPastBoth", 0, false}),
                                          testing::ValuesIn(test::kWriteKinds)),
                         [](const testing::TestParamInfo<std::tuple<HeldCounter, test::WriteKind>>& info) {
                             return std::string(std::get<HeldCounter>(info.param).name) +
                                    test::nameOf(std::get<test::WriteKind>(info.param));
                         });

} // namespace
