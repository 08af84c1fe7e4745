#include "agenda_fixture.h"

#include <agenda/avisos_agenda.h>
#include <agenda/sondeo_agenda.h>

#include <db/connection.h>
#include <messaging/avisos.h>
#include <messaging/secuencia_avisos.h>
#include <support/patience.h>
#include <support/workstations.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace dovra::test {
namespace {

using Agenda::WallTime;
using Mensajeria::Aviso;

WallTime en(const char* momento) {
    return WallTime::fromIso(QString::fromLatin1(momento));
}

// The polls as the main window's Timer4 and Timer5 run them, at a chosen wall time, with the alerts
// recorded instead of shown. Of mgarcia's sample annotations only 1 (15 December 2026 at 10:00, advance
// alert at 9:30) and 4 (weekly on Mondays and Thursdays at 12:00) keep their alert on.
class SondeoAgenda : public AgendaTest {
protected:
    void SetUp() override {
        AgendaTest::SetUp();
        run(QStringLiteral("UPDATE AGENOT SET NOTBALE = 'F' WHERE NOT1COD NOT IN (1, 4)"));
        Mensajeria::setPresentadorAvisos([this](Session&, const Aviso& aviso) {
            mostrados << aviso.tipo + aviso.clave;
            fechas << aviso.fecha;
        });
    }
    void TearDown() override {
        Mensajeria::setPresentadorAvisos({});
        AgendaTest::TearDown();
    }
    QStringList tanda(const char* momento) {
        mostrados.clear();
        Agenda::SondeoAnotacionesEn(session, en(momento));
        Agenda::SondeoRecogidasEn(session, en(momento));
        return mostrados;
    }
    // A daily pick-up of mgarcia's from 1 March 2026, announced two hours ahead (PDMNAVI 2, PDMNTUA 1).
    void recogida(qint32 codigo, const QVariant& proxima, const QVariant& fin = {},
                  const QVariant& unidad = 1, const QVariant& antelacion = 2) {
        run(QStringLiteral(
                "INSERT INTO LABPDM (PDM1COD, USU2COD, CLI2COD, PDMCDES, PDMBAVI, PDMDPRO, PDMNAVI, "
                "PDMNTUA, PDMNFRE, PDMNOPC, PDMNREP, PDMNORD, PDMNSEM, PDMDINI, PDMDFIN, PDMNINR, "
                "PDMBLAB) VALUES (?, 'mgarcia', 'C0001', 'Palés vacíos', 'T', ?, ?, ?, 1, 0, 1, 0, "
                "0, '2026-03-01', ?, 0, 'F')"),
            {codigo, proxima, antelacion, unidad, fin});
    }
    QString proxima(qint32 codigo) {
        return valueOf(QStringLiteral("SELECT PDMDPRO FROM LABPDM WHERE PDM1COD = ?"), {codigo}).toString();
    }
    QStringList mostrados;
    QList<QDateTime> fechas;
};

// Each tick of the day, in order, and what it raises.
TEST_F(SondeoAgenda, AnAnnotationIsAnnouncedOnceAtItsAdvanceAlertAndOnceAtItsTime) {
    const std::vector<std::pair<const char*, QStringList>> ticks{
        {"2026-12-15 09:00:00", {}},     {"2026-12-15 09:30:00", {"V1"}}, {"2026-12-15 09:45:00", {}},
        {"2026-12-15 10:00:00", {"A1"}}, {"2026-12-15 10:05:00", {}},
    };
    for (const auto& [momento, esperados] : ticks) {
        EXPECT_EQ(tanda(momento), esperados) << momento;
    }
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTTINA FROM AGENOT WHERE NOT1COD = 1")).toString(),
              "2026-12-15 09:30:00");
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTTINF FROM AGENOT WHERE NOT1COD = 1")).toString(),
              "2026-12-15 10:00:00");
    // An advance alert moved later comes again.
    run(QStringLiteral("UPDATE AGENOT SET NOTTAVI = '2026-12-15 10:20:00' WHERE NOT1COD = 1"));
    EXPECT_EQ(tanda("2026-12-15 10:20:00"), QStringList{"V1"});
    EXPECT_EQ(tanda("2026-12-15 10:25:00"), QStringList{});
}

