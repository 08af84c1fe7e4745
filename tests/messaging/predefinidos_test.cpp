/*
 * Drives the catalogue of predefined messages, its detail dialog and its picker through their real
 * widgets, checking the results in the MENMEP table. Dialogs are modal, so a test first queues in
 * the responder what is to be done in them and then makes the call that opens them; answers are
 * used up in the order they were queued. Edits gather in the catalogue's list and reach the table
 * at a save, by GrabarCambios or on the way out. A window may be deleted when it closes, so tests
 * that look at it afterwards hold it in a QPointer and flush the deferred deletes first.
 */
#include "mensajes_fixture.h"

#include <messaging/detalle_mensaje_predefinido.h>
#include <messaging/mensajes_predefinidos.h>
#include <messaging/mensajes_predefinidos_sel.h>
#include <messaging/nuevo_mensaje.h>

#include <foundation/register_list.h>
#include <support/deferred_deletes.h>
#include <support/patience.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dovra::test {
namespace {

using namespace Mensajeria;

// mgarcia's two sample texts, 1 and 2.
class PredefinidosTest : public MensajesTest {
protected:
    // Closes what a test left open while the session still exists. "BotNo" is queued before
    // close() because a catalogue with pending changes asks its question inside that call, and the
    // flush then destroys the windows before the fixture's members go.
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->isVisible()) {
                responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
                ventana->close();
            }
        }
        flushDeferredDeletes();
    }
    // Builds the answer to a detail dialog: type the text, then press a button. The cast is
    // unchecked, so it may be queued only where the next dialog is a DetalleMensajePredefinido.
    // The action runs after this function has returned, so the text is captured by value; the
    // button name is captured as a bare pointer and has to outlive the action, as a literal does.
    static ScriptedResponder::Action escribir(const QString& texto, const char* boton = "BotAceptar") {
        return [texto, boton](QDialog& mostrado) {
            auto& detalle = static_cast<DetalleMensajePredefinido&>(mostrado);
            detalle.txtDescripcion->setPlainText(texto);
            detalle.findChild<QPushButton*>(QString::fromLatin1(boton))->click();
        };
    }
    // Reads the stored text, not the one in the list. A deleted row comes out as an empty string,
    // which is how the tests see a deletion.
    QString texto(qint32 codigo) {
        return valueOf(QStringLiteral("SELECT MEPCDES FROM MENMEP WHERE MEP1COD = ?"), {codigo}).toString();
    }
    int propios() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEP WHERE USU2COD = 'mgarcia'")); }
};

TEST_F(PredefinidosTest, ChangesReachTheDatabaseOnlyWhenSaved) {
    MensajesPredefinidos* catalogo = MensajesPredefinidos::Mostrar(session);
    ASSERT_NE(catalogo, nullptr);
    EXPECT_EQ(catalogo->lvwVista->count(), 2);
    // Three edits follow, one of each kind: a new text, a change to 1 and the deletion of 2. All
    // three stay pending until GrabarCambios.
    responder.answer(escribir(QStringLiteral("Nuevo texto\ncon dos líneas")));
    catalogo->NuevoElemento();
    EXPECT_EQ(catalogo->lvwVista->count(), 3);
    // Rows are looked up by their code, so the test does not depend on where the new element was
    // put in the list.
    catalogo->lvwVista->select(catalogo->lvwVista->position(QStringLiteral("1")));
    responder.answer(escribir(QStringLiteral("Recibido.")));
    catalogo->DetalleElemento();
    EXPECT_EQ(catalogo->lvwVista->text(catalogo->lvwVista->position(QStringLiteral("1")), 0),
              QStringLiteral("Recibido."));
    catalogo->lvwVista->select(catalogo->lvwVista->position(QStringLiteral("2")));
    catalogo->BorrarElementos();
    EXPECT_EQ(propios(), 2) << "nothing written before the save";
    EXPECT_EQ(texto(1), QStringLiteral("Recibido, lo reviso hoy mismo."));

    ASSERT_TRUE(catalogo->GrabarCambios());
    // 2 rows, plus the new one, less the deleted one, is 2 again: the same count as before the
    // save. The three texts checked next are what tells a save from no save.
    EXPECT_EQ(propios(), 2);
    EXPECT_EQ(texto(1), QStringLiteral("Recibido."));
    EXPECT_TRUE(texto(2).isEmpty());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT MEPCDES FROM MENMEP WHERE MEP1COD = 3")).toString(),
              QStringLiteral("Nuevo texto\ncon dos líneas"));
}

