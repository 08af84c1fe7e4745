#include "mensajes_fixture.h"

#include <messaging/secuencia_avisos.h>

#include <db/connection.h>
#include <support/held_write.h>
#include <support/patience.h>
#include <support/workstations.h>

#include <QSet>
#include <optional>

namespace dovra::test {
namespace {

using namespace Mensajeria;

// The poll as the main window's Timer3 runs it, with the alerts recorded instead of shown.
class SondeoTest : public MensajesTest {
protected:
    void SetUp() override {
        MensajesTest::SetUp();
        run(QStringLiteral("UPDATE MENMYU SET MYUBINF = 'T'"));
        setPresentadorAvisos([this](Session&, const Aviso& aviso) {
            mostrados << aviso.tipo + aviso.clave;
            EXPECT_EQ(valueOf(QStringLiteral("SELECT MYUBINF FROM MENMYU WHERE MEN3COD = ? AND USU3COD = ?"),
                              {aviso.clave.toInt(), session.strUsuario})
                          .toString(),
                      QStringLiteral("T"))
                << "the stamp is written before the window shows";
        });
    }
    void TearDown() override { setPresentadorAvisos({}); }
    QStringList mostrados;
};

TEST_F(SondeoTest, EachNewMessageIsAnnouncedOnceToEachRecipient) {
    const qint32 uno =
        mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia"), QStringLiteral("jlopez")});
    const qint32 dos = mensaje(QStringLiteral("jlopez"), {QStringLiteral("mgarcia")});
    mensaje(QStringLiteral("mgarcia"), {QStringLiteral("jlopez")});
    SondeoMensajes(session);
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("M%1").arg(uno), QStringLiteral("M%1").arg(dos)}));
    SondeoMensajes(session);
    EXPECT_EQ(mostrados.size(), 2) << "nothing is announced twice";
    EXPECT_TRUE(
        valueOf(QStringLiteral("SELECT MYUBINF FROM MENMYU WHERE MEN3COD = ? AND USU3COD = 'jlopez'"), {uno})
            .isNull())
        << "the other recipient's stamp is his own";
}

// A tick's own reads and claims give up at once under another's write; the alert's window it opens is the
// user's, and what is done from it waits for another's write of either kind the whole busy time, as anywhere.
TEST_F(SondeoTest, WhatTheAlertsWindowDoesWaitsForAnotherWrite) {
    mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia")});
    db::Connection otro;
    ASSERT_TRUE(otro.open(database.options()).ok());
    QList<db::BusyWait::Refusal> enLaVentana;
    setPresentadorAvisos([&otro, &enLaVentana](Session& deLaVentana, const Aviso&) {
        for (const WriteKind kind : kWriteKinds) {
            SCOPED_TRACE(nameOf(kind));
            ASSERT_TRUE(holdWrite(otro, kind).ok());
            EXPECT_TRUE(db::isLock(deLaVentana.cnnConexion.execute(
                QStringLiteral("UPDATE MENMYU SET MYUDLEC = NULL WHERE MEN3COD = 0"))));
            releaseWrite(otro);
            enLaVentana << deLaVentana.cnnConexion.lastBusyRefusal();
        }
    });
    SondeoMensajes(session);
    ASSERT_EQ(enLaVentana.size(), 2) << "no alert shown";
    for (const db::BusyWait::Refusal& refusal : enLaVentana) {
        EXPECT_FALSE(refusal.atOnce);
        EXPECT_GE(refusal.refusedAfterMs, refusal.busyTimeoutMs);
    }
}

// Another workstation's write, which lets readers in, holds the file when the tick claims its alert: the
// claim gives up at once, silently, with nothing announced or claimed, and the next tick after the write
// claims and announces it.
TEST_F(SondeoTest, AClaimThatMeetsAnotherWriteGivesUpAtOnceAndIsMadeAtTheNextTick) {
    const qint32 codigo = mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia")});
    const QString sello =
        QStringLiteral("SELECT MYUBINF FROM MENMYU WHERE MEN3COD = ? AND USU3COD = 'mgarcia'");
    db::Connection otro;
    ASSERT_TRUE(otro.open(database.options()).ok());
    otro.beginTrans();
    ASSERT_TRUE(otro.execute(QStringLiteral("UPDATE MENMYU SET MYUDLEC = NULL WHERE MEN3COD = 0")).ok());
    ASSERT_TRUE(otro.takeWriteLock().ok());

    SondeoMensajes(session);
    const db::BusyWait::Refusal reclamo = session.cnnConexion.lastBusyRefusal();
    EXPECT_TRUE(reclamo.atOnce) << "the claim waited " << reclamo.refusedAfterMs << " ms (busy time "
                                << reclamo.busyTimeoutMs << " ms)";
    EXPECT_EQ(mostrados, QStringList());
    EXPECT_TRUE(valueOf(sello, {codigo}).isNull()) << "the reads went through; the claim wrote nothing";

    ASSERT_TRUE(otro.rollbackTrans().ok());
    SondeoMensajes(session);
    EXPECT_EQ(mostrados, QStringList{QStringLiteral("M%1").arg(codigo)});
}

TEST_F(SondeoTest, ATickShowsABoundedNumberAndTheRestComeNext) {
    for (int i = 0; i < kMaximoAvisosPorTanda + 2; ++i) {
        mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia")});
    }
    SondeoMensajes(session);
    EXPECT_EQ(mostrados.size(), kMaximoAvisosPorTanda);
    SondeoMensajes(session);
    EXPECT_EQ(mostrados.size(), kMaximoAvisosPorTanda + 2);
    EXPECT_EQ(QSet<QString>(mostrados.begin(), mostrados.end()).size(), mostrados.size());
}

