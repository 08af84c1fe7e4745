/*
 * Drives the window that values one incidence through its controls and then reads the tables back,
 * so that screen and stored record are checked together. A test sets the user and role first,
 * opens the window, changes controls, saves, and compares the incidence, its deciders and the
 * counter of non-conformity numbers. Messages and dialogs go through the scripted responder, whose
 * list of shown dialogs also proves that nothing was asked. The same window is also tried next to
 * the open list, against a second process on the same database, on paper, and for its tab order
 * and captions.
 */
#include "valoracion_fixture.h"

#include <evaluation/valorar_incidencia.h>
#include <evaluation/valorar_incidencias.h>

#include <foundation/editing_controller.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_list.h>
#include <support/captions.h>
#include <support/workstations.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <array>
#include <functional>
#include <utility>

using namespace dovra;

namespace {

// Adds opening, valuing and counter helpers to the sample-company session, and closes whatever
// windows a test leaves open, including after a failed ASSERT.
class ValorarIncidenciaTest : public test::ValoracionTest {
protected:
    // The windows go before the base class tears down the session they were opened with. Clearing
    // the modified flag first leaves the close no pending change to ask about, since a test may
    // stop halfway through an edit.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* ventana = qobject_cast<ValorarIncidencia*>(w)) {
                ventana->controlador().setModified(false);
                ventana->close();
            }
        }
        if (ValorarIncidencias* lista = ValorarIncidencias::cargado()) {
            lista->close();
        }
        test::ValoracionTest::TearDown();
    }
    // Returns a QPointer because the window deletes itself after closing; the pointer then turns
    // null instead of dangling. A function that returns a value cannot use ASSERT, so callers
    // check the result themselves before using it.
    QPointer<ValorarIncidencia> abrir(qint32 numero) {
        QPointer<ValorarIncidencia> ventana = ValorarIncidencia::Abrir(session, numero, nullptr);
        EXPECT_TRUE(ventana);
        // It reads its incidence once its show has been handled.
        QCoreApplication::processEvents();
        return ventana;
    }
    // Chooses a valuation as a user would. Setting the index from code does not make Qt emit
    // activated, so the signal is sent by hand. The lists start at 1: valuation 4 is index 3.
    static void valorar(QComboBox* combo, int valor) {
        combo->setCurrentIndex(valor - 1);
        emit combo->activated(valor - 1);
    }
    // The last non-conformity number given; the next one is this plus one.
    qint32 contador() {
        return valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'KALINC_NOC'")).toInt();
    }
};

// What each role may change: the valuations its role names, the rest with write access; without write
// access nothing, and the save button goes.
TEST_F(ValorarIncidenciaTest, EachRoleChangesItsOwnValuation) {
    // The three flags stand in the order quality responsible, manager, decider, the same order as
    // the arrays of lists and dates below.
    struct Caso {
        const char* usuario;
        int especial;
        bool escritura;
        std::array<bool, 3> valoraciones;
        bool textos;
    };
    // Roles 0 and 1 open the three valuations, and 2, 3 and 4 one each. Role 7 lies outside the
    // known range: the valuations stay closed but the texts remain open. The last entry repeats
    // role 2 without write access, which closes everything.
    const Caso casos[] = {
        {"mgarcia", 0, true, {true, true, true}, true},
        {"mgarcia", 1, true, {true, true, true}, true},
        {"mgarcia", 2, true, {true, false, false}, true},
        {"lruiz", 3, true, {false, true, false}, true},
        {"dnavarro", 4, true, {false, false, true}, true},
        {"mgarcia", 7, true, {false, false, false}, true},
        {"mgarcia", 2, false, {false, false, false}, false},
    };
    // The grant is rewritten in the database before the window opens, and the window is closed and
    // deleted at the end of each round, so every entry starts from a new window on incidence 3.
    for (const Caso& caso : casos) {
        comoUsuario(caso.usuario, caso.especial, caso.escritura);
        QPointer<ValorarIncidencia> ventana = abrir(3);
        ASSERT_TRUE(ventana);
        EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Indicencia - 3"));
        const std::array<QComboBox*, 3> combos{ventana->cmbValRes, ventana->cmbValGer, ventana->cmbValDec};
        const std::array<OptionalDateEdit*, 3> fechas{ventana->dtpFValRes, ventana->dtpFValGer,
                                                      ventana->dtpFValDec};
        for (std::size_t i = 0; i < combos.size(); ++i) {
            // A list can be locked by disabling it or by making it deaf to the mouse while it
            // still looks enabled; either one counts as not changeable.
            const bool cambia =
                combos[i]->isEnabled() && !combos[i]->testAttribute(Qt::WA_TransparentForMouseEvents);
            EXPECT_EQ(cambia, caso.valoraciones[i])
                << caso.usuario << " role " << caso.especial << " valuation " << i;
            // The date control and the box inside it must both be enabled, as one without the
            // other would not let the user edit the date.
            EXPECT_EQ(fechas[i]->isEnabled() && fechas[i]->box()->isEnabled(), caso.valoraciones[i]);
        }
        EXPECT_EQ(!ventana->txtCoste->isReadOnly(), caso.textos) << caso.usuario;
        // isVisibleTo asks whether the button would show inside its window, so the answer does not
        // depend on the window itself being on screen.
        EXPECT_EQ(ventana->BotGrabar->isVisibleTo(ventana), caso.escritura);
        ventana->close();
        test::flushDeferredDeletes();
    }
}

