/*
 * Checks the incidence entry window from opening to closing: the lists it offers, the order of its
 * checks, what a save writes, how deciders are edited, and what the closing question does. Most
 * tests open a window, fill it with valid values, alter one thing and then compare the last
 * message, the window's state and the rows stored. Answers to dialogs are queued before the action
 * that opens them. Numbers are forecast when the window opens and taken by the save, so several
 * tests rely on the first incidence being number 1.
 */
#include "entrada_fixture.h"

#include <foundation/editing_controller.h>
#include <incidences/mensajes_alta_incidencia.h>
#include <reports/libro_ficha.h>
#include <support/ayuda_registrada.h>
#include <support/captions.h>
#include <support/controls.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <support/help_pages.h>
#include <support/patience.h>

namespace dovra::test {
namespace {

namespace M = MensajesAltaIncidencia;

// Gives the texts in the order shown, so callers can check positions as well as contents.
QStringList entradas(const QComboBox& combo) {
    QStringList textos;
    for (int i = 0; i < combo.count(); ++i) {
        textos << combo.itemText(i);
    }
    return textos;
}

QStringList textosLista(const QListWidget& lista) {
    QStringList textos;
    for (int i = 0; i < lista.count(); ++i) {
        textos << lista.item(i)->text();
    }
    return textos;
}

using EntradaIncidencias = EntradaTest;

// The dispatcher opens a new window for each request; each kind lists its own origins, active ones only,
// and stores the origin's code in its own column.
TEST_F(EntradaIncidencias, EachKindListsItsOriginsAndStoresTheCode) {
    // Done before a window is opened, so that the supplier list has a withdrawn entry to leave
    // out.
    run(QStringLiteral("UPDATE KALPRO SET PRODBAJ = '2024-01-01' WHERE PRO1COD = '2'"));
    struct Caso {
        const char* funcionalidad;
        const char* titulo;
        const char* origen;
        const char* texto;
        const char* columna;
    };
    const Caso casos[] = {
        {"INC_REC", "Alta de incidencias. Reclamaciones de clientes", "9", "9 L'Horta Conservas, S.A.",
         "CLI2COD"},
        {"INC_PRO", "Alta de incidencias de proveedores", "1", "1 Aceros del Norte, S.A.", "PRO2COD"},
        {"INC_INT", "Alta de incidencias de procesos internos", "jlopez", "José López Martín", "USU2COD"},
    };
    // It runs on across the three kinds, because they share one numbering: the windows forecast 1,
    // 2 and 3 in turn.
    qint32 numero = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.funcionalidad);
        const int antes = int(QApplication::topLevelWidgets().size());
        lanzar(caso.funcionalidad);
        // The second launch is deliberate: it must open another window and not bring back the
        // first.
        lanzar(caso.funcionalidad);
        QList<QPointer<Incidencias>> ventanas;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Other top-level widgets may exist, so only visible entry windows are counted.
            if (auto* v = qobject_cast<Incidencias*>(w); v && v->isVisible()) {
                ventanas << v;
            }
        }
        ASSERT_EQ(ventanas.size(), 2) << "a new window for every request, " << antes;
        QPointer<Incidencias> ventana = ventanas.first();
        EXPECT_EQ(ventana->labTitulo->text(), QString::fromUtf8(caso.titulo));
        EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Incidencia"));
        EXPECT_EQ(ventana->TxtCodigo->text(), QString::number(numero + 1)) << "the number forecast";
        EXPECT_EQ(ventana->TxtDetector->currentData().toString(), QStringLiteral("admin"));
        EXPECT_EQ(ventana->dtpFAlta->date(), QDate::currentDate());
        const QStringList origenes = entradas(*ventana->TxtOrigen);
        QStringList ordenados = origenes;
        // The names are compared as the language orders them, so accented letters fall in their
        // place. Codes at the start of an entry sort as text, which puts "10" before "2".
        std::sort(ordenados.begin(), ordenados.end(),
                  [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
        EXPECT_EQ(origenes, ordenados) << "alphabetical";
        EXPECT_TRUE(origenes.contains(QString::fromUtf8(caso.texto)));
        EXPECT_FALSE(origenes.contains(QStringLiteral("2 Transportes Ávila"))) << "withdrawn supplier";
        EXPECT_FALSE(origenes.contains(QStringLiteral("Ramón Martín Gil"))) << "retired employee";
        // There is nothing stored to print before the first save.
        EXPECT_FALSE(ventana->BotImprimir->isEnabled());

        rellenar(*ventana, QString::fromLatin1(caso.origen));
        ventana->BotGrabar->click();
        // Raised only after the save; from here it names the row just written.
        ++numero;
        EXPECT_EQ(ventana->TxtCodigo->text(), QString::number(numero));
        EXPECT_TRUE(ventana->BotImprimir->isEnabled());
        EXPECT_EQ(columna(numero, caso.columna).toString(), QString::fromLatin1(caso.origen));
        // An origin belongs to one kind, so the other two columns must stay null and not hold an
        // empty text.
        for (const char* otra : {"CLI2COD", "PRO2COD", "USU2COD"}) {
            if (qstrcmp(otra, caso.columna) != 0) {
                EXPECT_TRUE(columna(numero, otra).isNull()) << otra;
            }
        }
        EXPECT_EQ(columna(numero, "INCNTIP").toInt(), ventana->intTipoIncidencia());
        EXPECT_EQ(columna(numero, "NOC1COD").toInt(), 0);
        EXPECT_EQ(columna(numero, "NOC1NUM").toInt(), 0);
        EXPECT_EQ(columna(numero, "INCNVAR").toInt(), 0);
        EXPECT_EQ(columna(numero, "INCNGRA").toInt(), 3);
        EXPECT_EQ(columna(numero, "DET2USU").toString(), QStringLiteral("admin"));
        EXPECT_EQ(columna(numero, "REG2USU").toString(), QStringLiteral("admin"));
        EXPECT_TRUE(columna(numero, "CIN2COD").isNull());
        EXPECT_EQ(columna(numero, "INCDFEC").toString(), QDate::currentDate().toString(Qt::ISODate));

        // A second save without changes writes nothing and succeeds.
        run(QStringLiteral("UPDATE KALINC SET INCTMOD = 'x' WHERE INC1COD = ?"), {numero});
        ventana->controlador().setModified(false);
        ventana->BotGrabar->click();
        // The mark written by hand is still there, so the save did not touch the row; a rewrite
        // would have replaced it.
        EXPECT_EQ(columna(numero, "INCTMOD").toString(), QStringLiteral("x"));
        // Both windows are closed before the next kind is launched, otherwise the count of two
        // visible windows would be wrong in the next round.
        for (QPointer<Incidencias>& v : ventanas) {
            cerrar(v);
        }
    }
    EXPECT_EQ(responder.unanswered(), 0);
}

// The checks stop at the first failure, in the window's order, and nothing is written.
TEST_F(EntradaIncidencias, TheChecksStopAtTheFirstFailure) {
    struct Caso {
        const char* nombre;
        std::function<void(Incidencias&)> cambiar;
        QString mensaje; // empty: saved
    };
    // The failing cases, but for the last, break two neighbouring fields at once, and the message
    // must be that of the earlier one. Chained together they fix the whole order: date, origin,
    // gravity, description, solution. The last case shows that a text of blanks passes the
    // description check.
    const Caso casos[] = {
        {"tomorrow, no origin",
         [](Incidencias& v) {
             v.dtpFAlta->setDate(QDate::currentDate().addDays(1));
             v.TxtOrigen->setCurrentIndex(-1);
         },
         M::FechaFutura()},
        {"no origin, no gravity",
         [](Incidencias& v) {
             v.TxtOrigen->setCurrentIndex(-1);
             v.TxtGravedad->setCurrentIndex(-1);
         },
         M::SinOrigen()},
        {"no gravity, no description",
         [](Incidencias& v) {
             v.TxtGravedad->setCurrentIndex(-1);
             v.TxtDescripcion->clear();
         },
         M::SinGravedad()},
        {"no description, no solution",
         [](Incidencias& v) {
             v.TxtDescripcion->clear();
             v.TxtSolucion->clear();
         },
         M::SinDescripcion()},
        {"no solution", [](Incidencias& v) { v.TxtSolucion->clear(); }, M::SinSolucion()},
        {"blanks are a description",
         [](Incidencias& v) { v.TxtDescripcion->setPlainText(QStringLiteral("   ")); },
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Counted anew in each round, so that the case that saves does not upset later
        // comparisons.
        const int antes = cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC"));
        QPointer<Incidencias> ventana = abrir(1);
        rellenar(*ventana, QStringLiteral("1"));
        // Runs after the window has been filled with valid values, so the faults of the case are
        // the only ones.
        caso.cambiar(*ventana);
        // Messages from earlier rounds are still in the list, so a silent save is recognised by
        // its length not growing.
        const qsizetype vistos = responder.shown().size();
        ventana->BotGrabar->click();
        if (caso.mensaje.isEmpty()) {
            EXPECT_EQ(responder.shown().size(), vistos);
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), antes + 1);
        } else {
            EXPECT_EQ(mensajes().value(mensajes().size() - 1), caso.mensaje);
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), antes);
        }
        cerrar(ventana);
    }
}

