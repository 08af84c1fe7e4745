#include "mensajes_fixture.h"

#include <messaging/secuencia_avisos.h>

#include <db/connection.h>

#include <QProcess>
#include <QSet>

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

// One user logged in at two workstations and two other recipients, all polling at once: every message is
// announced exactly once to each recipient.
TEST_F(SondeoTest, SeveralWorkstationsAnnounceEachMessageOncePerRecipient) {
    QList<qint32> codigos;
    for (int i = 0; i < 12; ++i) {
        codigos << mensaje(QStringLiteral("poneil"),
                           {QStringLiteral("mgarcia"), QStringLiteral("jlopez"), QStringLiteral("admin")});
    }
    struct Puesto {
        QString usuario;
        std::unique_ptr<QProcess> proceso;
    };
    std::vector<Puesto> puestos;
    for (const char* usuario : {"mgarcia", "mgarcia", "jlopez", "admin"}) {
        auto proceso = std::make_unique<QProcess>();
        proceso->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso->start(
            QStringLiteral(MESSAGING_WORKER),
            {database.path(), QStringLiteral("sondeo"), QString::fromLatin1(usuario), QStringLiteral("40")});
        puestos.push_back({QString::fromLatin1(usuario), std::move(proceso)});
    }
    QHash<QString, QStringList> anunciados;
    for (Puesto& puesto : puestos) {
        ASSERT_TRUE(puesto.proceso->waitForFinished(60000));
        ASSERT_EQ(puesto.proceso->exitCode(), 0);
        anunciados[puesto.usuario] += QString::fromUtf8(puesto.proceso->readAllStandardOutput())
                                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList esperados;
    for (qint32 codigo : codigos) {
        esperados << QString::number(codigo);
    }
    for (const char* usuario : {"mgarcia", "jlopez", "admin"}) {
        QStringList vistos = anunciados.value(QString::fromLatin1(usuario));
        vistos.sort();
        QStringList todos = esperados;
        todos.sort();
        EXPECT_EQ(vistos, todos) << usuario;
    }
}

TEST_F(SondeoTest, TwoWorkstationsDeletingForGoodTogetherPurgeTheMessage) {
    const qint32 codigo = mensaje(QStringLiteral("admin"), {QStringLiteral("jlopez")});
    std::vector<std::unique_ptr<QProcess>> puestos;
    for (const char* usuario : {"admin", "jlopez"}) {
        auto proceso = std::make_unique<QProcess>();
        proceso->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso->start(QStringLiteral(MESSAGING_WORKER),
                       {database.path(), QStringLiteral("eliminar"), QString::fromLatin1(usuario),
                        QString::number(codigo)});
        ASSERT_TRUE(proceso->waitForReadyRead(30000));
        ASSERT_EQ(proceso->readLine().trimmed(), "listo");
        puestos.push_back(std::move(proceso));
    }
    // Both have written their flag without seeing the other's; both commit now.
    for (auto& proceso : puestos) {
        proceso->write("\n");
        proceso->closeWriteChannel();
    }
    for (auto& proceso : puestos) {
        ASSERT_TRUE(proceso->waitForFinished(30000));
        EXPECT_EQ(proceso->readAllStandardOutput().trimmed(), "hecho");
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEN WHERE MEN1COD = ?"), {codigo}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMYU WHERE MEN3COD = ?"), {codigo}), 0);
}

} // namespace
} // namespace dovra::test