// The load: names for codes, the kind's classes only (sorted), the stored class kept even when its
// kind's list does not offer it, the deciders, and nothing counted as a change.
TEST_F(ValorarIncidenciaTest, LoadShowsTheIncidence) {
    // Gives the customer claim a class that belongs to another kind. It is stored before the
    // window opens, because the list of classes is filled at load.
    run(QStringLiteral("UPDATE KALINC SET CIN2COD = 'MAT' WHERE INC1COD = 1"));
    QPointer<ValorarIncidencia> ventana = abrir(1);
    ASSERT_TRUE(ventana);
    EXPECT_EQ(ventana->txtOrigen->text(), QStringLiteral("Ferreterías Ágreda"));
    EXPECT_EQ(ventana->txtDetector->text(), QStringLiteral("María García Pérez"));
    EXPECT_EQ(ventana->txtGravedad->text(), QStringLiteral("4"));
    EXPECT_EQ(ventana->cmbValRes->currentText(), QStringLiteral("4"));
    // A valuation not given yet leaves its list without a selection and its date null, rather than
    // at the first entry or at today.
    EXPECT_EQ(ventana->cmbValDec->currentIndex(), -1);
    EXPECT_FALSE(ventana->dtpFValDec->date().isValid());
    // Collects the codes held as item data, in list order, so the comparison below covers both
    // which classes are offered and how they are sorted.
    QStringList clases;
    for (int i = 0; i < ventana->cmbClase->count(); ++i) {
        clases << ventana->cmbClase->itemData(i).toString();
    }
    EXPECT_EQ(clases, (QStringList{"DOC", "ENT", "MAT"})) << "kinds 0 and 1, and the stored class of kind 2";
    EXPECT_EQ(ventana->cmbClase->currentText(), QStringLiteral("MAT - Material defectuoso"));
    EXPECT_EQ(ventana->decisores().count(), 2);
    // Filling the controls at load sets off their change signals too; none of that may mark the
    // record as modified.
    EXPECT_FALSE(ventana->controlador().booModificado());

    // Some edit is needed for the save to write at all. The cost is changed because it has no
    // bearing on the class or the number, which must both come out as they were.
    ventana->txtCoste->setText(QStringLiteral("400 €"));
    ventana->BotGrabar->click();
    EXPECT_EQ(columna(1, "CIN2COD").toString(), QStringLiteral("MAT")) << "kept";
    EXPECT_EQ(columna(1, "NOC1NUM").toInt(), 1) << "V.R. stays above 3: the number stays";
}

