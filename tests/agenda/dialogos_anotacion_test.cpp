/*
 * Drives the agenda's dialogs for notes, alerts and recurrence rules, and the annotation editor
 * that opens them, and checks what each answers and what reaches the database. A test first hands
 * the responder an action and then opens the dialog, because the dialog runs modally and the
 * action has to be waiting for it. Inside the action the test operates the widgets, scripting a
 * further answer before any step that raises a prompt. The result is read from the dialog object
 * or through the caller's callback once the dialog has gone. Two plain tests cover the number and
 * date parsing without a dialog.
 */
#include "agenda_fixture.h"

#include <agenda/aviso_anotacion.h>
#include <agenda/campo_fecha.h>
#include <agenda/campo_hora.h>
#include <agenda/notas.h>
#include <agenda/periodicidad_anotacion.h>
#include <agenda/servicios_agenda.h>

#include <foundation/closing_question.h>
#include <foundation/prompts.h>
#include <support/captions.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace dovra::test {
namespace {

using namespace Agenda;

// The exact question raised when changed notes are about to be left. The notes tests compare the
// prompt's text with it, so new wording in the dialog has to be repeated here.
const QString kAceptarCambios =
    QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?");

// The dialogs on their own: each is shown through the prompt seam and driven by one scripted action.
class Dialogos : public AgendaTest {
protected:
    // The action is handed over before the dialog is shown, since showModal gives control to the
    // dialog. The dialog still belongs to the test, so its respuesta() and its widgets can be read
    // afterwards.
    template <class D> void mostrar(D& dialogo, ScriptedResponder::Action accion) {
        responder.answer(std::move(accion));
        showModal(dialogo);
    }
};

// texto plays the part of the caller's stored notes. Inside editar only the callback writes to it,
// so leaving the dialog without an answer has to leave it exactly as it was.
TEST_F(Dialogos, NotesAnswerTheTextOrNothing) {
    QString texto = QStringLiteral("Primera nota");
    // True, with the notes taken into texto, when the dialog answered them.
    const auto editar = [&texto] {
        // The flag records that the callback ran. The text alone could not tell an answer of empty
        // notes from no answer when the notes were empty already.
        bool tomadas = false;
        EditarNotas(nullptr, texto, true, [&texto, &tomadas](const QString& notas) {
            texto = notas;
            tomadas = true;
        });
        return tomadas;
    };
    // Escape without typing: nothing changes.
    responder.answer(ScriptedResponder::press(Qt::Key_Escape));
    EXPECT_FALSE(editar());
    EXPECT_EQ(texto, "Primera nota");
    // Emptied and accepted: the notes go.
    responder.answer([](QDialog& d) {
        control<QPushButton>(&d, QStringLiteral("botLimpiar"))->click();
        control<QPushButton>(&d, QStringLiteral("BotAceptar"))->click();
    });
    EXPECT_TRUE(editar());
    EXPECT_EQ(texto, "");
    // Typed, then Escape: "Cancelar" stays, "No" answers nothing, "Si" answers the text as typed.
    texto = QStringLiteral("Nota");
    responder.answer([this](QDialog& d) {
        control<QPlainTextEdit>(&d, QStringLiteral("txtDescripcion"))->setPlainText(QStringLiteral("  \n"));
        // The answer is scripted just before reject(), because that call raises the question and
        // returns only once it is answered. "Cancelar" leaves the change pending, so the second
        // reject() asks again and needs an answer of its own.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
        d.reject();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kAceptarCambios);
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        d.reject();
    });
    EXPECT_FALSE(editar());
    responder.answer([this](QDialog& d) {
        // Blanks and a line break count as a change and come back untrimmed: "Nota" becomes two
        // blanks and a line break, not an empty text.
        control<QPlainTextEdit>(&d, QStringLiteral("txtDescripcion"))->setPlainText(QStringLiteral("  \n"));
        responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        d.reject();
    });
    EXPECT_TRUE(editar());
    EXPECT_EQ(texto, "  \n");
    // Read-only: nothing to change, no clearing, and Aceptar still answers the text unchanged.
    Notas lectura(QStringLiteral("Sólo lectura"), false, nullptr);
    mostrar(lectura, [](QDialog& d) {
        EXPECT_TRUE(control<QPlainTextEdit>(&d, QStringLiteral("txtDescripcion"))->isReadOnly());
        EXPECT_FALSE(control<QPushButton>(&d, QStringLiteral("botLimpiar"))->isVisible());
        control<QPushButton>(&d, QStringLiteral("BotAceptar"))->click();
    });
    // value_or turns a missing answer into an empty string, which would not match, so this also
    // proves that the dialog answered at all.
    EXPECT_EQ(lectura.respuesta().value_or(QString()), "Sólo lectura");
}

