/*
 * Exercises the corrective-action editor on the fixture's non-conformities: the tests open a
 * window, drive its buttons, fields and methods, and after a save read the stored rows back with
 * SQL. Edits stay in the window's memory until BotGrabar, which replaces the stored actions and
 * realisations under new keys or refuses and leaves both the rows and the window's copy as they
 * were. Refusals are recognised by their text in the dialogs logged by responder. That log grows
 * through a test, so an expected count includes the dialogs of earlier steps.
 */
#include "editor_fixture.h"

#include <nonconformities/accion_correctiva.h>
#include <nonconformities/ficha_realizacion.h>

#include <db/values.h>
#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_list.h>
#include <support/patience.h>
#include <support/workstations.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace dovra;

namespace {

const QString kBorrado =
    QStringLiteral("Error de bloqueo. Es posible que el registro accedido haya sido borrado de "
                   "la base de datos desde otra conexión.");

const QString kMaximoAcciones =
    QStringLiteral("Ha superado el número máximo de acciones correctivas que soporta el sistema.");

class AccionCorrectivaTest : public test::EditorTest {
protected:
    // Reads one column in display order, so comparing with an expected list checks the contents
    // and the order at once.
    static QStringList filas(RegisterList& lista, int columna) {
        QStringList textos;
        for (int posicion = 0; posicion < lista.count(); ++posicion) {
            textos << lista.text(posicion, columna);
        }
        return textos;
    }
    // The realisations stored for the non-conformity in order: "action's place|realiser|result".
    QStringList realizacionesGuardadas(qint32 incidencia, qint32 noConformidad) {
        QStringList hechas;
        db::Recordset r;
        // Keys change at every save, so a realisation is tied to its action by place instead: the
        // subquery counts the actions of the same non-conformity whose key is not above its own.
        // With actions 9501 and 9502, a realisation of 9502 gives 2.
        EXPECT_TRUE(
            r.open(session.cnnConexion,
                   QStringLiteral("SELECT (SELECT COUNT(*) FROM KALACC A WHERE A.INC2COD = R.INC2COD AND "
                                  "A.NOC2COD = R.NOC2COD AND A.ACC1COD <= R.ACC2COD), R.REA2USU, R.RACCREV "
                                  "FROM KALRAC R WHERE R.INC2COD = ? AND R.NOC2COD = ? "
                                  "ORDER BY R.ACC2COD, R.RAC1COD"),
                   {incidencia, noConformidad})
                .ok());
        for (; !r.eof(); static_cast<void>(r.moveNext())) {
            hechas << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}.join(
                QLatin1Char('|'));
        }
        return hechas;
    }
    // Non-conformity 903 given the actions "Acción 1" to "Acción n", each with realisations R0, R1...
    void accionesGuardadasEn903(int acciones, int realizaciones) {
        // Keys start at 20001, away from the fixture's 9101 and 9102 and from the counter, which
        // stands at 9500. The date, 5 April, lies after the 2 April of non-conformity 903, so
        // these actions pass the date check when they are saved.
        run(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                           "INSERT INTO KALACC (INC2COD, NOC2COD, ACC1COD, ACCDFEA, ACCCRES, ACCCACC) "
                           "SELECT 9003, 0, 20000 + I, '2025-04-05', 'Causa ' || I, 'Acción ' || I FROM N"),
            {acciones});
        // The recursion below yields J = 0 before it looks at the limit, so without this return a
        // request for none would still give each action one realisation.
        if (realizaciones == 0) {
            return;
        }
        // Joining KALACC with K gives every action the same set of realisations. The key is the
        // action's key times ten plus J, so action 20105 gets 201050 and 201051; keys stay
        // distinct for up to ten realisations per action.
        run(QStringLiteral(
                "WITH RECURSIVE K(J) AS (SELECT 0 UNION ALL SELECT J + 1 FROM K WHERE J + 1 < ?) "
                "INSERT INTO KALRAC (INC2COD, NOC2COD, ACC2COD, RAC1COD, REA2USU, RACDFPF, RACCREV) "
                "SELECT 9003, 0, ACC1COD, ACC1COD * 10 + J, 'ncana', '2025-04-06', 'R' || J "
                "FROM KALACC, K WHERE INC2COD = 9003"),
            {realizaciones});
    }
    // Saves, and expects the save to show nothing.
    void grabar(AccionCorrectiva& ventana) {
        // Counting before and after lets this be called when earlier dialogs are already in the
        // log. The modified mark is checked as well, because a refused save leaves it set.
        const qsizetype antes = responder.shown().size();
        ventana.BotGrabar->click();
        EXPECT_EQ(responder.shown().size(), antes)
            << responder.last().text(QStringLiteral("LabMensaje")).toStdString();
        EXPECT_FALSE(ventana.controlador().booModificado());
    }
};