// The list's popup and view buttons: without write access the changing items go, "Cancelar" moves up to
// the place of "Grabar", and the views still switch.
TEST_F(PredefinidosTest, ThePopupAndTheViewButtonsFollowTheWriteAccess) {
    // The grant has to be in the table before Mostrar builds the window. OR REPLACE lets the "F"
    // round put its grant over the one the "T" round left.
    for (const char* escritura : {"T", "F"}) {
        SCOPED_TRACE(escritura);
        run(QStringLiteral(
                "INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) SELECT PER2COD, "
                "'MEN_PRE', ?, 0 FROM ACCUSU WHERE USU1COD = 'mgarcia'"),
            {QString::fromLatin1(escritura)});
        QPointer<MensajesPredefinidos> catalogo = MensajesPredefinidos::Mostrar(session);
        ASSERT_FALSE(catalogo.isNull());
        const bool cambia = QLatin1String(escritura) == QLatin1String("T");
        auto* menu = catalogo->findChild<QMenu*>(QStringLiteral("mnuEdicion"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->defaultAction()->objectName(), "mnuModificar");
        for (const char* item : {"mnuNuevo", "mnuBorrar", "mnuGrabar"}) {
            EXPECT_EQ(catalogo->findChild<QAction*>(QString::fromLatin1(item))->isVisible(), cambia) << item;
        }
        // With write access the two buttons stand at different heights; without it both have the
        // same y, as "Cancelar" has taken the place of "Grabar".
        EXPECT_EQ(catalogo->BotCancelar->y() == catalogo->BotGrabar->y(), !cambia);
        // The parentheses are part of the object name; findChild compares the name as a whole. The
        // view goes to icons by a button and back to the report by a menu action, so both ways of
        // switching are covered.
        catalogo->findChild<QPushButton*>(QStringLiteral("botVista(1)"))->click();
        EXPECT_EQ(catalogo->lvwVista->view(), RegisterList::View::Icons);
        catalogo->findChild<QAction*>(QStringLiteral("mnuInforme"))->trigger();
        EXPECT_EQ(catalogo->lvwVista->view(), RegisterList::View::Report);
        // No window made under this round's grant may be left when the next round changes it.
        catalogo->close();
        flushDeferredDeletes();
    }
}

// Each answer to the closing question decides two things: whether the window stays and whether the
// change is written. "BotSi" closes and saves, "BotNo" closes without saving, "BotCancelar" does
// neither.
TEST_F(PredefinidosTest, TheClosingQuestionSavesDiscardsOrStays) {
    struct Caso {
        const char* boton;
        bool abierta;
        bool grabado;
    };
    const Caso casos[] = {{"BotSi", false, true}, {"BotNo", false, false}, {"BotCancelar", true, false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.boton);
        QPointer<MensajesPredefinidos> catalogo = MensajesPredefinidos::Mostrar(session);
        catalogo->lvwVista->select(0);
        // The typed text carries the name of the button, so a text saved by an earlier round
        // cannot pass for this one's: after the first round the row holds "Cambio BotSi", and the
        // second compares it with "Cambio BotNo" and rightly finds nothing saved.
        responder.answer(escribir(QStringLiteral("Cambio %1").arg(QLatin1String(caso.boton))));
        catalogo->DetalleElemento();
        // Queued after the detail dialog has used its own answer, so this one meets the closing
        // question.
        responder.answer(ScriptedResponder::click(QString::fromLatin1(caso.boton)));
        catalogo->close();
        flushDeferredDeletes();
        // The pointer is tested first because it is null once the closed window has been deleted.
        EXPECT_EQ(catalogo && catalogo->isVisible(), caso.abierta);
        EXPECT_EQ(texto(1) == QStringLiteral("Cambio %1").arg(QLatin1String(caso.boton)), caso.grabado);
        // After "BotCancelar" the window is still open with its change pending; it is discarded
        // here.
        if (catalogo) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            catalogo->close();
            flushDeferredDeletes();
        }
    }
}