// A withdrawn customer chosen in the picker joins the list at its place and is saved by its code.
TEST_F(EntradaIncidencias, AWithdrawnCustomerChosenInThePickerIsSavedByItsCode) {
    run(QStringLiteral("UPDATE KALCLI SET CLIDBAJ = '2024-01-01' WHERE CLI1COD = '2'"));
    QPointer<Incidencias> ventana = abrir(1);
    // At first the withdrawn customer is not offered at all; only the picker can bring it in.
    EXPECT_EQ(ventana->TxtOrigen->findData(QStringLiteral("2")), -1);
    // Another origin is chosen first, so the picker has to replace a choice and not just fill an
    // empty one.
    rellenar(*ventana, QStringLiteral("1"));
    elegirEnSelector(QStringLiteral("2"));
    QTest::mouseClick(ventana->imgListado, Qt::LeftButton);
    EXPECT_EQ(responder.last().window, QStringLiteral("ClientesSel"));
    EXPECT_EQ(ventana->TxtOrigen->currentText(), QStringLiteral("2 Talleres Moncayo, S.L."));
    const QStringList origenes = entradas(*ventana->TxtOrigen);
    // The new entry is placed by its text: "10 Ferreterías" comes before "2 Talleres" because "1"
    // sorts before "2".
    EXPECT_LT(origenes.indexOf(QStringLiteral("10 Ferreterías Ágreda")),
              origenes.indexOf(ventana->TxtOrigen->currentText()));
    ventana->BotGrabar->click();
    EXPECT_EQ(columna(1, "CLI2COD").toString(), QStringLiteral("2"));
    cerrar(ventana);
}