// The header of an incidence's non-conformity and of an audit one, the deciders and the first action
// with its realisations, a leaver's among them.
TEST_F(AccionCorrectivaTest, LoadsTheNonConformityItsDecidersAndActions) {
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("No conformidad - 901"));
    EXPECT_EQ(ventana->txtCodigo2->text(), QStringLiteral("901"));
    EXPECT_EQ(ventana->txtOrigen->text(), QStringLiteral("Ana Prieto Lasala"));
    EXPECT_EQ(ventana->txtDetector->text(), QStringLiteral("Beto Salas Ibarra"));
    EXPECT_EQ(ventana->txtFAlta->text(), General::shortDateText(QDate(2025, 3, 10)));
    EXPECT_EQ(ventana->txtGravedad->text(), QStringLiteral("4"));
    EXPECT_EQ(ventana->txtValRes->text(), QStringLiteral("4"));
    EXPECT_EQ(ventana->txtValRes2->text(), QStringLiteral("4"));
    EXPECT_EQ(ventana->txtValGer->text(), QStringLiteral("3"));
    // The stored ratings are 4, 3 and 0, and the 0 is shown as an empty text.
    EXPECT_EQ(ventana->txtValDec->text(), QString()) << "not rated";
    EXPECT_EQ(ventana->txtFValRes->text(), General::shortDateText(QDate(2025, 3, 11)));
    EXPECT_FALSE(ventana->imgTipo->pixmap().isNull());
    EXPECT_EQ(filas(ventana->decisores(), 0), QStringList{QStringLiteral("Diego Esteban Campo")});
    ASSERT_EQ(ventana->acciones().size(), 2);
    EXPECT_EQ(ventana->botNumAccion->text(), QStringLiteral("1"));
    EXPECT_EQ(ventana->txtAccion->toPlainText(), QStringLiteral("Cambio de la fresa."));
    EXPECT_EQ(ventana->dtpFecha->date(), QDate(2025, 3, 15));
    EXPECT_EQ(ventana->dtpFecha->text(), QStringLiteral("15/03/2025")) << "the year whole";
    // The stored closing date is NULL, which the field must hold as an invalid date and not
    // replace with a day of its own.
    EXPECT_FALSE(ventana->dtpCierre->date().isValid());
    EXPECT_EQ(filas(ventana->realizaciones(), 0),
              (QStringList{QStringLiteral("Ana Prieto Lasala"), QStringLiteral("Beto Salas Ibarra"),
                           QStringLiteral("Carmen Bajo Ruiz")}));
    EXPECT_EQ(filas(ventana->realizaciones(), 3), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(ventana->botImprimir->isEnabled()) << "the detail tab is shown";
    // Printing depends on the tab shown, which is why the printing test switches to tab 1 first.
    // Changing tabs must not count as an edit, as the check of the modified mark shows.
    ventana->tbsPes->setCurrentIndex(1);
    EXPECT_TRUE(ventana->botImprimir->isEnabled());
    EXPECT_FALSE(ventana->controlador().booModificado());

    QPointer<AccionCorrectiva> auditoria = abrir(902);
    ASSERT_TRUE(auditoria);
    EXPECT_EQ(auditoria->txtOrigen->text(), QStringLiteral("Auditoría interna"));
    EXPECT_EQ(auditoria->txtDetector->text(), QStringLiteral("Equipo auditor"));
    EXPECT_FALSE(auditoria->decisores().isEnabled());
    EXPECT_FALSE(auditoria->botNuevo->isEnabled());
    EXPECT_EQ(auditoria->decisores().count(), 0);
    // No action is stored for 902; the one shown is made in memory at the opening, dated today.
    ASSERT_EQ(auditoria->acciones().size(), 1) << "a non-conformity always shows one action";
    EXPECT_EQ(auditoria->acciones()[0].fecha, QDate::currentDate());
    EXPECT_TRUE(responder.shown().isEmpty());
}