// Asked ahead of its close, as the end of the session asks every window, the notes dialog gives what the
// user accepted at once, while it is still open; "No" gives nothing and "Cancelar" keeps it from closing.
TEST_F(Dialogos, NotesAskedAheadOfTheirCloseGiveTheirAnswerAtOnce) {
    // Each row holds the button pressed on the question, whether the dialog may then close, and
    // the text the caller ends up with. "Sin tomar" is the starting value, so finding it again
    // means the callback did not run.
    const struct {
        const char* respuesta;
        bool cierra;
        QString tomadas;
    } casos[] = {{"BotSi", true, QStringLiteral("Cambiada")},
                 {"BotNo", true, QStringLiteral("Sin tomar")},
                 {"BotCancelar", false, QStringLiteral("Sin tomar")}};
    for (const auto& caso : casos) {
        QString tomadas = QStringLiteral("Sin tomar");
        responder.answer([&](QDialog& d) {
            control<QPlainTextEdit>(&d, QStringLiteral("txtDescripcion"))
                ->setPlainText(QStringLiteral("Cambiada"));
            responder.answer(ScriptedResponder::click(QString::fromLatin1(caso.respuesta)));
            EXPECT_EQ(answerBeforeClosing(d), caso.cierra) << caso.respuesta;
            EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kAceptarCambios) << caso.respuesta;
            // Read while the dialog is still open: for "BotSi" the callback must have run inside
            // answerBeforeClosing and not later, at d.close().
            EXPECT_EQ(tomadas, caso.tomadas) << caso.respuesta << ": before the dialog closes";
            EXPECT_TRUE(d.isVisible());
            // After "Cancelar" the change is still pending, so close() asks once more and "No" has
            // to be waiting. For the other two buttons the question is already settled and no
            // second answer is scripted.
            if (!caso.cierra) {
                responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            }
            d.close();
        });
        EditarNotas(nullptr, QStringLiteral("Primera nota"), true,
                    [&tomadas](const QString& notas) { tomadas = notas; });
        EXPECT_EQ(tomadas, caso.tomadas) << caso.respuesta;
    }
}