TEST_F(SondeoAgenda, AMissedAdvanceAlertComesFirstAndAnEarlierDayNeverComes) {
    EXPECT_EQ(tanda("2026-12-15 10:00:00"), QStringList{"V1"});
    EXPECT_EQ(tanda("2026-12-15 10:01:00"), QStringList{"A1"});
    run(QStringLiteral("UPDATE AGENOT SET NOTTINF = NULL, NOTTINA = NULL WHERE NOT1COD = 1"));
    EXPECT_EQ(tanda("2026-12-16 10:00:00"), QStringList{});
}

// Monday 14 and Thursday 17 December 2026 are occurrences of annotation 4; Tuesday 15 is not.
TEST_F(SondeoAgenda, ARecurringAnnotationIsAnnouncedOnceOnEachOccurrenceDayFromItsTime) {
    run(QStringLiteral("UPDATE AGENOT SET NOTBALE = 'F' WHERE NOT1COD = 1"));
    const std::vector<std::pair<const char*, QStringList>> ticks{
        {"2026-12-14 11:59:00", {}}, {"2026-12-14 12:00:00", {"A4"}}, {"2026-12-14 12:30:00", {}},
        {"2026-12-15 12:00:00", {}}, {"2026-12-17 18:00:00", {"A4"}}, {"2026-12-17 18:01:00", {}},
        {"2026-12-21 00:00:00", {}}, {"2026-12-21 12:00:00", {"A4"}},
    };
    for (const auto& [momento, esperados] : ticks) {
        EXPECT_EQ(tanda(momento), esperados) << momento;
    }
}

// A row that cannot be read is passed over and the others are announced as usual.
TEST_F(SondeoAgenda, ABadRowIsPassedOver) {
    run(QStringLiteral("INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTBALE, NOTTDAT, USU2COD, NOTNFRE, NOTNSEM) "
                       "VALUES (40, 'Rota', 'T', '2026-12-14 08:00:00', 'mgarcia', 2, 'lunes'), "
                       "(41, 'Sin fecha', 'T', 'pronto', 'mgarcia', 1, 0)"));
    EXPECT_EQ(tanda("2026-12-14 12:00:00"), QStringList{"A4"});
    EXPECT_EQ(tanda("2026-12-15 10:00:00"), QStringList{"V1"});
}

// Once claimed, an alert stays claimed: a tick that ends on a busy database leaves the rest for the next
// one and never raises again what it showed.
TEST_F(SondeoAgenda, ATickThatFailsNeverRaisesAgainWhatItShowed) {
    run(QStringLiteral("UPDATE AGENOT SET NOTTAVI = NULL WHERE NOT1COD = 1"));
    run(QStringLiteral("UPDATE AGENOT SET NOTTDAT = '2026-12-14 10:00:00' WHERE NOT1COD = 1"));
    db::Connection otra;
    db::ConnectionOptions opciones = database.options();
    opciones.busyTimeoutMs = 50;
    ASSERT_TRUE(otra.open(opciones).ok());
    Mensajeria::setPresentadorAvisos([this, &otra](Session&, const Aviso& aviso) {
        mostrados << aviso.tipo + aviso.clave;
        // Another workstation takes the write lock and holds it past the rest of the tick.
        otra.beginTrans();
        ASSERT_TRUE(otra.execute(QStringLiteral("UPDATE AGEFES SET FES1COD = FES1COD")).ok());
        ASSERT_TRUE(otra.takeWriteLock().ok());
    });
    session.cnnConexion.close();
    db::ConnectionOptions impaciente = database.options();
    impaciente.busyTimeoutMs = 50;
    ASSERT_TRUE(session.cnnConexion.open(impaciente).ok());
    // Annotation 4 (a series begun in September) comes before annotation 1, whose claim meets the write and
    // gives up at once, as a tick's step does.
    EXPECT_EQ(tanda("2026-12-14 12:00:00"), QStringList{"A4"});
    const db::BusyWait::Refusal reclamo = session.cnnConexion.lastBusyRefusal();
    EXPECT_TRUE(reclamo.atOnce) << "the claim waited " << reclamo.refusedAfterMs << " ms";
    ASSERT_TRUE(otra.rollbackTrans().ok());
    Mensajeria::setPresentadorAvisos(
        [this](Session&, const Aviso& aviso) { mostrados << aviso.tipo + aviso.clave; });
    EXPECT_EQ(tanda("2026-12-14 12:01:00"), QStringList{"A1"});
    EXPECT_EQ(tanda("2026-12-14 12:02:00"), QStringList{});
}

