/*
 * Works the annotation editor as a user does, typing into fields and clicking buttons, and checks
 * the stored AGENOT row, the messages shown and the editor's own state. A question needs its
 * answer queued with responder.answer before the step that raises it; its text is read afterwards
 * through responder.last. Windows are deleted some time after closing, so a close is followed by
 * flushDeferredDeletes or cerrar before the test goes on. Later tests add open views, a second
 * editor and a second process that compete for the same annotation.
 */
#include "agenda_fixture.h"

#include <agenda/campo_hora.h>
#include <agenda/servicios_agenda.h>

#include <support/workstations.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace dovra::test {
namespace {

using Agenda::DetalleAnotacion;

const QString kSinGrabar =
    QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?");

class Editor : public AgendaTest {};

TEST_F(Editor, ANewAnnotationIsNumberedAtItsFirstSaveAndSavedInPlaceAfter) {
    DetalleAnotacion* editor = nueva();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->booNuevo());
    // A new annotation counts as modified from the start, which is why closing it untouched asks
    // whether to save.
    EXPECT_TRUE(editor->booModificado());
    EXPECT_EQ(editor->mvwFecha->selectedDate(), QDate::currentDate());
    EXPECT_EQ(editor->cmbUsuario->currentData().toString(), "mgarcia");
    EXPECT_FALSE(editor->botAnterior->isVisible());
    editor->txtDescripcion->setPlainText(QStringLiteral("Llamar a O'Neil"));
    editor->txtHora->setText(QStringLiteral("9:30"));
    editor->BotGrabar->click();
    EXPECT_FALSE(editor->booNuevo());
    EXPECT_FALSE(editor->booModificado());
    // The sample data holds 11 annotations and the key counter stands at 11, so the first number
    // given is 12.
    EXPECT_EQ(editor->lonCodigo(), 12);
    db::Recordset fila;
    ASSERT_TRUE(
        fila.open(session.cnnConexion,
                  QStringLiteral(
                      "SELECT NOTCDES, NOTTDAT, NOTTAVI, EST2COD, CAT2COD, USU2COD, NOTNFRE, NOTBPRI, "
                      "NOTBALE, VOZ2COD, NOTDFIN, NOTTINF FROM AGENOT WHERE NOT1COD = 12"))
            .ok());
    ASSERT_FALSE(fila.eof());
    EXPECT_EQ(fila.value(0).toString(), "Llamar a O'Neil");
    // The typed "9:30" is joined to the chosen day and padded, giving "09:30:00" after the date.
    EXPECT_EQ(fila.value(1).toString(), QDate::currentDate().toString(Qt::ISODate) + " 09:30:00");
    // What was left untouched is stored in two ways: columns 2, 10 and 11 stay null, while the
    // codes in columns 3, 4, 6 and 9 are written as 0.
    EXPECT_TRUE(fila.value(2).isNull());
    EXPECT_EQ(fila.value(3).toInt(), 0);
    EXPECT_EQ(fila.value(4).toInt(), 0);
    EXPECT_EQ(fila.value(5).toString(), "mgarcia");
    EXPECT_EQ(fila.value(6).toInt(), 0);
    EXPECT_EQ(fila.value(7).toString(), "F");
    EXPECT_EQ(fila.value(8).toString(), "T");
    EXPECT_EQ(fila.value(9).toInt(), 0);
    EXPECT_TRUE(fila.value(10).isNull());
    EXPECT_TRUE(fila.value(11).isNull());
    // Stepping needs a stored annotation to start from, so the button appears only after the save.
    EXPECT_TRUE(editor->botAnterior->isVisible());

    editor->txtDescripcion->setPlainText(QStringLiteral("Llamar a Patricia"));
    // Accepting saves and closes. A single matching row afterwards shows that this second save
    // updated number 12 instead of adding another.
    editor->BotAceptar->click();
    flushDeferredDeletes();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM AGENOT WHERE NOTCDES LIKE 'Llamar%'")).toInt(), 1);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTCDES FROM AGENOT WHERE NOT1COD = 12")).toString(),
              "Llamar a Patricia");
    // No question was left without an answer: the saves had cleared the modified state before the
    // window closed.
    EXPECT_EQ(responder.unanswered(), 0);
}