// New, previous, next and delete, at the ends and in the middle; each change marks the window modified.
TEST_F(AccionCorrectivaTest, ActionsAddedDeletedAndWalked) {
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    // accionMostrada counts from 0 while the text of botNumAccion counts from 1, so the first
    // action is 0 here and "1" on the button.
    ventana->AccionAnterior();
    EXPECT_EQ(ventana->accionMostrada(), 0) << "nothing before the first";
    ventana->botNuevoA->click();
    EXPECT_TRUE(ventana->controlador().booModificado());
    ASSERT_EQ(ventana->acciones().size(), 3);
    EXPECT_EQ(ventana->botNumAccion->text(), QStringLiteral("3"));
    EXPECT_EQ(ventana->dtpFecha->date(), QDate::currentDate());
    EXPECT_EQ(ventana->realizaciones().count(), 0);
    // Nothing is saved in this test. Stepping away and back finds the text again only if leaving
    // an action first copies its fields into the list held in memory.
    ventana->txtAccion->setPlainText(QStringLiteral("Tercera"));
    ventana->AccionSiguiente();
    EXPECT_EQ(ventana->accionMostrada(), 2) << "nothing after the last";
    ventana->botAnteriorA->click();
    EXPECT_EQ(ventana->txtAccion->toPlainText(), QStringLiteral("Control de rebabas en cada lote."));
    ventana->botSiguienteA->click();
    EXPECT_EQ(ventana->txtAccion->toPlainText(), QStringLiteral("Tercera")) << "kept in memory";

    // The action keys reach the window from inside a text box, which would take Ctrl+A for itself.
    ventana->activateWindow();
    // Qt matches a window's shortcuts only while that window is active, and activation arrives
    // through the event loop, so the key has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana, dovra::test::kPatienceMs));
    ventana->tbsPes->setCurrentIndex(1);
    ventana->txtAccion->setFocus();
    // The window stands on the third action, so the key must step back to the second instead of
    // selecting the text.
    QTest::keyClick(ventana->txtAccion, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ventana->botNumAccion->text(), QStringLiteral("2"));
    ventana->botBorrarA->click(); // the middle one: the one that followed takes its place
    ASSERT_EQ(ventana->acciones().size(), 2);
    EXPECT_EQ(ventana->botNumAccion->text(), QStringLiteral("2"));
    EXPECT_EQ(ventana->txtAccion->toPlainText(), QStringLiteral("Tercera"));
    ventana->BorrarAccion(); // the last one: the new last shows
    EXPECT_EQ(ventana->botNumAccion->text(), QStringLiteral("1"));
    EXPECT_EQ(ventana->txtAccion->toPlainText(), QStringLiteral("Cambio de la fresa."));
    ventana->BorrarAccion(); // the only one: emptied and dated today
    ASSERT_EQ(ventana->acciones().size(), 1);
    EXPECT_EQ(ventana->acciones()[0], AccionesCorrectivas::AccionNueva());
    EXPECT_EQ(ventana->txtAccion->toPlainText(), QString());
    EXPECT_EQ(ventana->realizaciones().count(), 0);
    EXPECT_TRUE(responder.shown().isEmpty());
}