// The daily pick-up of the example: alert date 13 March 22:00, two hours ahead of the pick-up.
TEST_F(SondeoAgenda, APickUpIsAnnouncedAtItsAlertDateAndMovesOnToTheNextOccurrence) {
    recogida(1, QStringLiteral("2026-03-13 22:00:00"));
    EXPECT_EQ(tanda("2026-03-13 21:59:00"), QStringList{});
    EXPECT_EQ(tanda("2026-03-13 22:00:00"), QStringList{"P1"});
    EXPECT_EQ(fechas.last(), QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    EXPECT_EQ(proxima(1), "2026-03-14 22:00:00");
    EXPECT_EQ(tanda("2026-03-13 22:30:00"), QStringList{});
    // Occurrences missed while no workstation ran come one a tick, until the alert date is ahead again.
    fechas.clear();
    EXPECT_EQ(tanda("2026-03-16 10:00:00"), QStringList{"P1"});
    EXPECT_EQ(tanda("2026-03-16 10:00:00"), QStringList{"P1"});
    EXPECT_EQ(tanda("2026-03-16 10:00:00"), QStringList{});
    EXPECT_EQ(fechas, (QList<QDateTime>{QDateTime(QDate(2026, 3, 15), QTime(0, 0)),
                                        QDateTime(QDate(2026, 3, 16), QTime(0, 0))}));
    EXPECT_EQ(proxima(1), "2026-03-16 22:00:00");
}

// The last occurrence of a series is announced, then the pick-up has no alert date left. A row whose
// advance cannot be read is passed over without holding up the others.
TEST_F(SondeoAgenda, AFinishedSeriesAndUnreadableRows) {
    recogida(1, QStringLiteral("2026-03-13 22:00:00"), QStringLiteral("2026-03-14"));
    recogida(2, QStringLiteral("2026-03-13 08:00:00"), {}, 7);
    recogida(3, QStringLiteral("2026-03-13 09:00:00"), {}, 1, {});
    recogida(4, QStringLiteral("2026-03-13 10:00:00"), {}, 2, 1);
    EXPECT_EQ(tanda("2026-03-13 23:00:00"), (QStringList{"P4", "P1"}));
    EXPECT_EQ(proxima(4), "2026-03-14 00:00:00") << "a day ahead of 15 March";
    EXPECT_TRUE(valueOf(QStringLiteral("SELECT PDMDPRO FROM LABPDM WHERE PDM1COD = 1")).isNull());
    EXPECT_EQ(proxima(2), "2026-03-13 08:00:00");
    EXPECT_EQ(tanda("2026-03-13 23:30:00"), QStringList{});
}

// One user logged in at two workstations, both polling at once until nothing due is left unclaimed: each
// due time, advance alert and pick-up occurrence is announced once between them. What is still unclaimed
// was not announced before their patience ran out; a claim shown by neither is lost, which no load explains.
TEST_F(SondeoAgenda, TwoWorkstationsOfOneUserAnnounceEachAlertOnce) {
    recogida(1, QStringLiteral("2026-12-12 22:00:00"));
    const QString sinReclamar = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM AGENOT WHERE NOT1COD = 1 AND (NOTTINA IS NULL OR NOTTINA < NOTTAVI)) + "
        "(SELECT COUNT(*) FROM AGENOT WHERE NOT1COD = 1 AND (NOTTINF IS NULL OR NOTTINF < NOTTDAT)) + "
        "(SELECT COUNT(*) FROM LABPDM WHERE PDM1COD = 1 AND PDMDPRO <= '2026-12-15 12:00:00')");
    std::vector<std::unique_ptr<Workstation>> puestos;
    for (int i = 0; i < 2; ++i) {
        puestos.push_back(std::make_unique<Workstation>(
            QStringLiteral(AGENDA_WORKER),
            QStringList{database.path(), QStringLiteral("sondeo"), QStringLiteral("mgarcia"),
                        QStringLiteral("2026-12-15 12:00:00"), sinReclamar}));
    }
    QStringList anunciados;
    for (auto& puesto : puestos) {
        // Its login, then its whole patience.
        const std::optional<QStringList> lineas = puesto->finish(2 * kPatienceMs);
        ASSERT_TRUE(lineas.has_value());
        anunciados += *lineas;
    }
    ASSERT_EQ(valueOf(sinReclamar).toInt(), 0) << "not announced before the workstations' patience ran out";
    anunciados.sort();
    // Annotation 1 (advance alert and time), and the pick-ups of 13, 14 and 15 December; annotation 4 does
    // not occur on a Tuesday.
    EXPECT_EQ(anunciados, (QStringList{"A1", "P1", "P1", "P1", "V1"})) << "each claim is shown once";
    EXPECT_EQ(proxima(1), "2026-12-15 22:00:00");
}