TEST_F(Editor, ANewAnnotationClosedAtOnceAsksAndNoLeavesNoRowAndTakesNoNumber) {
    DetalleAnotacion* editor = nueva();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kSinGrabar);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM AGENOT")).toInt(), 11);
    // The counter is checked along with the rows, because a number taken at the opening and then
    // dropped would leave it at 12.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'AGENOT'")).toInt(), 11);
}

TEST_F(Editor, AStoredAnnotationShowsItsValuesAndClosesUnchangedWithoutAQuestion) {
    DetalleAnotacion* editor = abrir(1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->mvwFecha->selectedDate(), QDate(2026, 12, 15));
    EXPECT_EQ(editor->txtHora->text(), "10:00");
    EXPECT_EQ(editor->cmbUsuario->currentText(), "María García Pérez");
    EXPECT_EQ(editor->cmbEstado->currentText(), "Pendiente");
    EXPECT_EQ(editor->icmCategoria->currentText(), "Auditoría");
    EXPECT_EQ(editor->Datos().aviso->toIso(), "2026-12-15 09:30:00");
    EXPECT_EQ(editor->Datos().notas, "Revisar las fichas de recepción de octubre.");
    EXPECT_FALSE(editor->booModificado());
    EXPECT_TRUE(editor->botAnterior->isVisible());
    cerrar(editor);
    // No answer was queued for this closing, as an unchanged annotation must not ask.
    EXPECT_TRUE(responder.shown().isEmpty());

    // No state and no category show empty; a recurring one has no alert to offer.
    editor = abrir(9);
    EXPECT_EQ(editor->cmbEstado->currentIndex(), -1);
    EXPECT_EQ(editor->icmCategoria->currentText(), "Personal");
    cerrar(editor);
    editor = abrir(2);
    EXPECT_FALSE(editor->botAviso->isEnabled());
    cerrar(editor);
}

TEST_F(Editor, ReadOnlyLocksTheFieldsPacksTheButtonsAndIgnoresTheDialogsAnswers) {
    // The second argument opens the annotation for reading only.
    DetalleAnotacion* editor = abrir(1, false);
    EXPECT_FALSE(editor->BotGrabar->isVisible());
    EXPECT_FALSE(editor->BotBorrar->isVisible());
    EXPECT_FALSE(editor->botPredefinido->isVisible());
    // The column closes up: Aceptar, Periodicidad, Aviso, Notas, Imprimir, Cancelar.
    const QList<QPushButton*> columna{editor->BotAceptar, editor->botPeriodicidad, editor->botAviso,
                                      editor->botNotas,   editor->BotImprimir,     editor->BotCancelar};
    // Every gap must equal the first one. A hidden button that kept its place would show as a
    // larger gap.
    for (int i = 1; i < columna.size(); ++i) {
        EXPECT_GT(columna[i]->y(), columna[i - 1]->y());
        EXPECT_EQ(columna[i]->y() - columna[i - 1]->y(), columna[1]->y() - columna[0]->y());
    }
    EXPECT_FALSE(editor->mvwFecha->isEnabled());
    EXPECT_FALSE(editor->chkPrivada->isEnabled());
    // Notes and alert can still be opened to be read, even though nothing in them can be changed.
    EXPECT_TRUE(editor->botNotas->isEnabled());
    EXPECT_TRUE(editor->botAviso->isEnabled());
    EXPECT_FALSE(editor->botPeriodicidad->isEnabled());

    // The notes are accepted and the alert is answered with its delete button. Either could change
    // an editable annotation; here the alert must survive and the editor stay unmodified.
    responder.answer(
        [](QDialog& notas) { control<QPushButton>(&notas, QStringLiteral("BotAceptar"))->click(); });
    editor->botNotas->click();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotBorrar")));
    editor->botAviso->click();
    EXPECT_FALSE(editor->booModificado());
    EXPECT_TRUE(editor->Datos().aviso.has_value());
    cerrar(editor);
}