// Realisations A, B, C without B leave A and C in order; the save gives every action and realisation a
// new key, each realisation pointing at its action's new key, and the old rows are gone.
TEST_F(AccionCorrectivaTest, RealisationDeletedAndEverythingRenumberedAtTheSave) {
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    RegisterList& lista = ventana->realizaciones();
    lista.select(lista.position(QStringLiteral("1")));
    ventana->botBorrarR->click();
    EXPECT_EQ(filas(lista, 3), (QStringList{"A", "C"}));
    ASSERT_EQ(ventana->acciones()[0].realizaciones.size(), 2);
    EXPECT_EQ(ventana->acciones()[0].realizaciones[1].resultado, QStringLiteral("C"));
    // The codes are positions and are given out again after a deletion: C had 2 and now has 1.
    EXPECT_EQ(lista.selectedCodes(), QStringList{QStringLiteral("1")}) << "C took B's place and is selected";
    grabar(*ventana);

    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALACC WHERE ACC1COD IN (9101, 9102)")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALRAC WHERE RAC1COD BETWEEN 9201 AND 9203")), 0);
    // The counters start at 9500 for actions and 9600 for realisations. The first save takes 9501
    // and 9502 for the two actions and 9601 and 9602 for the two realisations left, so the second
    // one starts at 9503 and 9603.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT MIN(ACC1COD) FROM KALACC WHERE INC2COD = 9001")), 9501);
    EXPECT_EQ(
        accionesGuardadas(9001, 0),
        (QStringList{QStringLiteral("2025-03-15||Herramienta desgastada.|Cambio de la fresa."),
                     QStringLiteral("2025-03-20||Falta de control.|Control de rebabas en cada lote.")}));
    // Both rows begin with 1 because the first action holds all the realisations; the second has
    // none.
    EXPECT_EQ(realizacionesGuardadas(9001, 0), (QStringList{"1|ncana|A", "1|ncbaja|C"}))
        << "the leaver's code is kept";
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC WHERE INC3COD = 9001 AND USU3COD = 'ncdec'")), 1);

    // A second save renews the keys again, and only what the window read or wrote is replaced.
    ventana->txtResultado->setPlainText(QStringLiteral("Herramienta gastada."));
    // This save succeeds only if the window now takes the rows of its first save as the ones it
    // expects to find. Measured against the rows read at the opening, its own keys would look like
    // a change made elsewhere.
    grabar(*ventana);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT MIN(ACC1COD) FROM KALACC WHERE INC2COD = 9001")), 9503);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALRAC WHERE INC2COD = 9001")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT MIN(RAC1COD) FROM KALRAC WHERE INC2COD = 9001")), 9603);
}

// The empty first action of a non-conformity without actions is written by a save of another change; the
// description and solution are written back.
TEST_F(AccionCorrectivaTest, EmptyFirstActionWrittenWithTheTexts) {
    QPointer<AccionCorrectiva> ventana = abrir(903);
    ASSERT_TRUE(ventana);
    ventana->txtDescripcion->setPlainText(QStringLiteral("Descripción corregida."));
    grabar(*ventana);
    // Four fields joined by three bars: today's date, then an empty closing date, result and
    // action.
    EXPECT_EQ(accionesGuardadas(9003, 0),
              QStringList{db::toStoredDate(QDate::currentDate()) + QStringLiteral("|||")});
    EXPECT_EQ(valueOf(QStringLiteral("SELECT INCCDES FROM KALINC WHERE INC1COD = 9003")).toString(),
              QStringLiteral("Descripción corregida."));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT INCTMOD FROM KALINC WHERE INC1COD = 9003")).toString(),
              QStringLiteral("2025-04-03 10:00:00"))
        << "the stamp stays";
}

// An audit non-conformity's save writes its actions under (0, number) and leaves KALDEC untouched, even a
// row whose incidence number is 0.
TEST_F(AccionCorrectivaTest, AuditSaveLeavesDecidersUntouched) {
    // An audit non-conformity has incidence number 0, so a save that rewrote the deciders by
    // incidence number would delete this row. It is inserted before the count is taken, so the
    // count covers it.
    run(QStringLiteral("INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (0, 'ncana')"));
    const int decisores = cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC"));
    QPointer<AccionCorrectiva> ventana = abrir(902);
    ASSERT_TRUE(ventana);
    ventana->txtSolucion->setPlainText(QStringLiteral("Firma de los registros pendientes."));
    // A selector would appear in the log of dialogs, so a count of 0 shows that the command
    // stopped before opening one.
    ventana->AgregarDecisores(); // no decider list for an audit non-conformity
    EXPECT_EQ(responder.shown().size(), 0);
    grabar(*ventana);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC")), decisores);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC WHERE INC3COD = 0")), 1);
    EXPECT_EQ(accionesGuardadas(0, 902).size(), 1);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT INCCSOL FROM KALINC WHERE NOC1COD = 902")).toString(),
              QStringLiteral("Firma de los registros pendientes."));
}

