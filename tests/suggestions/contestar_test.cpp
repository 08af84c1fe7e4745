/*
 * Drives the answer dialog through its own buttons and checks the result in the widgets, the
 * stored columns and the follow-up list's row. Tests open the list first and reach the dialog
 * through it, so a save can be followed back to the row. Replies to messages are queued on the
 * responder before the click that raises them. Closing a window leaves its deletion pending, so
 * deferred deletes are flushed before a pointer is expected to be null. The last test adds worker
 * processes on the same database file to play the second workstation.
 */
#include "sugerencias_fixture.h"

#include <suggestions/contestar.h>
#include <suggestions/seguimiento_sugerencias.h>
#include <suggestions/sugerencias.h>

#include <foundation/general.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <support/workstations.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

using namespace dovra;

namespace {

// Adds to the shared fixture the way from list to dialog, and closes whatever dialogs and lists a
// test leaves open, including after a failed ASSERT.
class ContestarTest : public test::SugerenciasTest {
protected:
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (qobject_cast<Contestar*>(ventana) || qobject_cast<SeguimientoSugerencias*>(ventana)) {
                // A dialog with unsaved changes asks about them on closing. The reply is queued
                // just for those, because an unused one would be left waiting on the responder.
                if (auto* dialogo = qobject_cast<Contestar*>(ventana); dialogo && dialogo->booModificado()) {
                    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
                }
                ventana->close();
            }
        }
        // Runs last, so the windows are closed before the base fixture does its own cleanup.
        test::SugerenciasTest::TearDown();
    }
    // Can be called with the list already open: Mostrar works on the one loaded list, and cargado
    // returns it.
    SeguimientoSugerencias& lista() {
        SeguimientoSugerencias::Mostrar(session);
        return *SeguimientoSugerencias::cargado();
    }
    // Opens the answer dialog on the list's row of the suggestion.
    QPointer<Contestar> detalle(SeguimientoSugerencias& ventana, const char* numero) {
        ventana.lista().select(ventana.lista().position(QLatin1String(numero)));
        ventana.comandos().button(QStringLiteral("BotContestar"))->click();
        // The dialog reads its suggestion once its show has been handled.
        QCoreApplication::processEvents();
        // The button returns no pointer, so the new dialog is found among the top-level windows by
        // its number. Dialogs handed out earlier are skipped: a second call for "3" passes over
        // the first dialog and returns the second.
        for (QWidget* abierta : QApplication::topLevelWidgets()) {
            auto* dialogo = qobject_cast<Contestar*>(abierta);
            if (dialogo && dialogo->numero() == QString::fromLatin1(numero).toInt() &&
                !abiertos_.contains(dialogo)) {
                abiertos_ << dialogo;
                return dialogo;
            }
        }
        ADD_FAILURE() << "no answer dialog on " << numero;
        return nullptr;
    }
    // True needs the whole group visible: date, name and both labels for the answer, or date and
    // label for the delivery. False means that at least one of them is hidden.
    static bool visibles(const Contestar& d, bool contestacion) {
        return contestacion ? d.dtpFContesta->isVisible() && d.TxtContestadaPor->isVisible() &&
                                  d.LabFContesta->isVisible() && d.LabContestadaPor->isVisible()
                            : d.dtpFEntrega->isVisible() && d.LabFEntrega->isVisible();
    }
    // A NULL column also reads as an empty string here. Tests that must tell NULL from empty text
    // call columna directly.
    QString texto(qint32 numero, const char* campo) { return columna(numero, campo).toString(); }

    // Guarded pointers, not owners: an entry turns null once its dialog is deleted, so it can't
    // match a later dialog.
    QList<QPointer<Contestar>> abiertos_;
};