TEST_F(Editor, OnlyTheOwnerMarksAnAnnotationPrivate) {
    DetalleAnotacion* editor = abrir(9);
    EXPECT_TRUE(editor->chkPrivada->isChecked());
    EXPECT_TRUE(editor->chkPrivada->isEnabled());
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the helper emits it to make the editor react as it would to a real choice.
    const auto elegir = [editor](const char* codigo) {
        editor->cmbUsuario->setCurrentIndex(editor->cmbUsuario->findData(QString::fromLatin1(codigo)));
        emit editor->cmbUsuario->activated(editor->cmbUsuario->currentIndex());
    };
    elegir("jlopez");
    EXPECT_FALSE(editor->chkPrivada->isChecked());
    EXPECT_FALSE(editor->chkPrivada->isEnabled());
    elegir("mgarcia");
    // Going back to the owner enables the box again but does not restore the mark that the change
    // to jlopez cleared.
    EXPECT_FALSE(editor->chkPrivada->isChecked());
    EXPECT_TRUE(editor->chkPrivada->isEnabled());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);

    // Special privilege 2 keeps the owner, for a new annotation too.
    editor = abrir(0, true, 2);
    EXPECT_FALSE(editor->cmbUsuario->isEnabled());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);
}

TEST_F(Editor, TheTimeFieldRewritesItselfAndStepsByQuarters) {
    // Each row gives the typed text, what leaving the field makes of it, and the result of a step
    // of 15 minutes up and down. Steps wrap at midnight: 23:45 goes up to 0:00 and 0:10 goes down
    // to 23:55. They count from the given minute, not from the nearest quarter, so 10:07 becomes
    // 10:22. Text that is no time, such as 25:00, turns into 0:00 on leaving but is returned
    // unchanged by a step.
    const struct {
        const char* typed;
        const char* left;
        const char* up;
        const char* down;
    } cases[] = {{"9:5", "9:05", "9:20", "8:50"},     {"14:30", "14:30", "14:45", "14:15"},
                 {"23:45", "23:45", "0:00", "23:30"}, {"0:00", "0:00", "0:15", "23:45"},
                 {"0:10", "0:10", "0:25", "23:55"},   {"10:07", "10:07", "10:22", "9:52"},
                 {"25:00", "0:00", "25:00", "25:00"}, {"abc", "0:00", "abc", "abc"},
                 {"09:30:59", "9:30", "9:45", "9:15"}};
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(Agenda::NormalizarHora(typed), c.left) << c.typed;
        EXPECT_EQ(Agenda::PasoHora(typed, 15), c.up) << c.typed;
        EXPECT_EQ(Agenda::PasoHora(typed, -15), c.down) << c.typed;
    }
    // In the window: leaving the field rewrites it, the arrows step it, and both count as changes.
    DetalleAnotacion* editor = abrir(1);
    editor->txtHora->setText(QStringLiteral("9:5"));
    QFocusEvent salida(QEvent::FocusOut);
    // The event is sent straight to the field, so the test does not depend on the window really
    // having the focus.
    QApplication::sendEvent(editor->txtHora, &salida);
    EXPECT_EQ(editor->txtHora->text(), "9:05");
    // One step down is a quarter of an hour, from 9:05 to 8:50.
    editor->udnHora->stepBy(-1);
    EXPECT_EQ(editor->txtHora->text(), "8:50");
    EXPECT_TRUE(editor->booModificado());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);
}

TEST_F(Editor, TheClosingQuestionSavesKeepsOrDrops) {
    DetalleAnotacion* editor = abrir(11);
    editor->txtDescripcion->setPlainText(QStringLiteral("Curso aplazado"));
    // Cancelling the question must call off the closing. The deferred deletions are run before the
    // check, so a window that had been marked for deletion would not get past it.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    editor->close();
    flushDeferredDeletes();
    ASSERT_TRUE(editor->isVisible());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);
    // The answer "No" closes the window and leaves the stored text as it was.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTCDES FROM AGENOT WHERE NOT1COD = 11")).toString(),
              "Curso de prevención de riesgos");

    editor = abrir(11);
    editor->txtDescripcion->setPlainText(QStringLiteral("Curso aplazado"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    cerrar(editor);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTCDES FROM AGENOT WHERE NOT1COD = 11")).toString(),
              "Curso aplazado");
}