// Deciders: each once, removed by selection, rewritten only when changed; a change marks the window.
TEST_F(EntradaIncidencias, DecidersAreListedOnceAndSavedWhenChanged) {
    // Makes poneil the head of a group, since the picker is answered with heads further down.
    run(QStringLiteral("INSERT INTO ACCGRU (GRU1COD, GRUCDES, USU2COD) VALUES (9, 'Almacén', 'poneil')"));
    QPointer<Incidencias> ventana = abrir(3);
    rellenar(*ventana, QStringLiteral("asanz"));
    // This first save, without deciders, gives a clean start: the change mark seen next can only
    // come from the decider list.
    ventana->BotGrabar->click();
    EXPECT_FALSE(ventana->controlador().booModificado());
    EXPECT_TRUE(decisores(1).isEmpty());

    elegirDecisores({QStringLiteral("admin"), QStringLiteral("mgarcia")});
    ventana->botNuevo->click();
    EXPECT_TRUE(ventana->controlador().booModificado()) << "a changed decider list is a change";
    elegirDecisores({QStringLiteral("admin"), QStringLiteral("jlopez"), QStringLiteral("poneil")});
    // Insert opens the same picker as the button. This time admin is chosen again along with two
    // new codes.
    QTest::keyClick(ventana->lvwDecisores, Qt::Key_Insert);
    // New codes go to the end in the order chosen, after those already listed: admin and mgarcia
    // stay where they were, then come jlopez and poneil.
    EXPECT_EQ(ventana->CodigosDecisores(), (QStringList{QStringLiteral("admin"), QStringLiteral("mgarcia"),
                                                        QStringLiteral("jlopez"), QStringLiteral("poneil")}))
        << "admin once";
    EXPECT_EQ(textosLista(*ventana->lvwDecisores).first(), QStringLiteral("Administrador del sistema"));
    ventana->BotGrabar->click();
    // The stored deciders are read back by code, hence an order different from the window's list.
    EXPECT_EQ(decisores(1), (QStringList{QStringLiteral("admin"), QStringLiteral("jlopez"),
                                         QStringLiteral("mgarcia"), QStringLiteral("poneil")}));

    // Ctrl+E selects every entry; inverting one of four leaves the other three.
    QTest::keyClick(ventana->lvwDecisores, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ventana->lvwDecisores->selectedItems().size(), 4);
    ventana->lvwDecisores->clearSelection();
    // Entry 1 is mgarcia; after inverting, entries 0, 2 and 3 are selected.
    ventana->lvwDecisores->item(1)->setSelected(true);
    ventana->mnuEdicion->findChild<QAction*>(QStringLiteral("mnuInvertir"))->trigger();
    EXPECT_EQ(ventana->lvwDecisores->selectedItems().size(), 3);
    EXPECT_FALSE(ventana->lvwDecisores->item(1)->isSelected());

    // Two non-adjacent entries removed; the one now at the last removed one's place, or the last, is
    // selected.
    ventana->lvwDecisores->clearSelection();
    ventana->lvwDecisores->item(0)->setSelected(true);
    // Entries 0 and 2 are admin and jlopez, which leaves mgarcia and poneil. Place 2 no longer
    // exists in a list of two, so the last entry, poneil, ends up selected.
    ventana->lvwDecisores->item(2)->setSelected(true);
    QTest::keyClick(ventana->lvwDecisores, Qt::Key_Delete);
    EXPECT_EQ(ventana->CodigosDecisores(),
              (QStringList{QStringLiteral("mgarcia"), QStringLiteral("poneil")}));
    ASSERT_EQ(ventana->lvwDecisores->selectedItems().size(), 1);
    EXPECT_EQ(ventana->lvwDecisores->selectedItems().first()->data(Qt::UserRole).toString(),
              QStringLiteral("poneil"));
    ventana->BotGrabar->click();
    EXPECT_EQ(decisores(1), (QStringList{QStringLiteral("mgarcia"), QStringLiteral("poneil")}));

    // A save that did not touch the deciders leaves them as another workstation left them.
    run(QStringLiteral("INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (1, 'admin')"));
    // Only the solution changes here. The window does not know about the admin row just added, yet
    // the save goes through, because an untouched decider list is neither rewritten nor compared
    // with the stored one.
    ventana->TxtSolucion->setPlainText(QStringLiteral("Otra solución"));
    ventana->BotGrabar->click();
    EXPECT_EQ(decisores(1),
              (QStringList{QStringLiteral("admin"), QStringLiteral("mgarcia"), QStringLiteral("poneil")}));
    cerrar(ventana);
}