// Esc, wherever the focus is in the catalogue, presses "Cancelar": at once without changes, through the
// closing question after one. Enter presses "Aceptar", the default button: the change is saved and the
// catalogue closes without a question.
TEST_F(PredefinidosTest, EscPressesCancelarAndEnterAceptar) {
    struct Caso {
        Qt::Key tecla;
        bool cambiado;
        // How many dialogs the key press may bring up: 1 for the closing question, 0 for none.
        int preguntas;
        bool grabado;
    };
    const Caso casos[] = {{Qt::Key_Escape, false, 0, false},
                          {Qt::Key_Escape, true, 1, false},
                          {Qt::Key_Return, false, 0, false},
                          {Qt::Key_Return, true, 0, true},
                          {Qt::Key_Enter, true, 0, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.tecla << (caso.cambiado ? " after a change" : " unchanged"));
        // Puts the text back before the catalogue reads it. Without this the Key_Enter round would
        // find the text saved by the Key_Return round before it and pass even if nothing had been
        // written.
        run(QStringLiteral("UPDATE MENMEP SET MEPCDES = 'Original' WHERE MEP1COD = 1"));
        QPointer<MensajesPredefinidos> catalogo = MensajesPredefinidos::Mostrar(session);
        EXPECT_TRUE(catalogo->BotAceptar->isDefault());
        catalogo->lvwVista->select(catalogo->lvwVista->position(QStringLiteral("1")));
        if (caso.cambiado) {
            responder.answer(escribir(QStringLiteral("Cambio con una tecla")));
            catalogo->DetalleElemento();
            ASSERT_TRUE(catalogo->booModificado);
        }
        // Queued just for the round that expects the question, so that no unused answer is left
        // for a later dialog.
        if (caso.preguntas > 0) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        }
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // activation has to be waited for before the key can be sent.
        catalogo->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(catalogo, dovra::test::kPatienceMs));
        // Counted after the detail dialog has come and gone, so the difference taken below holds
        // nothing but what the key brought up.
        const qsizetype antes = responder.shown().size();
        // The key goes to the list and not to the window, so the test covers its way from there to
        // the button.
        catalogo->lvwVista->focusList();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), caso.tecla);
        flushDeferredDeletes();
        EXPECT_FALSE(catalogo && catalogo->isVisible());
        EXPECT_EQ(responder.shown().size() - antes, caso.preguntas) << "the closing question";
        EXPECT_EQ(texto(1) == QStringLiteral("Cambio con una tecla"), caso.grabado);
        // A failed EXPECT does not end the round, so a window that wrongly stayed open is closed
        // here before the next one starts.
        if (catalogo) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            catalogo->close();
            flushDeferredDeletes();
        }
    }
}

// The same user's text changed at another workstation after this catalogue read it: the save is refused
// and told, "Si" keeps the window open, and the other change stays.
TEST_F(PredefinidosTest, AChangeMadeElsewhereIsToldAndNotOverwritten) {
    QPointer<MensajesPredefinidos> catalogo = MensajesPredefinidos::Mostrar(session);
    catalogo->lvwVista->select(0);
    responder.answer(escribir(QStringLiteral("Aquí")));
    catalogo->DetalleElemento();
    // Written straight to the table, after the catalogue read the row and before it saves: the
    // catalogue still holds the old text as the stored one.
    run(QStringLiteral("UPDATE MENMEP SET MEPCDES = 'En el otro puesto' WHERE MEP1COD = 1"));
    // Two dialogs come up inside close(): the closing question, answered "Si", and then the
    // message that the save was refused. The order of the two answers matters.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    catalogo->close();
    flushDeferredDeletes();
    ASSERT_TRUE(catalogo && catalogo->isVisible());
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Error de bloqueo.")));
    EXPECT_EQ(texto(1), QStringLiteral("En el otro puesto"));
}

TEST_F(PredefinidosTest, TheDetailRefusesAnEmptyTextAndAnswersOnlyWhenWritten) {
    // Both dialogs below share these through their callbacks. Captured by reference, a change to
    // escribe made while a dialog is open counts at its next "Aceptar".
    int escritos = 0;
    bool escribe = false;
    DetalleMensajePredefinido detalle(nullptr, QStringLiteral("Texto"), true, [&](const QString&) {
        ++escritos;
        return escribe;
    });
    // The empty text brings up the error over the detail dialog, which the second answer
    // acknowledges. The dialog is still open with a changed text, and "BotNo" is there for the
    // question on closing it.
    responder.answer(escribir(QString()));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    showModal(detalle);
    // Entry 0 is the detail dialog itself and entry 1 the error, so two are needed before at(1)
    // can be read.
    ASSERT_GE(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown().at(1).text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "Error de formato. No ha introducido valor en el campo descripción. Por favor introducza "
                  "un valor en la descripción."));
    EXPECT_EQ(escritos, 0);
    EXPECT_FALSE(detalle.aceptado());

    // A write that fails keeps the dialog open: "Aceptar" is answered only once the row is written.
    DetalleMensajePredefinido otro(nullptr, QStringLiteral("Texto"), true, [&](const QString&) {
        ++escritos;
        return escribe;
    });
    // The first click calls the callback with escribe still false, so the dialog must stay
    // visible; the second, with escribe true, closes it as accepted. That makes 2 calls in
    // escritos, the refused empty text having added none.
    responder.answer([&escribe](QDialog& mostrado) {
        auto& dialogo = static_cast<DetalleMensajePredefinido&>(mostrado);
        dialogo.txtDescripcion->setPlainText(QStringLiteral("Otro"));
        dialogo.BotAceptar->click();
        EXPECT_TRUE(dialogo.isVisible());
        escribe = true;
        dialogo.BotAceptar->click();
    });
    showModal(otro);
    EXPECT_EQ(escritos, 2);
    EXPECT_TRUE(otro.aceptado());
}