// The dialog compares date and time together and refuses equality. For an annotation at 10:00, an
// alert at 10:00 fails and 9:45 passes, while 23:05 on the day before passes although its hour is
// later. A date after the annotation's day gets a message of its own.
TEST_F(Dialogos, AnAlertMustComeStrictlyBeforeTheAnnotation) {
    const QDate dia(2026, 12, 15);
    {
        // Preset to the annotation itself: refused, one quarter earlier shows "Activado" and is accepted.
        AvisoAnotacion aviso(dia, QStringLiteral("10:00"), std::nullopt, true, nullptr);
        mostrar(aviso, [this](QDialog& d) {
            // The responder passes a plain QDialog; the cast holds because mostrar showed this
            // very AvisoAnotacion.
            auto& dialogo = static_cast<AvisoAnotacion&>(d);
            EXPECT_FALSE(dialogo.labActivado->isVisible());
            responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
            dialogo.BotAceptar->click();
            EXPECT_EQ(
                responder.last().text(QStringLiteral("LabMensaje")),
                "Error de formato. La fecha/hora de aviso debe ser anterior a la fecha/hora de anotación");
            dialogo.udnHora->stepBy(-1);
            EXPECT_TRUE(dialogo.labActivado->isVisible());
            dialogo.BotAceptar->click();
        });
        ASSERT_EQ(aviso.respuesta(), AvisoAnotacion::Respuesta::Aviso);
        EXPECT_EQ(aviso.aviso().toIso(), "2026-12-15 09:45:00");
    }
    {
        // The day before at a later hour is accepted; the day after is refused; Enter formats the time.
        AvisoAnotacion aviso(dia, QStringLiteral("10:00"), WallTime{dia, QTime(9, 0)}, true, nullptr);
        mostrar(aviso, [this, dia](QDialog& d) {
            auto& dialogo = static_cast<AvisoAnotacion&>(d);
            EXPECT_TRUE(dialogo.labActivado->isVisible());
            EXPECT_EQ(dialogo.txtHoraAviso->text(), "9:00");
            dialogo.mvwFechaAviso->setSelectedDate(dia.addDays(1));
            responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
            dialogo.BotAceptar->click();
            EXPECT_EQ(
                responder.last().text(QStringLiteral("LabMensaje")),
                "Error de formato. La fecha de aviso debe ser igual o anterior a la fecha de anotación.");
            dialogo.mvwFechaAviso->setSelectedDate(dia.addDays(-1));
            // Enter does two things: it rewrites the box from "23:5" to "23:05" and accepts the
            // dialog, so no click on BotAceptar follows.
            dialogo.txtHoraAviso->setText(QStringLiteral("23:5"));
            QTest::keyClick(dialogo.txtHoraAviso, Qt::Key_Return);
        });
        ASSERT_EQ(aviso.respuesta(), AvisoAnotacion::Respuesta::Aviso);
        EXPECT_EQ(aviso.aviso().toIso(), "2026-12-14 23:05:00");
        EXPECT_EQ(aviso.txtHoraAviso->text(), "23:05");
    }
    {
        // "Borrar" answers at once, changes or not; Escape after a change asks, and "No" answers nothing.
        AvisoAnotacion borrar(dia, QStringLiteral("10:00"), WallTime{dia, QTime(9, 0)}, true, nullptr);
        mostrar(borrar, [](QDialog& d) {
            // The time is changed first so that there is something to lose. No answer to a
            // question is scripted, because "Borrar" must not ask one.
            static_cast<AvisoAnotacion&>(d).udnHora->stepBy(1);
            control<QPushButton>(&d, QStringLiteral("BotBorrar"))->click();
        });
        EXPECT_EQ(borrar.respuesta(), AvisoAnotacion::Respuesta::Borrar);
        AvisoAnotacion nada(dia, QStringLiteral("10:00"), WallTime{dia, QTime(9, 0)}, true, nullptr);
        mostrar(nada, [this](QDialog& d) {
            static_cast<AvisoAnotacion&>(d).udnHora->stepBy(1);
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            d.reject();
        });
        EXPECT_EQ(nada.respuesta(), AvisoAnotacion::Respuesta::Nada);
    }
}

// Both month views show their day names and seven columns whole, side by side and clear of the buttons,
// the alert's read-only form too (its cancel button in the removed button's place).
TEST_F(Dialogos, TheAlertsMonthViewsReadWhole) {
    for (const bool escritura : {true, false}) {
        AvisoAnotacion aviso(QDate(2026, 12, 15), QStringLiteral("10:00"), std::nullopt, escritura, nullptr);
        // show() followed by processEvents() lays the widgets out without a modal loop. Before
        // that, the sizes and positions measured below would not be the ones the user sees.
        aviso.show();
        QCoreApplication::processEvents();
        for (const QCalendarWidget* mes : {aviso.mvwFechaAviso, aviso.mvwFechaAnotacion}) {
            EXPECT_GE(mes->width(), mes->sizeHint().width()) << mes->objectName().toStdString();
            EXPECT_GE(mes->height(), mes->sizeHint().height()) << mes->objectName().toStdString();
        }
        // right() is the last pixel column inside a widget, so the strict comparison lets
        // neighbours touch but not share a column.
        EXPECT_LT(aviso.mvwFechaAviso->geometry().right(), aviso.mvwFechaAnotacion->x());
        EXPECT_LT(aviso.mvwFechaAnotacion->geometry().right(), aviso.BotCancelar->x());
        const QStringList faltas = layoutFaults(aviso);
        EXPECT_TRUE(faltas.isEmpty()) << escritura << ": " << faltas.join(QStringLiteral("; ")).toStdString();
        aviso.hide();
    }
}