// The question at closing with changes: "Si" saves (and stays open when it cannot), "No" closes without
// saving, "Cancelar" keeps the window.
TEST_F(EntradaIncidencias, TheCloseQuestionSavesDiscardsOrKeeps) {
    struct Caso {
        const char* boton;
        bool conOrigen;
        bool sigueAbierta;
        int filas;
    };
    // "Si" appears twice: without an origin the save is refused, so the window stays and no row is
    // written; with one, the row is saved and the window closes.
    const Caso casos[] = {{"BotCancelar", true, true, 0},
                          {"BotNo", true, false, 0},
                          {"BotSi", false, true, 0},
                          {"BotSi", true, false, 1}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.boton);
        // Emptying the table lets each case state its row count directly, whatever the previous
        // one saved.
        run(QStringLiteral("DELETE FROM KALINC"));
        QPointer<Incidencias> ventana = abrir(1);
        // The empty code matches no entry, which leaves the window without an origin and makes its
        // save fail.
        rellenar(*ventana, caso.conOrigen ? QStringLiteral("1") : QString());
        responder.answer(ScriptedResponder::click(QString::fromLatin1(caso.boton)));
        QTest::keyClick(ventana, Qt::Key_Escape);
        // A closed window may be waiting for a deferred delete. Running those now settles the
        // pointer before it is tested.
        flushDeferredDeletes();
        // The pointer is tested before the window is used, because the window may already have
        // been destroyed.
        EXPECT_EQ(!ventana.isNull() && ventana->isVisible(), caso.sigueAbierta);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), caso.filas);
        if (!caso.conOrigen) {
            EXPECT_EQ(mensajes().value(mensajes().size() - 1), M::SinOrigen());
        }
        cerrar(ventana);
    }
}