// V.R. 4, 5, 3, 4: a number, the same number, none, a new higher number; the list row follows.
TEST_F(ValorarIncidenciaTest, NumberingFollowsTheQualityResponsiblesValuation) {
    comoUsuario("mgarcia", 2);
    // The list is opened before the evaluation window so that each save has a row to refresh.
    ValorarIncidencias::Mostrar(session);
    ValorarIncidencias* lista = ValorarIncidencias::cargado();
    ASSERT_NE(lista, nullptr);
    QPointer<ValorarIncidencia> ventana = abrir(3);
    ASSERT_TRUE(ventana);
    // A number of 0 means that the incidence has no non-conformity.
    struct Paso {
        int valor;
        qint32 numero;
    };
    // Read before the first save, since the expected numbers are relative to it. With the counter
    // at 3, the four steps leave 4, 4, 0 and 5 on the incidence.
    const qint32 ultimo = contador();
    const Paso pasos[] = {{4, ultimo + 1}, {5, ultimo + 1}, {3, 0}, {4, ultimo + 2}};
    // The same window saves four times in a row, so after each save it must go on from the record
    // it has just written; otherwise the next save would be refused as changed elsewhere and a
    // message would appear in the responder.
    for (const Paso& paso : pasos) {
        valorar(ventana->cmbValRes, paso.valor);
        // Choosing a valuation dates it today without the user touching the date.
        EXPECT_EQ(ventana->dtpFValRes->date(), QDate::currentDate());
        ventana->BotGrabar->click();
        EXPECT_TRUE(responder.shown().isEmpty());
        EXPECT_EQ(columna(3, "INCNVAR").toInt(), paso.valor);
        EXPECT_EQ(columna(3, "NOC1NUM").toInt(), paso.numero) << "V.R. " << paso.valor;
        const int fila = lista->lista().position(QStringLiteral("3"));
        EXPECT_EQ(lista->lista().text(fila, 5), QString::number(paso.valor));
    }
    // Four saves used two numbers: going from 4 to 5 takes none, and going down to 3 does not turn
    // the counter back.
    EXPECT_EQ(contador(), ultimo + 2) << "the number taken away is not given again";
    EXPECT_EQ(columna(3, "MOD2USU").toString(), QStringLiteral("mgarcia"));

    // A manager's save re-applies the rule on a stored V.R. above 3 without a number.
    run(QStringLiteral("UPDATE KALINC SET INCNVAR = 5, NOC1NUM = 0 WHERE INC1COD = 2"));
    // This user cannot touch the V.R., yet the save still has to look at it: the stored 5 without
    // a number gets the next one, the third given in this test.
    comoUsuario("lruiz", 3);
    QPointer<ValorarIncidencia> gerente = abrir(2);
    ASSERT_TRUE(gerente);
    valorar(gerente->cmbValGer, 2);
    gerente->BotGrabar->click();
    EXPECT_EQ(columna(2, "NOC1NUM").toInt(), ultimo + 3);
    EXPECT_EQ(columna(2, "INCNVAR").toInt(), 5) << "the disabled list writes back what it was loaded with";
}

// Nothing changed: nothing written, no question, no number. A counter that gives no number fails the
// save and writes nothing; the window keeps what was typed.
TEST_F(ValorarIncidenciaTest, NoChangeWritesNothingAndACounterFailureFailsTheSave) {
    // A V.R. of 5 without a number is a record the numbering rule would act on. If an unchanged
    // window saved anyway, the counter would move and the test would see it.
    run(QStringLiteral("UPDATE KALINC SET INCNVAR = 5, NOC1NUM = 0 WHERE INC1COD = 3"));
    const qint32 ultimo = contador();
    QPointer<ValorarIncidencia> ventana = abrir(3);
    ASSERT_TRUE(ventana);
    // The modification stamp is compared before and after, which also catches a write that stores
    // the same values again.
    const QVariant sello = columna(3, "INCTMOD");
    ventana->BotGrabar->click();
    ventana->close();
    test::flushDeferredDeletes();
    // The QPointer is null only if the window was really deleted, so the close went through
    // without being held back.
    EXPECT_FALSE(ventana);
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(columna(3, "INCTMOD"), sello);
    EXPECT_EQ(contador(), ultimo);

    // The trigger makes SQLite abort any update of this counter row, so asking for a number fails
    // in the middle of the save while the other tables stay writable.
    run(QStringLiteral("CREATE TRIGGER SIN_NUMERO BEFORE UPDATE ON ACCCLT WHEN OLD.CLTCTAB = 'KALINC_NOC' "
                       "BEGIN SELECT RAISE(ABORT, 'sin número'); END"));
    ventana = abrir(3);
    ASSERT_TRUE(ventana);
    // The edit makes the window modified, and the stored V.R. of 5 still lacks a number, so this
    // save must ask the counter and run into the trigger.
    ventana->txtCoste->setText(QStringLiteral("10 €"));
    ventana->BotGrabar->click();
    EXPECT_FALSE(responder.shown().isEmpty()) << "the user is told";
    EXPECT_EQ(columna(3, "NOC1NUM").toInt(), 0);
    EXPECT_NE(columna(3, "INCCCOS").toString(), QStringLiteral("10 €")) << "nothing written";
    // The flag must survive the failure, or a later close would drop the typed text without
    // asking.
    EXPECT_TRUE(ventana->controlador().booModificado());
    EXPECT_EQ(ventana->txtCoste->text(), QStringLiteral("10 €"));
}