// An empty rule opens as weekly, every week, on Thursday. The tick at index 3 is a fixed default
// that does not follow the date given, since 21 December 2026 is a Monday. The day of the month,
// 21, and the start do follow it, and the end is set seven days later, on the 28th.
TEST_F(Dialogos, TheRecurrenceEditorStartsFromTheDesignedDefaults) {
    PeriodicidadAnotacion dialogo(ReglaRepeticion{}, QDate(2026, 12, 21), true, nullptr);
    EXPECT_TRUE(dialogo.optFrecuencia[1]->isChecked());
    // The dialog is not shown in this test, so isVisible() would be false for any widget.
    // isVisibleTo() tells whether the frame would appear along with the dialog.
    EXPECT_FALSE(dialogo.fmeFrecuencia[0]->isVisibleTo(&dialogo));
    EXPECT_TRUE(dialogo.fmeFrecuencia[1]->isVisibleTo(&dialogo));
    EXPECT_EQ(dialogo.txtSemanas->text(), "1");
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dialogo.chkDias[std::size_t(i)]->isChecked(), i == 3) << i;
    }
    EXPECT_EQ(dialogo.txtDiaMes->text(), "21");
    EXPECT_EQ(dialogo.dtpInicio->date(), QDate(2026, 12, 21));
    EXPECT_EQ(dialogo.dtpFin->date(), QDate(2026, 12, 28));
    EXPECT_TRUE(dialogo.optIntervalo[0]->isChecked());
    EXPECT_EQ(dialogo.txtRepeticion->text(), "10");
    EXPECT_EQ(dialogo.cmbMes[0]->currentText(), "Abril");
    EXPECT_EQ(dialogo.cmbTipoDiaMensual->currentText(), "Jueves");
}

// A weekly rule stores its days as a product of primes, 2, 3, 5, 7, 11, 13 and 17 from Monday to
// Sunday. 30 is 2 x 3 x 5, so the first three boxes are ticked. A monthly rule uses the same field
// as a plain weekday number, where 5 is Friday.
TEST_F(Dialogos, TheRecurrenceEditorShowsAStoredRule) {
    ReglaRepeticion semanal;
    semanal.intFrecuencia = 2;
    semanal.intRepetir = 3;
    semanal.lonDiaSemana = 30;
    semanal.fin = QDate(2027, 3, 1);
    PeriodicidadAnotacion dias(semanal, QDate(2026, 12, 21), true, nullptr);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dias.chkDias[std::size_t(i)]->isChecked(), i < 3) << i;
    }
    EXPECT_EQ(dias.txtSemanas->text(), "3");
    EXPECT_TRUE(dias.optIntervalo[2]->isChecked());
    EXPECT_EQ(dias.dtpFin->date(), QDate(2027, 3, 1));

    // intOpcion 1 selects the ordinal form, and intDiaOrdinal counts from 0, so 4 is "Último". The
    // count of 6 selects the second interval option. With no end date stored, dtpFin falls back to
    // a week after the date given, 28 December.
    ReglaRepeticion mensual;
    mensual.intFrecuencia = 3;
    mensual.intOpcion = 1;
    mensual.intRepetir = 2;
    mensual.intDiaOrdinal = 4;
    mensual.lonDiaSemana = 5;
    mensual.intIntervaloRep = 6;
    PeriodicidadAnotacion ordinal(mensual, QDate(2026, 12, 21), true, nullptr);
    EXPECT_TRUE(ordinal.optMensual[1]->isChecked());
    EXPECT_EQ(ordinal.txtMeses[1]->text(), "2");
    EXPECT_EQ(ordinal.cmbOrdinalMensual->currentText(), "Último");
    EXPECT_EQ(ordinal.cmbTipoDiaMensual->currentText(), "Viernes");
    EXPECT_TRUE(ordinal.optIntervalo[1]->isChecked());
    EXPECT_EQ(ordinal.txtRepeticion->text(), "6");
    EXPECT_EQ(ordinal.dtpFin->date(), QDate(2026, 12, 28));
}