// A save refused after Esc -> "Si" keeps the window open with what was typed and in front, where the user
// sees that nothing was saved, as after a refused "Grabar"; neither the main window behind nor the
// question takes its place.
TEST_F(EntradaIncidencias, ARefusedSaveAtClosingKeepsTheWindowInFront) {
    // A second top-level window that could receive the activation when the question closes;
    // without it, the entry window would come to the front for lack of a rival.
    QWidget principal;
    principal.resize(400, 300);
    principal.show();
    QPointer<Incidencias> ventana = abrir(1);
    rellenar(*ventana, QString());
    // The same window serves both rounds, as each refusal must leave it open with its text.
    for (const bool conEsc : {false, true}) {
        SCOPED_TRACE(conEsc ? "Esc, then Si" : "Grabar");
        ventana->activateWindow();
        // The window has to be active beforehand, or the check at the end of the round would not
        // tell keeping the front from gaining it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana, dovra::test::kPatienceMs));
        if (conEsc) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
            QTest::keyClick(ventana, Qt::Key_Escape);
        } else {
            ventana->BotGrabar->click();
        }
        // Deletes and pending events are handled first, so that the closed dialogs are gone and
        // any change of activation they cause has happened before the checks.
        flushDeferredDeletes();
        QCoreApplication::processEvents();
        ASSERT_FALSE(ventana.isNull());
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_EQ(mensajes().value(mensajes().size() - 1), M::SinOrigen());
        EXPECT_EQ(ventana->TxtDescripcion->toPlainText(), QStringLiteral("Piezas con rebabas"));
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana, dovra::test::kPatienceMs));
        EXPECT_EQ(QApplication::activeWindow(), ventana.data());
    }
    cerrar(ventana);
}

// A save refused at its commit (the origin deleted by another workstation meanwhile) keeps the number it
// took and the window new: the next save inserts the incidence under that same number.
TEST_F(EntradaIncidencias, AFailedFirstSaveKeepsItsNumberForTheNextOne) {
    // The customer must exist when the window opens, so that its list offers it, and be gone when
    // the save runs. The window then still holds a code that the database no longer knows.
    run(QStringLiteral("INSERT INTO KALCLI (CLI1COD, CLICNOM) VALUES ('77', 'Cliente efímero')"));
    QPointer<Incidencias> ventana = abrir(1);
    rellenar(*ventana, QStringLiteral("77"));
    run(QStringLiteral("DELETE FROM KALCLI WHERE CLI1COD = '77'"));
    ventana->BotGrabar->click();
    EXPECT_EQ(mensajes().value(mensajes().size() - 1), M::ErrorCodigoOrigen());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 0);
    // The number was taken although nothing was stored, and the window goes on showing it.
    EXPECT_EQ(ventana->TxtCodigo->text(), QStringLiteral("1"));
    EXPECT_TRUE(ventana->controlador().isNew());
    EXPECT_FALSE(ventana->BotImprimir->isEnabled());

    // The user corrects the origin in the same window; a new window would not show whether the
    // number is reused.
    ventana->TxtOrigen->setCurrentIndex(ventana->TxtOrigen->findData(QStringLiteral("1")));
    ventana->BotGrabar->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 1);
    EXPECT_EQ(columna(1, "CLI2COD").toString(), QStringLiteral("1"));
    // The counter stands at 1 after two attempts, so the second did not take another number.
    // Otherwise it would be 2 and the incidence would leave a gap.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'KALINC'")), 1)
        << "one number taken";
    cerrar(ventana);
}

// The number a save takes may already name an incidence (written by hand or by an old program): the save
// fails and the other incidence stays as it was. A counter answering 0 stops the save: never number 0.
TEST_F(EntradaIncidencias, ASaveNeverWritesOverAnotherIncidenceNorUnderNumberZero) {
    // The row is written directly, without going through the counter, so the number the save takes
    // is 1 as well and collides with it.
    run(QStringLiteral("INSERT INTO KALINC (INC1COD, INCCDES) VALUES (1, 'La otra')"));
    QPointer<Incidencias> ventana = abrir(1);
    rellenar(*ventana, QStringLiteral("1"));
    ventana->BotGrabar->click();
    EXPECT_EQ(mensajes().value(mensajes().size() - 1), M::ErrorGrabar());
    // The count alone would not notice an overwritten row, so the text of the other incidence is
    // checked too.
    EXPECT_EQ(columna(1, "INCCDES").toString(), QStringLiteral("La otra"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 1);
    cerrar(ventana);

    // The next number is one more than the stored value, so -1 makes the counter answer 0.
    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = -1 WHERE CLTCTAB = 'KALINC'"));
    ventana = abrir(1);
    rellenar(*ventana, QStringLiteral("1"));
    ventana->BotGrabar->click();
    // The one row is still the one inserted by hand at the start.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC WHERE INC1COD = 0")), 0);
    EXPECT_TRUE(ventana->controlador().isNew());
    cerrar(ventana);
}

// A window whose lists could not be read cannot save; it closes without asking.
TEST_F(EntradaIncidencias, AWindowWhoseListsFailedCannotSave) {
    // Dropped before the window opens, so reading the suppliers, the origins of kind 2, fails
    // while it loads.
    run(QStringLiteral("DROP TABLE KALPRO"));
    QPointer<Incidencias> ventana = abrir(2);
    EXPECT_EQ(mensajes().value(mensajes().size() - 1), M::ErrorOrigenes());
    EXPECT_FALSE(ventana->BotGrabar->isEnabled());
    EXPECT_FALSE(ventana->BotAceptar->isEnabled());
    ventana->TxtDescripcion->setPlainText(QStringLiteral("algo"));
    // The buttons are disabled, so the save is called directly. Its result is true when the save
    // was refused, which is easy to read the wrong way round.
    EXPECT_TRUE(ventana->controlador().save()) << "refused";
    EXPECT_EQ(mensajes().value(mensajes().size() - 1), M::ErrorCarga());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 0);
    cerrar(ventana);
}

