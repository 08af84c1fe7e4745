/*
 * Checks what reading, binning, restoring, moving and deleting for good do to a stored message.
 * State lives in two places: MENMEN holds the sender's flags and the folder, MENMYU one row per
 * recipient with that person's flags and read time. Each test creates a message through the
 * fixture, acts on it as a given user and reads the columns back. Someone who is no party to the
 * message gets a successful status and changes nothing, so the tests check the rows as well as the
 * status.
 */
#include "mensajes_fixture.h"

#include <messaging/mensajeria.h>

#include <db/connection.h>

namespace dovra::test {
namespace {

using namespace Mensajeria;

// de reads the message's own row and para the row of one recipient, so a test can show that a
// change reached one and spared the other.
class EstadoMensajeTest : public MensajesTest {
protected:
    QVariant de(const char* columna, qint32 codigo) {
        // The column name is put into the SQL text because a placeholder can stand only for a
        // value; the message code is bound.
        return valueOf(QStringLiteral("SELECT %1 FROM MENMEN WHERE MEN1COD = ?").arg(QLatin1String(columna)),
                       {codigo});
    }
    QVariant para(const char* columna, qint32 codigo, const QString& usuario) {
        return valueOf(QStringLiteral("SELECT %1 FROM MENMYU WHERE MEN3COD = ? AND USU3COD = ?")
                           .arg(QLatin1String(columna)),
                       {codigo, usuario});
    }
    bool existe(qint32 codigo) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEN WHERE MEN1COD = ?"), {codigo}) > 0;
    }
};

TEST_F(EstadoMensajeTest, ReadMarkingTouchesOnlyTheRecipientsOwnRow) {
    const qint32 codigo =
        mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia"), QStringLiteral("jlopez")});
    // admin is the sender and has no recipient row here, so the call succeeds and marks nobody's
    // copy as read.
    ASSERT_TRUE(MarcarMensajeLeido(session.cnnConexion, codigo, QStringLiteral("admin")).ok());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMYU WHERE MEN3COD = ? AND MYUDLEC IS NOT NULL"),
                     {codigo}),
              0);

    // An old time in both rows makes the outcomes distinguishable: mgarcia's must become today's,
    // while jlopez's must still be the year 2000.
    run(QStringLiteral("UPDATE MENMYU SET MYUDLEC = '2000-01-01 00:00:00' WHERE MEN3COD = ?"), {codigo});
    ASSERT_TRUE(MarcarMensajeLeido(session.cnnConexion, codigo, QStringLiteral("mgarcia")).ok());
    EXPECT_EQ(para("MYUDLEC", codigo, QStringLiteral("mgarcia")).toString().left(10),
              QDate::currentDate().toString(Qt::ISODate))
        << "a second reading overwrites the first";
    EXPECT_EQ(para("MYUDLEC", codigo, QStringLiteral("jlopez")).toString(),
              QStringLiteral("2000-01-01 00:00:00"));
}

// Who bins and restores what: each party its own flag, the sender who also wrote to himself as the
// sender, somebody else nothing at all.
TEST_F(EstadoMensajeTest, BinAndRestoreChangeOnlyTheCallersView) {
    // The three flags expected after the named user bins the message. For admin it is the sender's
    // flag alone; asanz is no party, so all three stay "F".
    struct Caso {
        const char* usuario;
        const char* remitente; // MENBBOR after the bin
        const char* mgarcia;   // her MYUBBOR after the bin
        const char* jlopez;
    };
    const Caso casos[] = {
        {"admin", "T", "F", "F"},
        {"mgarcia", "F", "T", "F"},
        {"jlopez", "F", "F", "T"},
        {"asanz", "F", "F", "F"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.usuario);
        // A new message for each case, so no flag is carried over from the one before.
        const qint32 codigo =
            mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia"), QStringLiteral("jlopez")});
        ASSERT_TRUE(BorrarMensaje(session.cnnConexion, codigo, QString::fromLatin1(caso.usuario)).ok());
        EXPECT_EQ(de("MENBBOR", codigo).toString(), QLatin1String(caso.remitente));
        EXPECT_EQ(para("MYUBBOR", codigo, QStringLiteral("mgarcia")).toString(), QLatin1String(caso.mgarcia));
        EXPECT_EQ(para("MYUBBOR", codigo, QStringLiteral("jlopez")).toString(), QLatin1String(caso.jlopez));
        // Restored by the same user who binned it; afterwards no flag may be "T", whichever row it
        // was in.
        ASSERT_TRUE(RestaurarMensaje(session.cnnConexion, codigo, QString::fromLatin1(caso.usuario)).ok());
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMYU WHERE MEN3COD = ? AND MYUBBOR = 'T'"),
                         {codigo}),
                  0);
        EXPECT_EQ(de("MENBBOR", codigo).toString(), QStringLiteral("F"));
    }

    // mgarcia is both sender and recipient here. Binning sets MENBBOR and leaves her recipient row
    // at "F", so the sender's side is the one that counts.
    const qint32 propio = mensaje(QStringLiteral("mgarcia"), {QStringLiteral("mgarcia")});
    ASSERT_TRUE(BorrarMensaje(session.cnnConexion, propio, QStringLiteral("mgarcia")).ok());
    EXPECT_EQ(de("MENBBOR", propio).toString(), QStringLiteral("T"));
    EXPECT_EQ(para("MYUBBOR", propio, QStringLiteral("mgarcia")).toString(), QStringLiteral("F"));
}