TEST_F(Dialogos, TheRecurrenceEditorAnswersTheRuleShown) {
    const QDate dia(2026, 12, 21);
    // Each call builds a new dialog from an empty rule, so a case differs from the defaults only
    // by what elegir does and no choice carries over to the next one.
    const auto aceptar = [&](const std::function<void(PeriodicidadAnotacion&)>& elegir) {
        PeriodicidadAnotacion dialogo(ReglaRepeticion{}, dia, true, nullptr);
        mostrar(dialogo, [&](QDialog& d) {
            elegir(static_cast<PeriodicidadAnotacion&>(d));
            control<QPushButton>(&d, QStringLiteral("BotAceptar"))->click();
        });
        EXPECT_EQ(dialogo.respuesta(), PeriodicidadAnotacion::Respuesta::Aceptar);
        return dialogo.regla();
    };
    ReglaRepeticion r = aceptar([](PeriodicidadAnotacion& d) {
        for (QCheckBox* c : d.chkDias) {
            c->setChecked(true);
        }
    });
    EXPECT_EQ(r.intFrecuencia, 2);
    // 2 x 3 x 5 x 7 x 11 x 13 x 17 = 510510, the product for all seven days. The option without an
    // end is still selected, so the rule carries no end date and a count of 0, although the boxes
    // hold 28 December and 10.
    EXPECT_EQ(r.lonDiaSemana, 510510);
    EXPECT_EQ(r.inicio.date, dia);
    EXPECT_FALSE(r.fin.isValid());
    EXPECT_EQ(r.intIntervaloRep, 0);

    r = aceptar([](PeriodicidadAnotacion& d) {
        d.optFrecuencia[0]->setChecked(true);
        d.optDiaria[1]->setChecked(true);
    });
    EXPECT_EQ(std::tuple(r.intFrecuencia, r.intOpcion, r.intRepetir), std::tuple(1, 1, 0));

    // In a yearly rule intRepetir holds the month counted from 0, so the default "Abril" is
    // answered as 3.
    r = aceptar([](PeriodicidadAnotacion& d) { d.optFrecuencia[3]->setChecked(true); });
    EXPECT_EQ(std::tuple(r.intFrecuencia, r.intOpcion, r.intRepetir, r.intDiaOrdinal, r.lonDiaSemana),
              std::tuple(4, 0, 3, 0, 0));

    // Typing in a box chooses its option; the boxes are checked again at acceptance.
    r = aceptar([](PeriodicidadAnotacion& d) {
        d.optFrecuencia[2]->setChecked(true);
        // keyClicks sends real key events, which add to the "1" already in the box to make 10 and
        // select the second monthly option as well. The 99999 put in by setText is brought down to
        // 32767, the largest qint16, when the dialog is accepted.
        QTest::keyClicks(d.txtMeses[1], QStringLiteral("0"));
        d.optIntervalo[1]->setChecked(true);
        d.txtRepeticion->setText(QStringLiteral("99999"));
        d.chkTrasladar->setChecked(true);
    });
    EXPECT_EQ(std::tuple(r.intFrecuencia, r.intOpcion, r.intRepetir), std::tuple(3, 1, 10));
    EXPECT_EQ(r.intIntervaloRep, 32767);
    EXPECT_TRUE(r.booLaborable);

    r = aceptar([](PeriodicidadAnotacion& d) {
        d.optFrecuencia[2]->setChecked(true);
        // A day of 32 is not lowered to 31 but falls back to 1, and 2.7 months are cut to 2. A
        // monthly rule by day keeps that day in intDiaOrdinal, hence the final 1 expected below.
        d.txtDiaMes->setText(QStringLiteral("32"));
        d.txtMeses[0]->setText(QStringLiteral("2.7"));
        d.optIntervalo[2]->setChecked(true);
        d.dtpFin->setDate(QDate(2027, 6, 30));
    });
    EXPECT_EQ(std::tuple(r.intFrecuencia, r.intOpcion, r.intRepetir, r.intDiaOrdinal),
              std::tuple(3, 0, 2, 1));
    EXPECT_EQ(r.fin, QDate(2027, 6, 30));
}