// The menu's grant suffices: a user whose profile holds the functionality without write access saves.
TEST_F(EntradaIncidencias, TheMenuGrantSuffices) {
    run(QStringLiteral(
        "INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (3, 'INC_PRO', 'F', 0)"));
    // The user must be changed before the window opens, since the window proposes the session's
    // user as detector. The save then records the same user as the one who registered the
    // incidence.
    session.strUsuario = QStringLiteral("jlopez");
    QPointer<Incidencias> ventana = abrir(2);
    // Missing write access must not hide the save button either.
    EXPECT_TRUE(ventana->BotGrabar->isVisible());
    EXPECT_EQ(ventana->TxtDetector->currentText(), QStringLiteral("José López Martín"));
    rellenar(*ventana, QStringLiteral("1"));
    ventana->BotGrabar->click();
    EXPECT_EQ(columna(1, "REG2USU").toString(), QStringLiteral("jlopez"));
    EXPECT_EQ(columna(1, "DET2USU").toString(), QStringLiteral("jlopez"));
    cerrar(ventana);
}

// With the default font every caption and the date of the entry window of each kind are read whole.
TEST_F(EntradaIncidencias, EveryCaptionIsReadWhole) {
    // The kinds differ in their titles and in the origins they list, so a caption that fits in one
    // may be cut in another.
    for (const qint16 tipo : {qint16(1), qint16(2), qint16(3)}) {
        QPointer<Incidencias> ventana = abrir(tipo);
        const QStringList cortados = cutCaptions(*ventana);
        EXPECT_TRUE(cortados.isEmpty())
            << "kind " << tipo << ": " << cortados.join(QStringLiteral("; ")).toStdString();
        cerrar(ventana);
    }
}

// F1 opens the page every kind shares, which quotes each message the window shows.
TEST_F(EntradaIncidencias, F1OpensTheSharedPageThatQuotesEveryMessage) {
    for (const qint16 tipo : {qint16(1), qint16(2), qint16(3)}) {
        QPointer<Incidencias> ventana = abrir(tipo);
        // Created anew in each round, so it holds the help key of this window alone.
        AyudaRegistrada ayuda;
        QTest::keyClick(ventana, Qt::Key_F1);
        // The key is the same for the three kinds, although each is opened by its own
        // functionality.
        EXPECT_EQ(ayuda.claves, QStringList{QStringLiteral("INC_REC")});
        cerrar(ventana);
    }
    const QString pagina = helpPage("INC_REC");
    // Most texts come from the functions that supply the messages, so a change of wording makes
    // this test fail until the help page is brought into line. The question about unsaved changes
    // and the export error are written out here and have to be kept in step by hand.
    for (const QString& mensaje :
         {M::FechaFutura(), M::SinOrigen(), M::SinGravedad(), M::SinDescripcion(), M::SinSolucion(),
          M::ErrorCarga(), M::ErrorDetectores(), M::ErrorOrigenes(), M::ErrorGrabar(), M::ErrorCodigoOrigen(),
          M::ErrorImpresion(), reports::ErrorLecturaLibro(), reports::SinHoja1(),
          QStringLiteral(
              "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?"),
          QStringLiteral("Error indefinido. Se ha producido un error al exportar la incidencia.")}) {
        EXPECT_TRUE(pagina.contains(mensaje)) << mensaje.toStdString();
    }
}

} // namespace
} // namespace dovra::test