// "Nueva acción" adds no action past 99: the refusal is told without details and changes nothing.
TEST_F(AccionCorrectivaTest, NoNewActionPastNinetyNine) {
    // One below the limit, so the first new action is accepted as the 99th and the second is
    // refused.
    accionesGuardadasEn903(98, 0);
    QPointer<AccionCorrectiva> ventana = abrir(903);
    ASSERT_TRUE(ventana);
    ASSERT_EQ(ventana->acciones().size(), 98);
    ventana->botNuevoA->click();
    ASSERT_EQ(ventana->acciones().size(), 99);
    EXPECT_EQ(ventana->botNumAccion->text(), QStringLiteral("99"));
    EXPECT_TRUE(responder.shown().isEmpty());

    ventana->txtAccion->setPlainText(QStringLiteral("La última"));
    ventana->botNuevoA->click();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kMaximoAcciones);
    EXPECT_FALSE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_EQ(ventana->acciones().size(), 99);
    EXPECT_EQ(ventana->botNumAccion->text(), QStringLiteral("99")) << "the action shown stays";
    EXPECT_EQ(ventana->txtAccion->toPlainText(), QStringLiteral("La última"));
    // The refusal must leave the window fully usable: the 99 actions, with the text typed into the
    // last, still save without a message.
    grabar(*ventana);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALACC WHERE INC2COD = 9003")), 99);
}

// A non-conformity that already holds more than 99 actions, of two realisations each (a database taken over
// from an earlier installation may), is read and saved whole; only a new action is refused.
TEST_F(AccionCorrectivaTest, MoreThanNinetyNineActionsLoadAndSaveWhole) {
    // Six actions above the limit, with two realisations each, so a complete save must leave 105
    // actions and 210 realisations.
    accionesGuardadasEn903(105, 2);
    QPointer<AccionCorrectiva> ventana = abrir(903);
    ASSERT_TRUE(ventana);
    ASSERT_EQ(ventana->acciones().size(), 105);
    EXPECT_EQ(ventana->acciones()[104].accion, QStringLiteral("Acción 105"));
    EXPECT_EQ(ventana->acciones()[104].realizaciones.size(), 2);
    ventana->NuevaAccion();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kMaximoAcciones);
    EXPECT_EQ(ventana->acciones().size(), 105);
    // A refused command must not mark the window as modified, or closing it would ask about a
    // change that was not made.
    EXPECT_FALSE(ventana->controlador().booModificado());
    ventana->txtDescripcion->setPlainText(QStringLiteral("Revisada."));
    // Saved directly, with the count still at 1 from the refusal above; a second dialog would mean
    // that the limit had been applied to the save too.
    ventana->BotGrabar->click();
    ASSERT_EQ(responder.shown().size(), 1)
        << responder.last().text(QStringLiteral("LabMensaje")).toStdString();
    EXPECT_FALSE(ventana->controlador().booModificado());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALACC WHERE INC2COD = 9003")), 105);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALRAC WHERE INC2COD = 9003")), 210);
    ventana->close();
    // The closed window is deleted later, through the event loop. Flushing that deletion makes
    // sure the first window is gone, so what the next one shows has been read from the database.
    test::flushDeferredDeletes();

    QPointer<AccionCorrectiva> otra = abrir(903);
    ASSERT_TRUE(otra);
    EXPECT_EQ(otra->acciones().size(), 105);
    EXPECT_EQ(otra->acciones()[104].realizaciones[1].resultado, QStringLiteral("R1"));
}

// A number no longer in the incidence record: at the opening the editor says so and closes; once open, the
// save is refused with the same message and writes nothing.
TEST_F(AccionCorrectivaTest, VanishedNumber) {
    // Opened without abrir because this window is expected to close itself once the event loop
    // runs. The QPointer becomes null when the window is deleted, and the wait is for exactly
    // that.
    QPointer<AccionCorrectiva> ninguna = AccionCorrectiva::Abrir(session, 999, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&ninguna] { return ninguna.isNull(); }, test::kPatienceMs))
        << "the editor closed";
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kBorrado);

    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    // The incidence loses its number while its actions stay stored under 9001, so the save has to
    // notice the lost number itself; the action rows alone would look unchanged.
    run(QStringLiteral("UPDATE KALINC SET NOC1NUM = 0 WHERE INC1COD = 9001")); // valuation lowered elsewhere
    ventana->NuevaAccion();
    ventana->BotGrabar->click();
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kBorrado);
    EXPECT_TRUE(ventana->controlador().booModificado());
    // A save that went through would have given the actions new keys, so finding both old keys
    // shows that nothing was replaced.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALACC WHERE ACC1COD IN (9101, 9102)")), 2);
}