TEST_F(Dialogos, TheRecurrenceEditorRefusesARuleThatCannotOccur) {
    PeriodicidadAnotacion dialogo(ReglaRepeticion{}, QDate(2026, 12, 21), true, nullptr);
    mostrar(dialogo, [this](QDialog& d) {
        auto& p = static_cast<PeriodicidadAnotacion&>(d);
        // Index 3 is the Thursday ticked by default. Without it the weekly rule has no day left
        // and is refused.
        p.chkDias[3]->setChecked(false);
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        p.BotAceptar->click();
        EXPECT_TRUE(responder.last().text(QStringLiteral("LabMensaje")).startsWith("Error de formato."));
        EXPECT_TRUE(d.isVisible());
        // Ticking Monday removes the first cause of refusal, so the second one can only come from
        // the end, 20 December, lying a day before the start. "Borrar" then answers with that end
        // still in place, because removing a rule does not need a valid one.
        p.chkDias[0]->setChecked(true);
        p.optIntervalo[2]->setChecked(true);
        p.dtpFin->setDate(QDate(2026, 12, 20));
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        p.BotAceptar->click();
        EXPECT_TRUE(responder.last().text(QStringLiteral("LabMensaje")).startsWith("Error de formato."));
        EXPECT_TRUE(d.isVisible());
        control<QPushButton>(&d, QStringLiteral("BotBorrar"))->click();
    });
    EXPECT_EQ(dialogo.respuesta(), PeriodicidadAnotacion::Respuesta::Borrar);
}

TEST_F(Dialogos, TheRecurrenceEditorFollowsTheUser) {
    PeriodicidadAnotacion dialogo(ReglaRepeticion{}, QDate(2026, 12, 21), true, nullptr);
    mostrar(dialogo, [this](QDialog& d) {
        auto& p = static_cast<PeriodicidadAnotacion&>(d);
        // Moving occurrences off weekends unticks and locks Saturday and Sunday.
        p.chkDias[5]->setChecked(true);
        p.chkTrasladar->click();
        EXPECT_FALSE(p.chkDias[5]->isChecked());
        EXPECT_FALSE(p.chkDias[5]->isEnabled());
        // Unlocking the weekend does not bring the Saturday tick back; the user has to set it
        // again.
        p.chkTrasladar->click();
        EXPECT_TRUE(p.chkDias[6]->isEnabled());
        EXPECT_FALSE(p.chkDias[5]->isChecked());
        p.cmbMes[1]->setCurrentIndex(7);
        // QComboBox emits activated() only for a choice made by the user, not for
        // setCurrentIndex(), so the test emits it itself to make the yearly option follow.
        emit p.cmbMes[1]->activated(7);
        EXPECT_TRUE(p.optAnual[1]->isChecked());
        p.dtpFin->setDate(QDate(2027, 1, 31));
        EXPECT_TRUE(p.optIntervalo[2]->isChecked());
        // Leaving a box rewrites it.
        p.txtSemanas->setText(QStringLiteral("-2"));
        // setText() does not move the focus, so the box is sent a FocusOut directly. Handling it
        // rewrites "-2" as "1", the lowest value a box accepts.
        QFocusEvent salida(QEvent::FocusOut);
        QApplication::sendEvent(p.txtSemanas, &salida);
        EXPECT_EQ(p.txtSemanas->text(), "1");
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        d.reject();
    });
    EXPECT_EQ(dialogo.respuesta(), PeriodicidadAnotacion::Respuesta::Nada);
}