TEST_F(EstadoMensajeTest, RestoringKeepsTheFolderEvenWhenItIsGone) {
    const qint32 codigo = mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia")});
    // The folder is written directly, because MoverMensaje accepts only a folder that exists and
    // belongs to the user.
    run(QStringLiteral("UPDATE MENMEN SET CAR2COD = 7 WHERE MEN1COD = ?"), {codigo});
    ASSERT_TRUE(BorrarMensaje(session.cnnConexion, codigo, QStringLiteral("mgarcia")).ok());
    ASSERT_TRUE(RestaurarMensaje(session.cnnConexion, codigo, QStringLiteral("mgarcia")).ok());
    // Binning and restoring change flags only, so the message returns to folder 7 without a check
    // that the folder is still there.
    EXPECT_EQ(de("CAR2COD", codigo).toInt(), 7);
}

TEST_F(EstadoMensajeTest, TheLastPartyToDeleteForGoodPurgesTheMessage) {
    // Key 50 is chosen here and passed to mensaje below, which ties the recording to the message
    // so that the purge can be seen to remove it too.
    run(QStringLiteral("INSERT INTO MENVOZ (VOZ1COD, VOZCDES, VOZNLON) VALUES (50, x'00', 1)"));
    const qint32 codigo =
        mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia"), QStringLiteral("jlopez")}, 50);
    // Of the two recipients and the sender, jlopez and admin delete; asanz is no party and his
    // call must not count. mgarcia still holds the message, so it has to survive all three calls.
    ASSERT_TRUE(EliminarMensaje(session.cnnConexion, codigo, QStringLiteral("jlopez")).ok());
    ASSERT_TRUE(EliminarMensaje(session.cnnConexion, codigo, QStringLiteral("asanz")).ok());
    ASSERT_TRUE(EliminarMensaje(session.cnnConexion, codigo, QStringLiteral("admin")).ok());
    EXPECT_TRUE(existe(codigo));
    EXPECT_EQ(de("MENBBOF", codigo).toString(), QStringLiteral("T"));
    EXPECT_EQ(para("MYUBBOF", codigo, QStringLiteral("jlopez")).toString(), QStringLiteral("T"));
    // NULL, not "F", is the state of a deletion flag that has not been set.
    EXPECT_TRUE(para("MYUBBOF", codigo, QStringLiteral("mgarcia")).isNull());

    // mgarcia is the last party left, so her call removes the message, both recipient rows and the
    // recording.
    ASSERT_TRUE(EliminarMensaje(session.cnnConexion, codigo, QStringLiteral("mgarcia")).ok());
    EXPECT_FALSE(existe(codigo));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMYU WHERE MEN3COD = ?"), {codigo}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENVOZ WHERE VOZ1COD = 50")), 0);

    // With no recipients the sender is the only party, and a single deletion purges at once.
    const qint32 sinDestinatarios = mensaje(QStringLiteral("mgarcia"), {});
    ASSERT_TRUE(EliminarMensaje(session.cnnConexion, sinDestinatarios, QStringLiteral("mgarcia")).ok());
    EXPECT_FALSE(existe(sinDestinatarios));
}