// A candidate another workstation claimed first is skipped, a busy database ends the tick, and neither
// holds up or repeats the alerts already shown.
TEST_F(SondeoTest, TheSequenceSkipsClaimsTakenElsewhereAndStopsWhenBusy) {
    const QList<Aviso> candidatos{{QStringLiteral("M"), QStringLiteral("1"), {}},
                                  {QStringLiteral("M"), QStringLiteral("2"), {}},
                                  {QStringLiteral("M"), QStringLiteral("4"), {}},
                                  {QStringLiteral("M"), QStringLiteral("99"), {}}};
    int sonidos = 0;
    const int mostradas = LanzarAvisos(
        session, candidatos,
        [](const Aviso& aviso) {
            return aviso.clave == QLatin1String("2")    ? Reclamo::Ajeno
                   : aviso.clave == QLatin1String("99") ? Reclamo::Ocupado
                                                        : Reclamo::Propio;
        },
        [&sonidos] { ++sonidos; });
    EXPECT_EQ(mostradas, 2);
    EXPECT_EQ(sonidos, 1);
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("M1"), QStringLiteral("M4")}));

    EXPECT_EQ(
        LanzarAvisos(
            session, candidatos, [](const Aviso&) { return Reclamo::Ajeno; }, [&sonidos] { ++sonidos; }),
        0);
    EXPECT_EQ(sonidos, 1) << "no sound without an alert";
}

TEST_F(SondeoTest, AnAlertIsClaimedOnceEvenWhenItsMessageIsGone) {
    const qint32 codigo = mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia")});
    run(QStringLiteral("DELETE FROM MENMEN WHERE MEN1COD = ?"), {codigo});
    SondeoMensajes(session);
    // The recipient row is claimed, so it is not met again at every tick; its window shows an empty strip,
    // as for any message gone between the poll and the window.
    EXPECT_EQ(mostrados.size(), 1);
    SondeoMensajes(session);
    EXPECT_EQ(mostrados.size(), 1);
}

// One user logged in at two workstations and two other recipients, all polling at once until none of their
// messages is left unclaimed: every message is announced exactly once to each recipient. A message still
// unclaimed was not announced before the workstations' patience ran out; one claimed and shown by none of
// its recipient's workstations is lost, which no load explains.
TEST_F(SondeoTest, SeveralWorkstationsAnnounceEachMessageOncePerRecipient) {
    QList<qint32> codigos;
    for (int i = 0; i < 12; ++i) {
        codigos << mensaje(QStringLiteral("poneil"),
                           {QStringLiteral("mgarcia"), QStringLiteral("jlopez"), QStringLiteral("admin")});
    }
    std::vector<std::pair<QString, std::unique_ptr<Workstation>>> puestos;
    for (const char* usuario : {"mgarcia", "mgarcia", "jlopez", "admin"}) {
        puestos.emplace_back(
            QString::fromLatin1(usuario),
            std::make_unique<Workstation>(
                QStringLiteral(MESSAGING_WORKER),
                QStringList{database.path(), QStringLiteral("sondeo"), QString::fromLatin1(usuario)}));
    }
    QHash<QString, QStringList> anunciados;
    for (auto& [usuario, puesto] : puestos) {
        // Its login, then its whole patience.
        const std::optional<QStringList> lineas = puesto->finish(2 * kPatienceMs);
        ASSERT_TRUE(lineas.has_value()) << usuario.toStdString();
        anunciados[usuario] += *lineas;
    }
    for (const char* usuario : {"mgarcia", "jlopez", "admin"}) {
        SCOPED_TRACE(usuario);
        QStringList reclamados;
        QStringList sinReclamar;
        for (qint32 codigo : codigos) {
            const QVariant sello =
                valueOf(QStringLiteral("SELECT MYUBINF FROM MENMYU WHERE MEN3COD = ? AND USU3COD = ?"),
                        {codigo, QString::fromLatin1(usuario)});
            (sello.isNull() ? sinReclamar : reclamados) << QString::number(codigo);
        }
        EXPECT_EQ(sinReclamar, QStringList()) << "not announced before the workstations' patience ran out";
        QStringList vistos = anunciados.value(QString::fromLatin1(usuario));
        vistos.sort();
        reclamados.sort();
        EXPECT_EQ(vistos, reclamados) << "each claimed message is shown once, at one workstation";
    }
}

TEST_F(SondeoTest, TwoWorkstationsDeletingForGoodTogetherPurgeTheMessage) {
    const qint32 codigo = mensaje(QStringLiteral("admin"), {QStringLiteral("jlopez")});
    std::vector<std::unique_ptr<Workstation>> puestos;
    for (const char* usuario : {"admin", "jlopez"}) {
        auto puesto =
            std::make_unique<Workstation>(QStringLiteral(MESSAGING_WORKER),
                                          QStringList{database.path(), QStringLiteral("eliminar"),
                                                      QString::fromLatin1(usuario), QString::number(codigo)});
        ASSERT_EQ(puesto->readLine(), "listo");
        puestos.push_back(std::move(puesto));
    }
    // Both have written their flag without seeing the other's; both commit now.
    for (auto& puesto : puestos) {
        puesto->release();
    }
    for (auto& puesto : puestos) {
        EXPECT_EQ(puesto->finish(), QStringList{QStringLiteral("hecho")});
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEN WHERE MEN1COD = ?"), {codigo}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMYU WHERE MEN3COD = ?"), {codigo}), 0);
}

} // namespace
} // namespace dovra::test