// ValorCasilla cuts decimals and keeps the number between 1 and 32767; text that is no number
// gives 1. ValorDiaMes drops to 1 when the number lies outside 1 to 31, so "32" is 32 for a box
// but 1 for a day of the month.
TEST(CasillasDePeriodicidad, KeepNumbersInRange) {
    const struct {
        const char* texto;
        int casilla;
        int dia;
    } casos[] = {{"0", 1, 1},         {"-2", 1, 1},        {"abc", 1, 1},    {"2.7", 2, 2},
                 {"0.5", 1, 1},       {"32", 32, 1},       {"31", 31, 31},   {" 7 ", 7, 7},
                 {"40000", 32767, 1}, {"32767", 32767, 1}, {"1e9", 32767, 1}};
    for (const auto& c : casos) {
        EXPECT_EQ(ValorCasilla(QString::fromLatin1(c.texto)), c.casilla) << c.texto;
        EXPECT_EQ(ValorDiaMes(QString::fromLatin1(c.texto)), c.dia) << c.texto;
    }
}

// A year typed with two digits lands between 1930 and 2029, as on the desktop; a day that does not exist
// is not taken.
TEST(FechasDePeriodicidad, TakeTwoDigitYearsWithTheirCentury) {
    // Day and month may be typed with one digit. The century changes between 29 and 30: "29" gives
    // 2029 and "30" gives 1930. A year typed with four digits is taken as it stands.
    const std::pair<const char*, QDate> casos[] = {{"31/12/27", QDate(2027, 12, 31)},
                                                   {"5/3/29", QDate(2029, 3, 5)},
                                                   {"05/03/30", QDate(1930, 3, 5)},
                                                   {"1/1/00", QDate(2000, 1, 1)},
                                                   {"28/02/2031", QDate(2031, 2, 28)},
                                                   // No such day: the date held before stays.
                                                   {"31/02/27", QDate(2026, 12, 21)},
                                                   {"31/02/2027", QDate(2026, 12, 21)}};
    for (const auto& [texto, fecha] : casos) {
        Agenda::CenturyDateEdit campo;
        campo.setDate(QDate(2026, 12, 21));
        // The text goes into the date edit's inner line edit, and interpretText() makes the field
        // take it as it would on losing the focus. Each case has a new field holding 21 December
        // 2026, the date expected back when the typed day does not exist.
        campo.findChild<QLineEdit*>()->setText(QString::fromLatin1(texto));
        campo.interpretText();
        EXPECT_EQ(campo.date(), fecha) << texto;
    }
    EXPECT_EQ(Agenda::CenturyDateEdit::WithCentury(QStringLiteral("31/02/27")), "31/02/27") << "no such day";
}

// In the editor: an accepted rule moves the annotation to its start and drops the alert; removing it
// gives the alert button back; the other values of a removed rule are kept.
TEST_F(Dialogos, TheEditorTakesTheRuleAndTheAlertBack) {
    // The steps build on each other and their order matters. A rule disables the alert button, so
    // the alert can be set only once the rule has been removed. BotGrabar saves and leaves the
    // editor open for the steps that follow.
    DetalleAnotacion* editor = abrir(1);
    responder.answer([](QDialog& d) {
        auto& p = static_cast<PeriodicidadAnotacion&>(d);
        p.dtpInicio->setDate(QDate(2026, 12, 16));
        p.BotAceptar->click();
    });
    editor->botPeriodicidad->click();
    EXPECT_EQ(editor->mvwFecha->selectedDate(), QDate(2026, 12, 16));
    EXPECT_FALSE(editor->botAviso->isEnabled());
    EXPECT_FALSE(editor->Datos().aviso.has_value());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotBorrar")));
    editor->botPeriodicidad->click();
    EXPECT_TRUE(editor->botAviso->isEnabled());
    editor->BotGrabar->click();
    db::Recordset fila;
    ASSERT_TRUE(fila.open(session.cnnConexion,
                          QStringLiteral("SELECT NOTNFRE, NOTNSEM, NOTNREP, NOTTAVI, NOTTDAT FROM AGENOT "
                                         "WHERE NOT1COD = 1"))
                    .ok());
    // Frequency 0 means no recurrence. The 7 and the 1 remain from the removed rule: 7 is the
    // prime for Thursday, ticked by default, and 1 is the interval in weeks. Removing the rule
    // does not restore the alert it had dropped, so NOTTAVI is null, and the date stays on the
    // 16th.
    EXPECT_EQ(fila.value(0).toInt(), 0);
    EXPECT_EQ(fila.value(1).toInt(), 7);
    EXPECT_EQ(fila.value(2).toInt(), 1);
    EXPECT_TRUE(fila.value(3).isNull());
    EXPECT_EQ(fila.value(4).toString(), "2026-12-16 10:00:00");

    // An alert set, then notes.
    responder.answer([](QDialog& d) {
        // Four steps of a quarter of an hour take the preset 10:00 back to 9:00, on the 16th,
        // where the rule's start had moved the annotation.
        static_cast<AvisoAnotacion&>(d).udnHora->stepBy(-4);
        control<QPushButton>(&d, QStringLiteral("BotAceptar"))->click();
    });
    editor->botAviso->click();
    responder.answer([](QDialog& d) {
        control<QPlainTextEdit>(&d, QStringLiteral("txtDescripcion"))
            ->setPlainText(QStringLiteral("Nueva nota"));
        control<QPushButton>(&d, QStringLiteral("BotAceptar"))->click();
    });
    editor->botNotas->click();
    editor->BotAceptar->click();
    flushDeferredDeletes();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT NOTTAVI FROM AGENOT WHERE NOT1COD = 1")).toString(),
              "2026-12-16 09:00:00");
    EXPECT_EQ(notas(1), "Nueva nota");
}