// A key counter that gives no block stops the save: nothing is replaced and the window keeps its copy.
TEST_F(AccionCorrectivaTest, CounterWithoutKeysStopsTheSave) {
    // The counter stands at the largest signed 32-bit value, which leaves no room for the three
    // keys that the realisations need. The counter of KALACC still has keys, so the test also
    // shows that the actions are not replaced when only the realisations cannot be numbered.
    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = 2147483647 WHERE CLTCTAB = 'KALRAC'"));
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    ventana->txtAccion->setPlainText(QStringLiteral("Cambio de la fresa y del husillo."));
    ventana->BotGrabar->click();
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_TRUE(responder.last()
                    .text(QStringLiteral("LabMensaje"))
                    .startsWith(QStringLiteral("Error de base de datos.")))
        << responder.last().text(QStringLiteral("LabMensaje")).toStdString();
    EXPECT_TRUE(ventana->controlador().booModificado());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALACC WHERE ACC1COD IN (9101, 9102)")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALRAC WHERE INC2COD = 9001")), 3);
}

// The first failing date is told and nothing is written; an action without a date gets the first message.
TEST_F(AccionCorrectivaTest, DateCheckRefusesTheSave) {
    // The date is cleared before the window opens, so the editor has to load an action without a
    // date and refuse it only at the save.
    run(QStringLiteral("UPDATE KALACC SET ACCDFEA = NULL WHERE ACC1COD = 9102"));
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    ventana->txtDescripcion->setPlainText(QStringLiteral("Otra descripción."));
    ventana->BotGrabar->click();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.last()
                    .text(QStringLiteral("LabMensaje"))
                    .startsWith(QStringLiteral(
                        "Error de formato. La fecha de acción correctiva debe ser mayor o igual")));
    // The new description breaks no rule itself but is held back too: the date check comes before
    // any writing, so a refused save leaves no part of the change behind.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT INCCDES FROM KALINC WHERE INC1COD = 9001")).toString(),
              QStringLiteral("Rebabas en la pieza 34."));
    // This ends on the second action, the one without a date. The 21st lies after the 10th of the
    // non-conformity and the action has no realisations to compare, so the same save now passes.
    ventana->AccionSiguiente();
    ventana->dtpFecha->setDate(QDate(2025, 3, 21));
    grabar(*ventana);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT INCCDES FROM KALINC WHERE INC1COD = 9001")).toString(),
              QStringLiteral("Otra descripción."));
}

// Deciders: one already listed adds nothing but marks the window modified; a removal is written, and only
// then is KALDEC rewritten.
TEST_F(AccionCorrectivaTest, DecidersRewrittenOnlyWhenChanged) {
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    // The selector picks ncdec, who already is the only decider of 9001, so the list must stay at
    // one entry.
    responder.answer([](QDialog& selector) {
        auto* lista = selector.findChild<RegisterList*>(QStringLiteral("lvwVista"));
        lista->select(lista->position(QStringLiteral("ncdec")));
        selector.findChild<QPushButton*>(QStringLiteral("BotAceptar"))->click();
    });
    ventana->botNuevo->click();
    EXPECT_EQ(ventana->decisores().count(), 1);
    EXPECT_TRUE(ventana->controlador().booModificado());
    // This row goes straight into the table behind the window's back. The window still lists ncdec
    // alone, so if it wrote its list it would wipe out ncana.
    run(QStringLiteral(
        "INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (9001, 'ncana')")); // elsewhere, meanwhile
    grabar(*ventana);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC WHERE INC3COD = 9001")), 2)
        << "an unchanged list writes nothing over another's change";

    // Now the list differs from what was read, so KALDEC has to be rewritten. The save finds the
    // row of ncana, which the window did not read, and refuses instead of deleting it.
    ventana->decisores().select(0);
    ventana->BotBorrar->click();
    EXPECT_EQ(ventana->decisores().count(), 0);
    ventana->BotGrabar->click();
    // The two dialogs are the selector at the start and this refusal; the successful save in
    // between showed none.
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Error de bloqueo.")))
        << "the deciders changed since they were read";
    // With the added row gone, the stored deciders again match what the window read, so the
    // pending removal goes through without being repeated.
    run(QStringLiteral("DELETE FROM KALDEC WHERE INC3COD = 9001 AND USU3COD = 'ncana'"));
    grabar(*ventana);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC WHERE INC3COD = 9001")), 0);
}