// Two workstations each delete for good inside a transaction, neither seeing the other's flag when it
// writes: the second commit still purges.
TEST_F(EstadoMensajeTest, TwoPartiesDeletingTogetherPurgeTheMessage) {
    const qint32 codigo = mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia")});
    // A second connection to the same database plays the other workstation.
    db::Connection otra;
    database.open(otra);
    session.cnnConexion.beginTrans();
    otra.beginTrans();
    // Both deletions must succeed while both transactions are open. mgarcia's side still sees the
    // sender's flag unset and admin's side still sees hers unset, so neither call can tell that it
    // is the last; the purge has to follow from the second commit.
    ASSERT_TRUE(EliminarMensaje(session.cnnConexion, codigo, QStringLiteral("mgarcia")).ok());
    ASSERT_TRUE(EliminarMensaje(otra, codigo, QStringLiteral("admin")).ok());
    ASSERT_TRUE(session.cnnConexion.commitTrans().ok());
    ASSERT_TRUE(otra.commitTrans().ok());
    EXPECT_FALSE(existe(codigo));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMYU WHERE MEN3COD = ?"), {codigo}), 0);
}

TEST_F(EstadoMensajeTest, MovesOnlyIntoTheUsersOwnFolders) {
    // One folder for each of three users: 20 for mgarcia, 21 for jlopez, 22 for asanz.
    run(QStringLiteral(
        "INSERT INTO MENCAR (CAR1COD, USU2COD, CARCNOM, CAR2COD) VALUES (20, 'mgarcia', 'A', 0), "
        "(21, 'jlopez', 'B', 0), (22, 'asanz', 'C', 0)"));
    const qint32 codigo = mensaje(QStringLiteral("jlopez"), {QStringLiteral("mgarcia")});
    ASSERT_TRUE(MoverMensaje(session.cnnConexion, codigo, 20, QStringLiteral("mgarcia")).ok());
    EXPECT_EQ(de("CAR2COD", codigo).toInt(), 20);
    // jlopez is the message's sender and owns folder 21, but the folder must belong to the user
    // who moves. Another's folder and one that does not exist, 99, give the same error,
    // kRowDeleted.
    EXPECT_EQ(MoverMensaje(session.cnnConexion, codigo, 21, QStringLiteral("mgarcia")).number(),
              db::errors::kRowDeleted);
    EXPECT_EQ(MoverMensaje(session.cnnConexion, codigo, 99, QStringLiteral("mgarcia")).number(),
              db::errors::kRowDeleted);
    // The refused moves must leave the earlier folder in place.
    EXPECT_EQ(de("CAR2COD", codigo).toInt(), 20);
    // Someone who neither sent nor received it moves nothing, even into a folder of his own.
    ASSERT_TRUE(MoverMensaje(session.cnnConexion, codigo, 22, QStringLiteral("asanz")).ok());
    EXPECT_EQ(de("CAR2COD", codigo).toInt(), 20);
    // Folder 0 means no folder and is stored as NULL, not as 0.
    ASSERT_TRUE(MoverMensaje(session.cnnConexion, codigo, 0, QStringLiteral("mgarcia")).ok());
    EXPECT_TRUE(de("CAR2COD", codigo).isNull());
}

TEST_F(EstadoMensajeTest, ChangesInARolledBackTransactionLeaveNothing) {
    // No recipients, so mgarcia's deletion is the last one needed and purges within the
    // transaction.
    const qint32 codigo = mensaje(QStringLiteral("mgarcia"), {});
    {
        // The guard leaves its scope without a commit, which rolls the transaction back; the block
        // exists to end it before the checks below.
        db::TransactionGuard transaccion(session.cnnConexion);
        ASSERT_TRUE(EliminarMensaje(session.cnnConexion, codigo, QStringLiteral("mgarcia")).ok());
        EXPECT_FALSE(existe(codigo)) << "the connection sees its own pending purge";
    }
    EXPECT_TRUE(existe(codigo));
    // The row is back with its deletion flag unset, so the flag was undone along with the purge.
    EXPECT_TRUE(de("MENBBOF", codigo).isNull());
}

} // namespace
} // namespace dovra::test