// The deciders: added once each, removed with the selection moving on, rewritten only when changed.
TEST_F(ValorarIncidenciaTest, DecidersAreRewrittenWhenChanged) {
    QPointer<ValorarIncidencia> ventana = abrir(4);
    ASSERT_TRUE(ventana);
    EXPECT_EQ(ventana->decisores().count(), 1);
    // The answer is queued before the button is pressed, because the picker opens and closes
    // within that click. It picks every person offered, including the decider the incidence
    // already has.
    responder.answer([](QDialog& selector) {
        auto* lista = selector.findChild<RegisterList*>(QStringLiteral("lvwVista"));
        lista->selectAll();
        test::control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
    });
    ventana->botNuevo->click();
    const int todos = ventana->decisores().count();
    EXPECT_GT(todos, 1);
    EXPECT_EQ(ventana->decisores().position(QStringLiteral("eortiz")), 0) << "kept once";
    // Removing the last row leaves no row at the same position, so the selection has to step back.
    // With 5 deciders, row 4 is removed, 4 remain and row 3 is selected.
    ventana->decisores().select(todos - 1);
    ventana->botBorrar->click();
    EXPECT_EQ(ventana->decisores().count(), todos - 1);
    EXPECT_EQ(ventana->decisores().current(), todos - 2) << "the new last row is selected";
    ventana->BotGrabar->click();
    // The stored rows must match the list exactly: leftovers of the old set would make the count
    // too high.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC WHERE INC3COD = 4")), todos - 1);

    // Without write access Insert does nothing; the popup keeps its selection items only.
    comoUsuario("mgarcia", 0, false);
    QPointer<ValorarIncidencia> lectura = abrir(4);
    ASSERT_TRUE(lectura);
    // The picker opened earlier in this test is already in the responder's record, so the count is
    // compared with itself rather than with zero.
    const qsizetype mostradas = responder.shown().size();
    QTest::keyClick(lectura->decisores().activeView(), Qt::Key_Insert);
    EXPECT_EQ(responder.shown().size(), mostradas) << "no picker";
    // Ctrl+E selects every row, which changes no data and so still works for a user who may only
    // read.
    QTest::keyClick(lectura->decisores().activeView(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(lectura->decisores().selectedCodes().size(), todos - 1);
}

// The sheet prints what the window shows now, saved or not.
TEST_F(ValorarIncidenciaTest, TheSheetPrintsTheWindow) {
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QPointer<ValorarIncidencia> ventana = abrir(1);
    ASSERT_TRUE(ventana);
    // The valuation is chosen but not saved, so a sheet built from the stored record would not
    // show this 5.
    valorar(ventana->cmbValGer, 5);
    const QList<test::PaginaPdf> paginas = imprimir(ventana->BotImprimir);
    ASSERT_FALSE(paginas.isEmpty());
    const test::PaginaPdf& pagina = paginas.first();
    EXPECT_NE(pagina.buscar(QStringLiteral("INCIDENCIA")), nullptr);
    EXPECT_NE(pagina.buscar(QStringLiteral("Nº incidencia: 1")), nullptr);
    const test::LineaPdf* gerente = pagina.buscar(QStringLiteral("Valoración del gerente:"));
    ASSERT_NE(gerente, nullptr);
    EXPECT_TRUE(gerente->texto().startsWith(QStringLiteral("Valoración del gerente: 5")))
        << gerente->texto().toStdString();
    EXPECT_NE(pagina.buscar(QStringLiteral("Elena Ortiz Blasco")), nullptr);
    EXPECT_TRUE(ventana->controlador().booModificado()) << "printing does not save";
}

// Two workstations: a quality responsible here and a manager elsewhere on one incidence. The later save
// is refused as changed elsewhere, keeps its values and gives no number; the first one's number stays.
TEST_F(ValorarIncidenciaTest, TwoWorkstations) {
    comoUsuario("mgarcia", 2);
    // The manager's grant has to be in the database before the second process starts and opens its
    // window with it.
    rol("lruiz", 3);
    // Starts the worker program as a separate process on the same database file, with the manager
    // as user and incidence 3 as the one to open.
    test::Workstation otro(QStringLiteral(EVALUATION_WORKER),
                           {database.path(), QStringLiteral("lruiz"), QStringLiteral("3")});
    // Waiting for this word guarantees that the other window has read the incidence before this
    // one saves. Without it the worker might load the record already saved, and there would be no
    // conflict to test.
    EXPECT_EQ(otro.readLine(), QByteArray("leido"));
    const qint32 siguiente = contador() + 1;
    QPointer<ValorarIncidencia> ventana = abrir(3);
    ASSERT_TRUE(ventana);
    valorar(ventana->cmbValRes, 4);
    ventana->BotGrabar->click();
    ASSERT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(columna(3, "NOC1NUM").toInt(), siguiente);
    // Any line releases the worker, which then values, saves and replies with two lines: the
    // message its save showed, and the valuation still on screen followed by the state of its
    // modified flag.
    const QList<QByteArray> dicho = otro.answer("sigue").split('\n');
    ASSERT_EQ(dicho.size(), 2);
    EXPECT_TRUE(dicho[0].startsWith("Error de bloqueo.")) << dicho[0].toStdString();
    EXPECT_EQ(dicho[1].trimmed(), QByteArray("2 modificado")) << "its values kept";
    // Both columns are checked because a refused save could go wrong in two ways: by storing its
    // own V.G., or by writing back the old V.R. it had loaded.
    EXPECT_EQ(columna(3, "INCNVAG").toInt(), 0);
    EXPECT_EQ(columna(3, "INCNVAR").toInt(), 4);
    EXPECT_EQ(columna(3, "NOC1NUM").toInt(), siguiente);
    EXPECT_EQ(contador(), siguiente) << "no number given twice, none lost to the refused save";
}

// Tab goes from the class through the valuations to the buttons, then the texts and the deciders; the
// class is the first control tab reaches.
TEST_F(ValorarIncidenciaTest, TheTabOrderStartsAtTheValuations) {
    QPointer<ValorarIncidencia> ventana = abrir(4);
    ASSERT_TRUE(ventana);
    // The expected order by object name. Controls not named here, such as inner widgets of
    // compound controls, are passed over in the walk below.
    const QStringList vistos{"cmbClase",    "txtCoste",   "cmbValRes",   "cmbValGer",
                             "cmbValDec",   "BotAceptar", "BotCancelar", "txtDescripcion",
                             "txtSolucion", "botNuevo",   "botBorrar"};
    QStringList orden;
    QWidget* primero = nullptr;
    // Qt's focus chain is a ring that also holds widgets tab never stops at, so the walk starts
    // after the window and ends on coming back to it.
    for (QWidget* w = ventana->nextInFocusChain(); w != ventana; w = w->nextInFocusChain()) {
        // The first control that is enabled and accepts tab is where the keyboard user lands; the
        // widgets before it in the chain do not matter.
        if (primero == nullptr && (w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled()) {
            primero = w;
        }
        if (vistos.contains(w->objectName())) {
            orden << w->objectName();
        }
    }
    EXPECT_EQ(orden, vistos);
    EXPECT_EQ(primero, ventana->cmbClase);
}

// With the default font every caption, list head and date of the list and of the evaluation window is read
// whole.
TEST_F(ValorarIncidenciaTest, EveryCaptionIsReadWhole) {
    // Functions rather than ready windows, so each one is opened when its turn in the loop comes.
    // The return type is written out because the two open calls give different pointer types.
    const std::pair<const char*, std::function<QWidget*()>> ventanas[] = {
        {"list",
         [this]() -> QWidget* {
             ValorarIncidencias::Mostrar(session);
             return ValorarIncidencias::cargado();
         }},
        {"evaluation", [this]() -> QWidget* { return abrir(4); }},
    };
    for (const auto& [nombre, abrirVentana] : ventanas) {
        QWidget* ventana = abrirVentana();
        ASSERT_NE(ventana, nullptr) << nombre;
        const QStringList cortados = test::cutCaptions(*ventana);
        EXPECT_TRUE(cortados.isEmpty())
            << nombre << ": " << cortados.join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace
