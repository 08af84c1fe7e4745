/*
 * Checks how a pooled database connection is lent and taken back. A PooledConnection takes a slot
 * for as long as its scope lasts, while ObtenerConexion and LiberarConexion do the same by hand.
 * On both paths the tests leave transactions open and look at the slot's in-use flag, the
 * transaction level and the row count afterwards. Further tests cover a full pool, a pool closed
 * under its holder, where slots get their password, and the keys dropped when a session ends.
 */
#include <db/derived_keys.h>
#include <foundation/pooled_connection.h>
#include <support/session_fixture.h>

using namespace dovra;
using namespace dovra::Conexion;

namespace {

class Pooled : public test::SessionTest {
protected:
    Pooled() : test::SessionTest(QStringLiteral("Inicio.dat")) {}

    void SetUp() override {
        test::SessionTest::SetUp();
        session.pool.IniciarPoolConexiones(database.options());
    }

    static constexpr auto kInsert = "INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALPOO', 7)";
    static constexpr auto kCount = "SELECT COUNT(*) FROM ACCCLT WHERE CLTCTAB = 'KALPOO'";
};

TEST_F(Pooled, LeavingTheScopeRollsBackWhatWasNotCommittedAndGivesTheSlotBack) {
    db::Connection* held = nullptr;
    {
        // The scope opens two nested transactions and commits neither, so a single rollback on
        // leaving would still leave the level at 1.
        PooledConnection connection(session.pool);
        ASSERT_TRUE(connection.taken());
        // The address is kept past the scope because the connection belongs to the pool, not to
        // its holder; the checks after the scope read it again.
        held = &connection.connection();
        EXPECT_TRUE(session.pool.PoolConexiones[0].booEnUso);
        held->beginTrans();
        held->beginTrans();
        ASSERT_TRUE(held->execute(QString::fromLatin1(kInsert)).ok());
    }
    EXPECT_FALSE(session.pool.PoolConexiones[0].booEnUso);
    EXPECT_EQ(held->transactionLevel(), 0) << "every nested level is rolled back";
    EXPECT_EQ(valueOf(QString::fromLatin1(kCount)).toInt(), 0);

    PooledConnection next(session.pool);
    ASSERT_TRUE(next.taken());
    EXPECT_EQ(&next.connection(), held) << "the open connection serves the next holder";
    EXPECT_EQ(next.connection().transactionLevel(), 0);
}

TEST_F(Pooled, GivingASlotBackRollsBackWhatItsHolderLeftOpen) {
    const qint16 slot = session.pool.ObtenerConexion();
    ASSERT_GE(slot, 0);
    db::Connection& held = session.pool.connection(slot);
    held.beginTrans();
    held.beginTrans();
    ASSERT_TRUE(held.execute(QString::fromLatin1(kInsert)).ok());
    session.pool.LiberarConexion(slot);
    EXPECT_FALSE(session.pool.PoolConexiones[std::size_t(slot)].booEnUso);
    EXPECT_EQ(held.transactionLevel(), 0);

    // Getting the same slot again matters: the reference taken before must still be the connection
    // this second holder uses.
    ASSERT_EQ(session.pool.ObtenerConexion(), slot);
    db::TransactionGuard next(held);
    // This commit is the real probe. Had the insert stayed pending in an open transaction, it
    // would become permanent here and the count would be 1.
    ASSERT_TRUE(next.commit().ok());
    EXPECT_EQ(valueOf(QString::fromLatin1(kCount)).toInt(), 0)
        << "the next holder's commit applies nothing left over";
    session.pool.LiberarConexion(slot);
}

TEST_F(Pooled, WhatWasCommittedStays) {
    {
        PooledConnection connection(session.pool);
        // Declared after the connection, the guard is destroyed before it, so the transaction is
        // settled while the slot is still held.
        db::TransactionGuard transaction(connection.connection());
        ASSERT_TRUE(connection.connection().execute(QString::fromLatin1(kInsert)).ok());
        ASSERT_TRUE(transaction.commit().ok());
    }
    EXPECT_EQ(valueOf(QString::fromLatin1(kCount)).toInt(), 1);
}

TEST_F(Pooled, AFullPoolTellsTheUserAndGivesNothingBack) {
    // Setting the flags by hand fills the pool without opening a single connection.
    for (EntradaPool& slot : session.pool.PoolConexiones) {
        slot.booEnUso = true;
    }
    {
        PooledConnection connection(session.pool);
        EXPECT_FALSE(connection.taken());
    }
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Error de conexión.")));
    EXPECT_TRUE(session.pool.PoolConexiones[0].booEnUso) << "a scope that took nothing frees nothing";
}

TEST_F(Pooled, AConnectionClosedUnderTheScopeIsStillGivenBack) {
    {
        PooledConnection connection(session.pool);
        connection.connection().beginTrans();
        // The connection is closed while a transaction is open and its holder is still in scope,
        // so the holder's destructor works on a closed connection and must still clear the flag.
        session.pool.CerrarConexiones();
    }
    EXPECT_FALSE(session.pool.PoolConexiones[0].booEnUso);
}

// The pool keeps the password's holder and asks it for each slot it opens; a password given as it is is not
// kept, so no slot opens on it.
TEST_F(Pooled, SlotsAskThePasswordsHolderAndAGivenPasswordIsNotKept) {
    QString held = QStringLiteral("otra contraseña");
    db::ConnectionOptions options = database.options();
    // The lambda captures held by reference, so changing that string later changes the pool's next
    // answer without starting the pool again.
    options.password = db::PasswordSource::Holder([&held] { return held; });
    session.pool.IniciarPoolConexiones(options);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    // The temporary dies at the end of the statement, so a slot it took is free again before the
    // next check.
    EXPECT_FALSE(PooledConnection(session.pool).taken());
    held = database.options().password.ask();
    EXPECT_TRUE(PooledConnection(session.pool).taken()) << "the holder was asked again";

    // Closing first means that no connection opened with the right password is left to serve the
    // next request.
    session.pool.CerrarConexiones();
    options.password = held;
    session.pool.IniciarPoolConexiones(options);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    EXPECT_FALSE(PooledConnection(session.pool).taken());
    // Both scripted clicks were used up, so each of the two failed attempts did show its message.
    EXPECT_EQ(responder.unanswered(), 0);
}

TEST(SessionEnd, WipesTheKeysKeptForItsConnections) {
    // The database is declared outside the inner block so that it outlives the session; the count
    // after the block then reflects the session's end alone.
    const test::TemporaryDatabase database;
    {
        Session session;
        database.open(session.cnnConexion);
        EXPECT_GT(db::derived_keys::keptCount(), 0U);
    }
    EXPECT_EQ(db::derived_keys::keptCount(), 0U);
}

} // namespace