// Without the write grant nothing changes; a grant withdrawn after the opening is asked again by every
// changing command and the save.
TEST_F(AccionCorrectivaTest, WriteGrant) {
    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 90 AND FUN3COD = 'RCA_NAC'"));
    QPointer<AccionCorrectiva> lectura = abrir(901);
    ASSERT_TRUE(lectura);
    EXPECT_TRUE(lectura->BotGrabar->isHidden());
    EXPECT_FALSE(lectura->botNuevoA->isEnabled());
    EXPECT_TRUE(lectura->txtAccion->isReadOnly());
    QStringList visibles;
    // Only the visible entries are gathered, so the expected list shows that the changing commands
    // are hidden and not merely disabled. The entries without text are the separators.
    for (QAction* opcion : lectura->menuEdicion()->actions()) {
        if (opcion->isVisible()) {
            visibles << opcion->text();
        }
    }
    EXPECT_EQ(visibles, (QStringList{QStringLiteral("Detalle realización ..."),
                                     {},
                                     QStringLiteral("Imprimir ..."),
                                     {},
                                     QStringLiteral("Seleccionar todo"),
                                     QStringLiteral("Invertir selección")}));
    // The methods are called directly, past the disabled buttons, so they have to refuse by
    // themselves and leave the actions and realisations as they are.
    lectura->NuevaAccion();
    lectura->BorrarRealizaciones();
    EXPECT_EQ(lectura->acciones().size(), 2);
    EXPECT_EQ(lectura->realizaciones().count(), 3);
    // The card opens read-only and hands nothing back.
    bool soloLectura = false;
    responder.answer([&soloLectura](QDialog& ficha) {
        soloLectura = ficha.findChild<QPlainTextEdit*>(QStringLiteral("txtResultado"))->isReadOnly() &&
                      !ficha.findChild<QDateEdit*>(QStringLiteral("dtpFPF"))->isEnabled();
        // Accepting is the stricter trial here: even this button must hand nothing back from a
        // read-only card, and the window stays unmodified.
        ficha.findChild<QPushButton*>(QStringLiteral("botAceptar"))->click();
    });
    lectura->realizaciones().select(0);
    lectura->DetalleRealizacion();
    EXPECT_TRUE(soloLectura);
    EXPECT_FALSE(lectura->controlador().booModificado());
    lectura->BotAceptar->click();
    test::flushDeferredDeletes();
    EXPECT_FALSE(lectura) << "closed without a question";
    // The one dialog is the card; the two commands refused above showed no message.
    EXPECT_EQ(responder.shown().size(), 1);

    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'T' WHERE PER3COD = 90 AND FUN3COD = 'RCA_NAC'"));
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    ventana->txtAccion->setPlainText(QStringLiteral("Cambiada"));
    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 90 AND FUN3COD = 'RCA_NAC'"));
    // This window was opened with the grant, so the refusal is told with a message, while the
    // read-only window ignored the same command in silence.
    ventana->NuevaAccion();
    EXPECT_EQ(ventana->acciones().size(), 2);
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Acceso denegado.")));
    ventana->BotGrabar->click();
    ASSERT_EQ(responder.shown().size(), 3);
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Acceso denegado.")));
    // The text typed before the withdrawal stays in the window only; the stored action still reads
    // as the fixture wrote it.
    EXPECT_EQ(accionesGuardadas(9001, 0).value(0),
              QStringLiteral("2025-03-15||Herramienta desgastada.|Cambio de la fresa."));
}