// The predefined import: the private mark only where the owner may set it; notes, time and description
// the predefined one lacks stay; any change counts, notes included.
TEST_F(Dialogos, APredefinedAnnotationFillsTheEditor) {
    std::optional<qint32> elegida = 3;
    // Puts a fixed choice in place of the user's: the predefined annotation whose NOP1COD is 3,
    // the row that the updates below change.
    registrarSelectorPredefinidas([&elegida](Session&, QWidget*) { return elegida; });
    DetalleAnotacion* editor = abrir(10);
    ASSERT_TRUE(editor->botPredefinido->isVisible());
    editor->botPredefinido->click();
    EXPECT_EQ(editor->txtDescripcion->toPlainText(), "Cita médica");
    EXPECT_EQ(editor->txtHora->text(), "9:00");
    EXPECT_EQ(editor->Datos().notas, "Llevar la muestra del lote 4471.");
    EXPECT_FALSE(editor->chkPrivada->isChecked()) << "jlopez's annotation cannot be made private by mgarcia";
    EXPECT_FALSE(editor->chkAlerta->isChecked());
    EXPECT_EQ(editor->icmCategoria->currentText(), "Personal");
    EXPECT_TRUE(editor->booModificado());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);

    // Only the notes change: still a change to save.
    run(QStringLiteral("UPDATE AGENOP SET NOPCDES = '', NOPTHOR = NULL, NOPBALE = 'F', CAT2COD = 0, "
                       "NOPCNOT = 'Sólo notas' WHERE NOP1COD = 3"));
    // The other values set in the predefined row are blank, null, zero or 'F', so booModificado()
    // can be true only through the notes.
    editor = abrir(11);
    editor->botPredefinido->click();
    EXPECT_TRUE(editor->booModificado());
    editor->BotAceptar->click();
    flushDeferredDeletes();
    EXPECT_EQ(notas(11), "Sólo notas");

    // A category the editor does not list: everything else is copied, then the failure is told.
    editor = abrir(1);
    // The category is inserted after the editor was opened, so the editor's list does not have
    // number 9. In the reverse order the import would find it and no error would be told.
    run(QStringLiteral("INSERT INTO AGECAT (CAT1COD, CATCDES, CATNICO) VALUES (9, 'Nueva', 9)"));
    run(QStringLiteral("UPDATE AGENOP SET CAT2COD = 9, NOPCDES = 'Con categoría nueva' WHERE NOP1COD = 3"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    editor->botPredefinido->click();
    EXPECT_EQ(editor->txtDescripcion->toPlainText(), "Con categoría nueva");
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabMensaje")).startsWith("Error inesperado."));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cerrar(editor);
    // The registered selector refers to elegida, a local variable, so it is taken out before that
    // variable goes out of scope.
    registrarSelectorPredefinidas({});
}

} // namespace
} // namespace dovra::test