// The alert of an annotation: its category's picture, "Agenda" or "Aviso" with its own day and time, its
// text, and only the detail, which opens it writable as the day view's grant says.
class AvisoAnotacion : public AgendaTest {
protected:
    void SetUp() override {
        AgendaTest::SetUp();
        Mensajeria::registrarTipoAviso(QStringLiteral("A"), Agenda::RellenarAvisoAnotacion);
        Mensajeria::registrarTipoAviso(QStringLiteral("V"), Agenda::RellenarAvisoAnotacion);
        run(QStringLiteral(
            "INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD) VALUES "
            "('AGE_DIA', 'Agenda diaria', 2, 20, -1)"));
    }
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->objectName() == QLatin1String("Avisos")) {
                delete ventana;
            }
        }
        AgendaTest::TearDown();
    }
    Agenda::DetalleAnotacion* editorAbierto() {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<Agenda::DetalleAnotacion*>(ventana);
                editor && editor->isVisible()) {
                return editor;
            }
        }
        return nullptr;
    }
};

TEST_F(AvisoAnotacion, ShowsTheAnnotationAndItsDetailOpensItAsTheGrantAllows) {
    for (const auto& [tipo, titulo, escritura] :
         {std::tuple{"A", "Agenda 15/12/2026 10:00", "T"}, std::tuple{"V", "Aviso 15/12/2026 10:00", "F"}}) {
        run(QStringLiteral(
                "INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) SELECT PER2COD, "
                "'AGE_DIA', ?, 0 FROM ACCUSU WHERE USU1COD = 'mgarcia'"),
            {QString::fromLatin1(escritura)});
        Mensajeria::Avisos* ventana =
            Mensajeria::Avisos::Mostrar(session, {QString::fromLatin1(tipo), QStringLiteral("1"), {}});
        EXPECT_EQ(ventana->labTitulo->text(), QString::fromUtf8(titulo));
        EXPECT_EQ(ventana->labDescripcion->text(), "Auditoría interna del almacén");
        EXPECT_FALSE(ventana->picIcono->pixmap().isNull()) << "the category's picture";
        EXPECT_TRUE(ventana->imgResponder->isHidden());
        ventana->imgDetalle->click();
        flushDeferredDeletes();
        // The editor reads its annotation once its show has been handled.
        QCoreApplication::processEvents();
        Agenda::DetalleAnotacion* editor = editorAbierto();
        ASSERT_NE(editor, nullptr) << tipo;
        EXPECT_EQ(editor->lonCodigo(), 1);
        EXPECT_EQ(editor->booEscritura(), QLatin1String(escritura) == QLatin1String("T")) << tipo;
        cerrar(editor);
    }
}

TEST_F(AvisoAnotacion, AnotherUsersAnnotationShowsNothing) {
    Mensajeria::Avisos* ventana =
        Mensajeria::Avisos::Mostrar(session, {QStringLiteral("A"), QStringLiteral("10"), {}});
    EXPECT_TRUE(ventana->labTitulo->text().isEmpty());
    EXPECT_TRUE(ventana->labDescripcion->text().isEmpty());
}

} // namespace
} // namespace dovra::test