TEST_F(Editor, ASaveThatFailsKeepsTheValuesAndTheWindow) {
    DetalleAnotacion* editor = abrir(11);
    editor->txtDescripcion->setPlainText(QStringLiteral("Otra descripción"));
    // The text is set without leaving the field, so it is not rewritten to 0:00 and the save meets
    // a time it cannot store.
    editor->txtHora->setText(QStringLiteral("a las diez"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    editor->BotAceptar->click();
    flushDeferredDeletes();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabMensaje")).startsWith("Error de base de datos."));
    EXPECT_EQ(editor->txtDescripcion->toPlainText(), "Otra descripción");
    // The editor has to stay modified after a failed save, otherwise it could be closed without a
    // question and the input lost.
    EXPECT_TRUE(editor->booModificado());
    // The same window saves once the time is valid, so a failed attempt must not block a second
    // one.
    editor->txtHora->setText(QStringLiteral("16:00"));
    editor->BotAceptar->click();
    flushDeferredDeletes();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTTDAT FROM AGENOT WHERE NOT1COD = 11")).toString(),
              "2026-12-14 16:00:00");
}

// A key counter that cannot give a number stops the save: nothing is stored under 0.
TEST_F(Editor, AKeyCounterAnsweringZeroStopsTheSave) {
    // This is the largest signed 32-bit number, so the counter has no next one to give.
    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = 2147483647 WHERE CLTCTAB = 'AGENOT'"));
    DetalleAnotacion* editor = nueva();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    editor->BotGrabar->click();
    // A save without a number must not count as done: the editor is still new, and closing it asks
    // again.
    EXPECT_TRUE(editor->booNuevo());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM AGENOT WHERE NOT1COD <= 0")).toInt(), 0);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);
}

TEST_F(Editor, StepsThroughTheOwnersAnnotationsPastOthersPrivateOnes) {
    DetalleAnotacion* editor = abrir(4);
    // The button goes from 4 to 2, Ctrl+S on to 11 and Ctrl+A back to 2, so the shortcuts have to
    // follow the same order as the buttons.
    editor->botSiguiente->click();
    EXPECT_EQ(editor->lonCodigo(), 2);
    QTest::keyClick(editor->txtDescripcion, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(editor->lonCodigo(), 11);
    QTest::keyClick(editor->txtDescripcion, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->lonCodigo(), 2);
    EXPECT_EQ(editor->txtDescripcion->toPlainText(), "Revisar el correo de reclamaciones");
    cerrar(editor);

    session.strUsuario = QStringLiteral("admin");
    editor = abrir(1);
    editor->botSiguiente->click();
    EXPECT_EQ(editor->lonCodigo(), 1) << "mgarcia's private annotation 9 comes next";
    cerrar(editor);
}

TEST_F(Editor, UnsavedChangesBeforeStepping) {
    DetalleAnotacion* editor = abrir(4);
    editor->txtDescripcion->setPlainText(QStringLiteral("Cambiada"));
    // Cancelling keeps both the place and the typed text, so nothing is lost by an accidental
    // step.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    editor->botSiguiente->click();
    EXPECT_EQ(editor->lonCodigo(), 4);
    EXPECT_EQ(editor->txtDescripcion->toPlainText(), "Cambiada");

    // "No" drops the change; with no previous annotation the stored one is shown again.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    // The first click drops the change and steps from 4 to 7, the owner's earliest annotation. The
    // second finds nothing before it and stays, without a question, because 7 was loaded
    // unchanged.
    editor->botAnterior->click();
    editor->botAnterior->click();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    editor->txtDescripcion->setPlainText(QStringLiteral("Otra vez"));
    editor->botAnterior->click();
    EXPECT_EQ(editor->lonCodigo(), 7);
    // The number did not move, yet the typed text is gone: the editor has read the stored values
    // again, which also clears the modified state.
    EXPECT_EQ(editor->txtDescripcion->toPlainText(), "Renovación del certificado ISO 9001");
    EXPECT_FALSE(editor->booModificado());

    // "Si" saves before stepping.
    editor->txtDescripcion->setPlainText(QStringLiteral("Renovación ISO 9001"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    editor->botSiguiente->click();
    EXPECT_EQ(editor->lonCodigo(), 4);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTCDES FROM AGENOT WHERE NOT1COD = 7")).toString(),
              "Renovación ISO 9001");
    // The text must land in the row being left, 7. A save made after the number had moved on would
    // have overwritten 4 instead.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTCDES FROM AGENOT WHERE NOT1COD = 4")).toString(),
              "Reunión de seguimiento de acciones correctivas");
    cerrar(editor);
}

TEST_F(Editor, AnotherOwnersPrivateAnnotationIsRefused) {
    session.strUsuario = QStringLiteral("admin");
    // A refused annotation gives no editor at all, so whoever opens one has to be ready for null.
    EXPECT_EQ(abrir(9), nullptr);
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabMensaje")).startsWith("Acceso denegado."));
}

TEST_F(Editor, OpenViewsAreToldAfterEachSaveAndDeletion) {
    // Open views are recognised by the exact text they are built with. The second one begins with
    // a small letter, so it neither counts as an open monthly view nor receives any notice.
    VistaDePrueba semanal(QStringLiteral("Agenda semanal"));
    VistaDePrueba otra(QStringLiteral("agenda mensual"));
    semanal.show();
    otra.show();
    EXPECT_TRUE(Agenda::AgendaSemanalAbierta());
    EXPECT_FALSE(Agenda::AgendaDiariaAbierta());
    EXPECT_FALSE(Agenda::AgendaMensualAbierta());

    DetalleAnotacion* editor = abrir(11);
    editor->txtDescripcion->setPlainText(QStringLiteral("Curso de riesgos"));
    editor->BotGrabar->click();
    // The count is asserted because the lines after it index the list; a missing notice would
    // otherwise read past its end.
    ASSERT_EQ(semanal.avisos.size(), 1);
    EXPECT_EQ(semanal.avisos[0].codigo, 11);
    EXPECT_FALSE(semanal.avisos[0].borrado);
    EXPECT_EQ(semanal.avisos[0].descripcion, "Curso de riesgos");
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    editor->BotBorrar->click();
    flushDeferredDeletes();
    // The deletion adds a second notice to the first, this time with borrado set, so a view can
    // tell it from a save.
    ASSERT_EQ(semanal.avisos.size(), 2);
    EXPECT_TRUE(semanal.avisos[1].borrado);
    EXPECT_TRUE(otra.avisos.isEmpty());
}

TEST_F(Editor, DeletionAsksAndRemovesTheRow) {
    DetalleAnotacion* editor = abrir(11);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    editor->BotBorrar->click();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              "La anotación se borrará definitivamente. ¿Está seguro de que desea borrar la anotación?");
    // Only after "Si" does the row go; the "No" before it left the window open.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    editor->BotBorrar->click();
    flushDeferredDeletes();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM AGENOT WHERE NOT1COD = 11")).toInt(), 0);

    // A recurring one says that every repetition goes.
    editor = abrir(2);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    editor->BotBorrar->click();
    flushDeferredDeletes();
    EXPECT_TRUE(responder.last()
                    .text(QStringLiteral("LabMensaje"))
                    .contains("Es una anotación periódica: se borrarán todas sus repeticiones."));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM AGENOT WHERE NOT1COD = 2")).toInt(), 0);

    // One never saved closes without touching the table.
    editor = nueva();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    editor->BotBorrar->click();
    flushDeferredDeletes();
    // The 11 sample rows less the two deleted above give 9; the new annotation never had a row.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM AGENOT")).toInt(), 9);
}

// Two workstations' editors on one annotation: the later save is refused and keeps what was typed. The
// alert poll's stamps written meanwhile are no change to the annotation.
TEST_F(Editor, TheLaterOfTwoEditorsIsRefusedAndKeepsItsValues) {
    // Both editors are opened before either one saves, so they start from the same stored values.
    // That is what makes the second save a conflict.
    DetalleAnotacion* primero = abrir(1);
    DetalleAnotacion* segundo = abrir(1);
    // Changes the row behind both editors. If these two columns counted as a change, the first
    // save below would already be refused.
    run(QStringLiteral("UPDATE AGENOT SET NOTTINF = '2026-12-15 10:00:00', NOTTINA = '2026-12-15 09:30:00' "
                       "WHERE NOT1COD = 1"));
    primero->txtDescripcion->setPlainText(QStringLiteral("Auditoría del almacén, primera versión"));
    primero->BotGrabar->click();
    EXPECT_FALSE(primero->booModificado());
    segundo->txtDescripcion->setPlainText(QStringLiteral("Auditoría del almacén, segunda versión"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    segundo->BotGrabar->click();
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabMensaje")).startsWith("Error de bloqueo."));
    // The refused editor is still modified, so its text can be copied or saved elsewhere before it
    // is closed.
    EXPECT_TRUE(segundo->booModificado());
    EXPECT_EQ(segundo->txtDescripcion->toPlainText(), "Auditoría del almacén, segunda versión");
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTCDES FROM AGENOT WHERE NOT1COD = 1")).toString(),
              "Auditoría del almacén, primera versión");
    // The save must leave this column alone. Writing back the row as it was read at the opening
    // would have undone the stamp.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTTINF FROM AGENOT WHERE NOT1COD = 1")).toString(),
              "2026-12-15 10:00:00");

    // Deleted by the first: the second is told so and still keeps its values.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    primero->BotBorrar->click();
    flushDeferredDeletes();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    // With the row gone there is nothing to update, and that must be told as a deletion instead of
    // passing for a save.
    segundo->BotGrabar->click();
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabMensaje")).contains("borrado"));
    EXPECT_EQ(segundo->txtDescripcion->toPlainText(), "Auditoría del almacén, segunda versión");
    // The second editor never managed to save, so closing it still raises the question.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(segundo);
}

// The same on two workstations: another process holds an editor on annotation 1 while this one saves it
// first; its later save is refused with the lock message and keeps what was typed there.
TEST_F(Editor, TheLaterOfTwoWorkstationsIsRefusedAndKeepsItsValues) {
    // The worker is given the database path, the task, the user, the annotation's number and the
    // text to type.
    Workstation otro(QStringLiteral(AGENDA_WORKER),
                     {database.path(), QStringLiteral("editar"), QStringLiteral("mgarcia"),
                      QStringLiteral("1"), QStringLiteral("Auditoría del otro puesto")});
    // Waits for the other process to report that it is ready before anything is saved here. If it
    // read the annotation only after this save, it would start from the new values and there would
    // be no conflict.
    ASSERT_EQ(otro.readLine(), "listo");
    DetalleAnotacion* editor = abrir(1);
    editor->txtDescripcion->setPlainText(QStringLiteral("Auditoría de este puesto"));
    editor->BotAceptar->click();
    flushDeferredDeletes();
    // The worker goes on only now, when the save here is complete, which fixes which of the two is
    // the later one.
    otro.release();
    const std::optional<QStringList> lineas = otro.finish();
    ASSERT_TRUE(lineas.has_value());
    // The worker reports two lines: the message it was shown and the text still in its field after
    // the refusal. The count is asserted before they are indexed.
    ASSERT_EQ(lineas->size(), 2);
    EXPECT_TRUE(lineas->at(0).startsWith("Error de bloqueo.")) << lineas->at(0).toStdString();
    EXPECT_EQ(lineas->at(1), "Auditoría del otro puesto");
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTCDES FROM AGENOT WHERE NOT1COD = 1")).toString(),
              "Auditoría de este puesto");
}

} // namespace
} // namespace dovra::test