// The sheet of the action shown, as the window holds it: its number, the kind's name, the realisations and
// the closing box on the last page only.
TEST_F(AccionCorrectivaTest, SheetPrintedToPdf) {
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    ventana->tbsPes->setCurrentIndex(1);
    // Ninety lines are enough to push the sheet onto a second page, which the test needs to tell
    // the first page from the last.
    QStringList largo;
    for (int linea = 1; linea <= 90; ++linea) {
        largo << QStringLiteral("Evidencia %1 del cambio de la fresa.").arg(linea);
    }
    ventana->txtAccion->setPlainText(largo.join(QLatin1Char('\n')));
    // Neither the long text nor this closing date is saved before printing, so finding the 22nd on
    // the sheet shows that it is made from the window and not from the stored rows.
    ventana->dtpCierre->setDate(QDate(2025, 3, 22));
    const QList<test::PaginaPdf> paginas = imprimir(ventana->botImprimir);
    ASSERT_GE(paginas.size(), 2);
    const test::PaginaPdf& primera = paginas.first();
    EXPECT_NE(primera.buscar(QStringLiteral("ACCIÓN CORRECTIVA")), nullptr);
    // The number joins the non-conformity and the place of the action counted from 1, so the next
    // action prints as 901/2.
    EXPECT_NE(primera.buscar(QStringLiteral("nº 901/1")), nullptr);
    EXPECT_NE(primera.buscar(QStringLiteral("Tipo N.C. Incidencias de procesos internos")), nullptr);
    EXPECT_NE(primera.buscar(QStringLiteral("Fecha A.C. ") + General::shortDateText(QDate(2025, 3, 15))),
              nullptr);
    EXPECT_NE(primera.buscar(QStringLiteral("Origen: Ana Prieto Lasala")), nullptr);
    EXPECT_EQ(primera.buscar(QStringLiteral("Fdo. Rble. Calidad")), nullptr);
    const test::PaginaPdf& ultima = paginas.last();
    EXPECT_NE(ultima.buscar(QStringLiteral("A realizar por Carmen Bajo Ruiz")), nullptr);
    EXPECT_NE(ultima.buscar(QStringLiteral("Fecha de cierre")), nullptr);
    EXPECT_NE(ultima.buscar(General::shortDateText(QDate(2025, 3, 22))), nullptr);
    EXPECT_NE(ultima.buscar(QStringLiteral("Fdo. Rble. Calidad")), nullptr);

    // The second action has a short text and no realisations, so it fits on one page, which as
    // first and last page at once must carry the closing box.
    ventana->AccionSiguiente();
    const QList<test::PaginaPdf> segunda = imprimir(ventana->botImprimir);
    ASSERT_EQ(segunda.size(), 1) << "an action without realisations";
    EXPECT_NE(segunda.first().buscar(QStringLiteral("nº 901/2")), nullptr);
    EXPECT_NE(segunda.first().buscar(QStringLiteral("Fdo. Rble. Calidad")), nullptr);
    EXPECT_TRUE(ventana->controlador().booModificado()) << "printing does not save";
}

// Two workstations on one non-conformity: the later save is refused, keeps its copy on screen and
// modified, and deletes nothing of the earlier one's.
TEST_F(AccionCorrectivaTest, TwoWorkstationsTheLaterIsRefused) {
    test::Workstation otro(QStringLiteral(NONCONFORMITIES_EDITOR_WORKER),
                           {database.path(), QStringLiteral("ncresp"), QStringLiteral("901")});
    // Waiting for this line fixes the order: the other workstation has read the old rows before
    // this window saves. Had it read them afterwards, it would hold the new ones and there would
    // be no conflict to refuse.
    ASSERT_EQ(otro.readLine(60000), QByteArray("leido"));
    QPointer<AccionCorrectiva> ventana = abrir(901);
    ASSERT_TRUE(ventana);
    ventana->txtAccion->setPlainText(QStringLiteral("Aquí"));
    grabar(*ventana);
    // Only now may the other side go on to its save, when the rows it read have already been
    // replaced.
    otro.release("sigue");
    const std::optional<QStringList> dicho = otro.finish();
    ASSERT_TRUE(dicho);
    ASSERT_EQ(dicho->size(), 2);
    EXPECT_TRUE(dicho->at(0).startsWith(QStringLiteral("Error de bloqueo."))) << dicho->at(0).toStdString();
    EXPECT_EQ(dicho->at(1), QStringLiteral("3 modificado")) << "its copy kept";
    const QStringList guardadas = accionesGuardadas(9001, 0);
    // Two actions and three realisations are what the fixture began with, so the refused save
    // neither removed rows nor added its own beside them.
    ASSERT_EQ(guardadas.size(), 2);
    EXPECT_TRUE(guardadas[0].endsWith(QStringLiteral("|Aquí")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALRAC WHERE INC2COD = 9001")), 3);
}

} // namespace