// The dialog shows the list row's suggestion read-only; ticking sets today and shows the date, unticking
// hides it; a save writes the answer and the open list shows it on its row.
TEST_F(ContestarTest, RecordsTheAnswerAndTheListRowShowsIt) {
    SeguimientoSugerencias& ventana = lista();
    QPointer<Contestar> dialogo = detalle(ventana, "3");
    ASSERT_TRUE(dialogo);
    // Moves the selection away from row 3, so that the title check, and later the check that the
    // save selects row 3 again, can't pass by accident.
    ventana.lista().select(ventana.lista().position(QStringLiteral("5")));
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Sugerencia - 3"))
        << "its own number, whatever is selected";
    EXPECT_EQ(dialogo->TxtAutor->text(), QStringLiteral("Ramón Martín Gil"));
    EXPECT_EQ(dialogo->TxtFAlta->text(), General::shortDateText(QDate(2024, 10, 28)));
    EXPECT_EQ(dialogo->TxtDestinatario3->text(), QStringLiteral("Calidad"));
    EXPECT_TRUE(dialogo->TxtDescripcion->isReadOnly());
    EXPECT_FALSE(dialogo->ChkContestada->isChecked());
    EXPECT_FALSE(visibles(*dialogo, true));
    EXPECT_FALSE(visibles(*dialogo, false));

    dialogo->ChkContestada->click();
    EXPECT_TRUE(visibles(*dialogo, true));
    EXPECT_EQ(dialogo->dtpFContesta->date(), QDate::currentDate());
    dialogo->TxtContestadaPor->setPlainText(QStringLiteral("Comité de calidad"));
    dialogo->ChkEntregado->click();
    // Set after the tick and different from today, so the stored value must come from the date
    // field and not from a default.
    dialogo->dtpFEntrega->setDate(QDate(2026, 1, 2));
    dialogo->BotGrabar->click();
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(texto(3, "SUGBCON"), QStringLiteral("T"));
    EXPECT_EQ(texto(3, "SUGDCON"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(texto(3, "SUGCCOP"), QStringLiteral("Comité de calidad"));
    EXPECT_EQ(texto(3, "SUGDENT"), QStringLiteral("2026-01-02"));
    EXPECT_EQ(texto(3, "MOD2USU"), QStringLiteral("mgarcia"));
    RegisterList& filas = ventana.lista();
    // Looked up after the save and used again below, where the number of rows and the filter stay
    // the same.
    const int fila = filas.position(QStringLiteral("3"));
    EXPECT_EQ(filas.text(fila, 3), QStringLiteral("Contestada"));
    EXPECT_EQ(filas.text(fila, 4), QStringLiteral("Entregado"));
    EXPECT_EQ(filas.current(), fila) << "the row becomes the selected one";
    EXPECT_EQ(ventana.filaMostrada(fila).fechaEntrega, QDate(2026, 1, 2));

    // Unticking clears the state and date at the save, and keeps who answered.
    const QString modificada = texto(3, "SUGTMOD");
    dialogo->ChkContestada->click();
    EXPECT_FALSE(visibles(*dialogo, true));
    dialogo->BotGrabar->click();
    EXPECT_EQ(texto(3, "SUGBCON"), QString());
    // The date must be stored as NULL, which texto couldn't tell from an empty string.
    EXPECT_TRUE(columna(3, "SUGDCON").isNull());
    EXPECT_EQ(texto(3, "SUGCCOP"), QStringLiteral("Comité de calidad"));
    EXPECT_EQ(filas.text(fila, 3), QString());
    EXPECT_EQ(ventana.filaMostrada(fila).contestadaPor, QStringLiteral("Comité de calidad"));

    // Ticking again shows today's date and the text kept.
    dialogo->ChkContestada->click();
    EXPECT_EQ(dialogo->TxtContestadaPor->toPlainText(), QStringLiteral("Comité de calidad"));
    // The two clicks cancel out, leaving the box unticked as it was last saved.
    dialogo->ChkContestada->click();
    dialogo->BotGrabar->click();
    // Read after that save, so the comparison covers just the next one, made with nothing touched
    // in between.
    const QString tras = texto(3, "SUGTMOD");
    dialogo->BotGrabar->click();
    EXPECT_EQ(texto(3, "SUGTMOD"), tras) << "nothing changed, nothing written";
    EXPECT_NE(modificada, QString());
    dialogo->BotAceptar->click();
    // The click closes the dialog but its deletion is deferred; without the flush the pointer
    // would still be set.
    test::flushDeferredDeletes();
    EXPECT_TRUE(dialogo.isNull());
}

// Without the write grant of the follow-up list the dialog is locked: three buttons, packed.
TEST_F(ContestarTest, LockedWithoutWriteAccess) {
    // Withdrawn before the list and the dialog open, so both start without the write grant.
    conceder(2, "RCA_SUG", false);
    SeguimientoSugerencias& ventana = lista();
    QPointer<Contestar> dialogo = detalle(ventana, "1");
    ASSERT_TRUE(dialogo);
    EXPECT_FALSE(dialogo->BotGrabar->isVisible());
    EXPECT_TRUE(dialogo->BotAceptar->isVisible());
    // The sum reduces to the y of BotGrabar: with Aceptar at 10 and Grabar at 40 it gives 10 + (40
    // - 10) = 40. Imprimir has moved up into the place of the hidden button, which keeps its own
    // position.
    EXPECT_EQ(dialogo->BotImprimir->y(),
              dialogo->BotAceptar->y() + (dialogo->BotGrabar->y() - dialogo->BotAceptar->y()));
    EXPECT_LT(dialogo->BotImprimir->y(), dialogo->BotCancelar->y());
    EXPECT_FALSE(dialogo->ChkContestada->isEnabled());
    EXPECT_FALSE(dialogo->ChkEntregado->isEnabled());
    EXPECT_FALSE(dialogo->dtpFContesta->isEnabled());
    EXPECT_TRUE(dialogo->TxtContestadaPor->isReadOnly());
    // Suggestion 1 is already answered in the sample data, so a locked dialog has something to
    // show.
    EXPECT_TRUE(dialogo->ChkContestada->isChecked()) << "what is recorded is shown";
    EXPECT_EQ(dialogo->TxtContestadaPor->toPlainText(), QStringLiteral("María García Pérez"));
    dialogo->BotAceptar->click();
    test::flushDeferredDeletes();
    EXPECT_TRUE(dialogo.isNull()) << "Aceptar only closes";
    EXPECT_TRUE(responder.shown().isEmpty());
}

// The grant is asked again at the save: withdrawn since the dialog opened, nothing is written.
TEST_F(ContestarTest, TheSaveAsksTheGrantAgain) {
    SeguimientoSugerencias& ventana = lista();
    QPointer<Contestar> dialogo = detalle(ventana, "3");
    ASSERT_TRUE(dialogo);
    // Ticked while the grant still holds; after the withdrawal the save itself has to notice the
    // change.
    dialogo->ChkEntregado->click();
    conceder(2, "RCA_SUG", false);
    // Queued first because the message comes up inside the click on BotGrabar, before that call
    // returns.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    dialogo->BotGrabar->click();
    EXPECT_EQ(responder.shown().size(), 1);
    // NULL shows that the column wasn't touched. A save with the box unticked leaves empty text
    // instead.
    EXPECT_TRUE(columna(3, "SUGBENT").isNull());
    EXPECT_TRUE(dialogo->ChkEntregado->isChecked());
}

// Of two dialogs on one suggestion the later save is refused: it keeps its boxes and overwrites nothing.
TEST_F(ContestarTest, TheLaterOfTwoDialogsIsRefused) {
    SeguimientoSugerencias& ventana = lista();
    // Both dialogs are opened before either saves, so they start from the same stored record.
    QPointer<Contestar> primero = detalle(ventana, "3");
    QPointer<Contestar> segundo = detalle(ventana, "3");
    ASSERT_TRUE(primero && segundo);
    // The two tick different boxes. If the second save went through, its unticked answer box would
    // clear the answer the first one has just stored.
    primero->ChkContestada->click();
    segundo->ChkEntregado->click();
    primero->BotGrabar->click();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    segundo->BotGrabar->click();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Error de bloqueo.")))
        << responder.last().text(QStringLiteral("LabMensaje")).toStdString();
    EXPECT_TRUE(segundo->ChkEntregado->isChecked());
    // The refused dialog still counts as modified, so TearDown has to answer its question on
    // closing.
    EXPECT_TRUE(segundo->booModificado());
    EXPECT_EQ(texto(3, "SUGBCON"), QStringLiteral("T"));
    EXPECT_EQ(texto(3, "SUGBENT"), QString()) << "nothing overwritten: the first save's unticked box";
}

// A row the filter has left out, or a closed list, is left alone after a save, without a message; a number
// past 16 bits refreshes its row.
TEST_F(ContestarTest, TheListRowIsRefreshedOnlyWhereItIsShown) {
    // 40000 is above 32767 and would turn into -25536 if cut to a signed 16-bit number, so its row
    // would not be found. The insert comes before the list opens so that the first load includes
    // it.
    run(QStringLiteral(
        "INSERT INTO KALSUG (SUG1COD, USU2COD, SUGDFEC, SUGCDES, SUGCDE1) VALUES (40000, 'jlopez', "
        "'2026-01-05', 'Grande', 'x')"));
    SeguimientoSugerencias& ventana = lista();
    QPointer<Contestar> grande = detalle(ventana, "40000");
    // Opened while row 3 is still listed, since detalle needs the row to select it. The filter
    // below takes the row away afterwards.
    QPointer<Contestar> oculto = detalle(ventana, "3");
    ASSERT_TRUE(grande && oculto);
    grande->ChkContestada->click();
    grande->BotGrabar->click();
    EXPECT_EQ(ventana.lista().text(ventana.lista().position(QStringLiteral("40000")), 3),
              QStringLiteral("Contestada"));

    // Suggestion 3 has another author, so filtering by jlopez drops it and position gives -1.
    ventana.cmbAutor->setCurrentIndex(ventana.cmbAutor->findData(QStringLiteral("jlopez")));
    ventana.BuscarSugerencias();
    oculto->ChkContestada->click();
    oculto->BotGrabar->click();
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(ventana.lista().position(QStringLiteral("3")), -1);

    ventana.close();
    // The list has to be really gone before the next save; cargado() is expected to be null
    // afterwards.
    test::flushDeferredDeletes();
    // The dialog outlives its list and saves a second time, which also shows that its own earlier
    // save doesn't count as somebody else's change.
    oculto->ChkEntregado->click();
    oculto->BotGrabar->click();
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(SeguimientoSugerencias::cargado(), nullptr) << "a closed list is not brought back";
    EXPECT_EQ(texto(3, "SUGBENT"), QStringLiteral("T"));
}

// The sheet "SUGERENCIA": the recorded suggestion, without dates or answer.
TEST_F(ContestarTest, PrintsTheSheet) {
    // The printed pages are read back as text with this external tool, so without it the test is
    // skipped and not failed.
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    SeguimientoSugerencias& ventana = lista();
    QPointer<Contestar> dialogo = detalle(ventana, "1");
    ASSERT_TRUE(dialogo);
    const QList<test::PaginaPdf> paginas = imprimir(dialogo->BotImprimir);
    ASSERT_EQ(paginas.size(), 1);
    const test::PaginaPdf& hoja = paginas.first();
    for (const char* texto :
         {"SUGERENCIA", "Nº sugerencia: 1", "Autor: Ramón Martín Gil", "Destinatario 1: Dirección",
          "Destinatario 2: Seguridad y salud", "Colocar un segundo extintor",
          "El actual queda lejos del puesto de trabajo."}) {
        // The literals hold accents and the º sign in UTF-8, hence fromUtf8; fromLatin1 would
        // garble them and the search would fail.
        EXPECT_NE(hoja.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }
    EXPECT_EQ(hoja.buscar(QStringLiteral("ALTA SUGERENCIA")), nullptr);
    EXPECT_EQ(hoja.buscar(General::shortDateText(QDate(2024, 3, 25))), nullptr) << "no answer date";
    const test::LineaPdf* destinatario = hoja.buscar(QStringLiteral("Destinatario 3:"));
    const test::LineaPdf* descripcion = hoja.buscar(QStringLiteral("Descripción sugerencia:"));
    ASSERT_TRUE(destinatario && descripcion);
    // The distance between two consecutive recipient lines serves as the unit, so the check
    // doesn't depend on the font size or the page scale.
    const double linea = hoja.buscar(QStringLiteral("Destinatario 2:"))->arriba() -
                         hoja.buscar(QStringLiteral("Destinatario 1:"))->arriba();
    EXPECT_NEAR(descripcion->arriba() - destinatario->arriba(), linea * 1.5, linea * 0.3)
        << "an empty line more before the description than the entry's sheet";
}

// Two workstations: two answer dialogs on one suggestion (the later is told), and two entry windows
// saving together (distinct numbers).
TEST_F(ContestarTest, TwoWorkstations) {
    test::Workstation otro(QStringLiteral(SUGGESTIONS_WORKER),
                           {database.path(), QStringLiteral("contestar"), QStringLiteral("3")});
    // Waits until the other process has read suggestion 3. Otherwise it might read after the save
    // below and there would be no conflict.
    ASSERT_EQ(otro.readLine(), "leido");
    SeguimientoSugerencias& ventana = lista();
    QPointer<Contestar> dialogo = detalle(ventana, "3");
    ASSERT_TRUE(dialogo);
    dialogo->ChkContestada->click();
    dialogo->BotGrabar->click();
    // Lets the worker go on to its own save and returns what it was told, which must be the
    // locking message.
    const QByteArray dicho = otro.answer("sigue");
    EXPECT_TRUE(dicho.startsWith("Error de bloqueo.")) << dicho.toStdString();
    EXPECT_EQ(texto(3, "SUGBENT"), QString());
    EXPECT_EQ(texto(3, "SUGBCON"), QStringLiteral("T"));

    test::Workstation alta(QStringLiteral(SUGGESTIONS_WORKER),
                           {database.path(), QStringLiteral("alta"), QString()});
    // The worker's window already shows 6 and hasn't saved yet, so the window opened here shows 6
    // as well: the number is settled at the save.
    ASSERT_EQ(alta.readLine(), "6");
    QPointer<Sugerencias> propia = Sugerencias::Abrir(session);
    ASSERT_TRUE(propia);
    QCoreApplication::processEvents();
    EXPECT_EQ(propia->TxtCodigo->text(), QStringLiteral("6"));
    propia->TxtDestinatario1->setText(QStringLiteral("Dirección"));
    propia->TxtDescripcion->setPlainText(QStringLiteral("Propia"));
    // Releases the worker without waiting for its reply, so that its save and the click below can
    // overlap.
    alta.release("sigue");
    propia->BotGrabar->click();
    const QString otroNumero = QString::fromUtf8(alta.output());
    // Either side may win. Whoever saves first keeps 6 and the other gets 7, so the pair is "6,7"
    // or "7,6"; two equal numbers match neither.
    EXPECT_EQ((QStringList{propia->TxtCodigo->text(), otroNumero}.join(u',')),
              propia->TxtCodigo->text() == QStringLiteral("6") ? QStringLiteral("6,7")
                                                               : QStringLiteral("7,6"));
    // Counts the stored rows too, since both windows could show different numbers while one record
    // was missing.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALSUG WHERE SUG1COD IN (6, 7)")), 2);
    propia->close();
}

} // namespace