TEST_F(PredefinidosTest, ThePickerPutsTheChosenTextIntoTheMessage) {
    NuevoMensaje* ventana = NuevoMensaje::Abrir(session);
    ventana->txtDescripcion->setPlainText(QStringLiteral("Borrador"));
    // Runs inside the click on botPredefinido below, while the picker is open. The chosen text
    // takes the place of the whole draft, "Borrador" included.
    responder.answer([](QDialog& mostrado) {
        auto& picker = static_cast<MensajesPredefinidosSel&>(mostrado);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Selección de mensajes predefinidos"));
        EXPECT_EQ(picker.lista().count(), 2) << "her own texts only";
        picker.lista().select(picker.lista().position(QStringLiteral("2")));
        picker.AceptarSeleccion();
    });
    ventana->botPredefinido->click();
    EXPECT_EQ(ventana->txtDescripcion->toPlainText(),
              QStringLiteral("Por favor, registra la incidencia en el programa antes de terminar el turno."));
    // Closing the picker by its box chooses nothing, so the text from the first round has to stay.
    responder.answer(ScriptedResponder::closeBox());
    ventana->botPredefinido->click();
    EXPECT_EQ(ventana->txtDescripcion->toPlainText(),
              QStringLiteral("Por favor, registra la incidencia en el programa antes de terminar el turno."));
}

// Accepting with no row chosen closes the picker answering nothing and leaves the message's text alone; on
// an empty list (a user without texts) only Aceptar (Enter) closes it, Space and the popup doing nothing.
TEST_F(PredefinidosTest, AcceptingWithNoRowChosenAnswersNothing) {
    enum class Modo { Aceptar, Espacio, Menu };
    const struct {
        const char* usuario;
        Modo modo;
        bool cierra;
    } casos[] = {{"mgarcia", Modo::Aceptar, true},
                 {"mgarcia", Modo::Espacio, true},
                 {"jlopez", Modo::Aceptar, true},
                 {"jlopez", Modo::Espacio, false},
                 {"jlopez", Modo::Menu, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.usuario << ", way " << int(caso.modo));
        // Set before the picker is built, since its list holds the texts of the session's user.
        session.strUsuario = QString::fromLatin1(caso.usuario);
        MensajesPredefinidosSel picker(session, nullptr);
        bool abierto = true;
        responder.answer([&caso, &abierto](QDialog& mostrado) {
            RegisterList& lista = static_cast<MensajesPredefinidosSel&>(mostrado).lista();
            // Clears any selection the list opened with, so that "no row chosen" holds for the
            // user who has texts; for the one without, the loop does nothing.
            for (int fila = 0; fila < lista.count(); ++fila) {
                lista.setSelected(fila, false);
            }
            switch (caso.modo) {
            case Modo::Aceptar:
                mostrado.findChild<QPushButton*>(QStringLiteral("BotAceptar"))->click();
                break;
            case Modo::Espacio:
                lista.activeView()->setFocus();
                QTest::keyClick(lista.activeView(), Qt::Key_Space);
                break;
            case Modo::Menu:
                mostrado.findChild<QAction*>(QStringLiteral("mnuSeleccionar"))->trigger();
                break;
            }
            // Has to be read here, inside the action: by the time showModal returns the picker is
            // closed in every case.
            abierto = mostrado.isVisible();
        });
        const qsizetype antes = responder.shown().size();
        showModal(picker);
        EXPECT_EQ(abierto, !caso.cierra);
        // The optional keeps "nothing chosen" apart from a chosen text.
        EXPECT_FALSE(picker.texto().has_value());
        EXPECT_EQ(responder.shown().size(), antes + 1) << "no message over the picker";
    }
}

} // namespace
} // namespace dovra::test
