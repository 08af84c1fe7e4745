/*
 * Drives the toolbar customisation window through its own lists and buttons, alone and from the
 * main window, over a small catalogue written to the test database. After a step the tests compare
 * what the window lists, what its own pooled connection sees with the unsaved changes, and what a
 * fresh connection sees as committed. The window keeps its changes in a transaction on that pooled
 * connection until a save, so the difference between the last two views shows whether something
 * was saved, is waiting or was dropped. Answers to dialogs are queued before the action that opens
 * them.
 */
#include "principal_fixture.h"
#include <shell/banda_barras.h>
#include <shell/config_barras.h>
#include <shell/funcionalidades_ayuda.h>
#include <shell/principal.h>
#include <support/ayuda_registrada.h>
#include <support/session_fixture.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace dovra;

namespace {

// What leaving with unsaved changes asks; the tests compare the text whole.
const QString kPregunta =
    QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?");

QStringList codes(const QListWidget* list) {
    QStringList found;
    for (int row = 0; row < list->count(); ++row) {
        found << list->item(row)->data(Qt::UserRole).toString();
    }
    return found;
}

QStringList texts(const QListWidget* list) {
    QStringList found;
    for (int row = 0; row < list->count(); ++row) {
        found << list->item(row)->text();
    }
    return found;
}

// Makes the wanted codes the whole selection: the old one is cleared first, and a code the list
// does not hold is passed over. The order of the wanted codes has no effect, since the rows are
// walked from the top.
void select(QListWidget* list, const QStringList& wanted) {
    list->clearSelection();
    for (int row = 0; row < list->count(); ++row) {
        if (wanted.contains(list->item(row)->data(Qt::UserRole).toString())) {
            list->item(row)->setSelected(true);
        }
    }
}

// mgarcia (profile 2) arranges his toolbars over a small catalogue of his own.
class ToolbarCustomisation : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The window works through a pooled connection and not the session's main one, so the pool
        // must be open on the test database before a window is built.
        session.pool.IniciarPoolConexiones(database.options());
        // The SEP codes stay in the catalogue, because the toolbar rows below use SEP1 and SEP2.
        run(QStringLiteral("DELETE FROM ACCFUN WHERE FUN1COD NOT LIKE 'SEP%'"));
        run(QStringLiteral("DELETE FROM ACCPYF"));
        run(QStringLiteral("DELETE FROM ACCUYF"));
        run(QStringLiteral("DELETE FROM ACCTOI"));
        // INC is a group (FUNBHOJ 'F') and ACC a leaf of module -3, so neither may be offered.
        // LAB_PDM has a negative module too, -2, and must be offered, so a test for negative
        // numbers alone would not do.
        run(QStringLiteral(
            "INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBHOJ) VALUES "
            "('INC', 'Incidencias', 1, 1, 1, 'F'), ('INC_REC', 'Reclamación de cliente', 2, 1, 1, 'T'), "
            "('INC_PRO', 'Incidencia de proveedor', 2, 2, 1, 'T'), ('INC_INT', 'Incidencia interna', 2, 3, "
            "1, 'T'), "
            "('RCA_VAL', 'Valoración de incidencias', 2, 1, 1, 'T'), ('MEN_NUE', 'Nuevo mensaje', 2, 1, 0, "
            "'T'), "
            "('AGE_DIA', 'Agenda diaria', 2, 1, 0, 'T'), ('LAB_PDM', 'Planificación de recogidas', 2, 1, -2, "
            "'T'), "
            "('ACC', 'Acceso a la aplicación', 1, 21, -3, 'T')"));
        // Profile 2 is granted the whole catalogue except the separators, so a separator on a
        // toolbar has to show without a grant.
        run(QStringLiteral(
            "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) SELECT 2, FUN1COD, 'T', 0 FROM "
            "ACCFUN WHERE FUN1COD NOT LIKE 'SEP%'"));
        // The default toolbars differ from the user's in the separator alone, SEP1 in place of
        // SEP2, which is how a test tells restored rows from the user's own.
        run(QStringLiteral(
            "INSERT INTO ACCTOI (FUN3COD, TOINTBR, TOINORD) VALUES ('INC_REC', 1, 1), ('SEP1', 1, 2), "
            "('RCA_VAL', 1, 3), ('MEN_NUE', 2, 1)"));
        // Admin's row holds order 40 on toolbar 1, so a test can tell whether a new order counts
        // on from this user's last one, 12, or from the highest on the toolbar.
        run(QStringLiteral(
            "INSERT INTO ACCUYF (USU3COD, FUN3COD, UYFNTBR, UYFNORD) VALUES ('mgarcia', 'INC_REC', "
            "1, 10), ('mgarcia', 'SEP2', 1, 11), ('mgarcia', 'RCA_VAL', 1, 12), ('mgarcia', "
            "'MEN_NUE', 2, 5), ('admin', 'INC_PRO', 1, 40)"));
    }

    // The user's toolbar as the window's own connection (the first of the pool) sees it, unsaved changes
    // included, or as every other connection sees it.
    db::Connection& windows() { return session.pool.connection(0); }
    QStringList pending(int barra) { return toolbarThrough(windows(), barra); }
    // Opens a new connection on each call, so it reads what has been committed and nothing the
    // window still holds open.
    QStringList stored(int barra) {
        db::Connection other;
        database.open(other);
        return toolbarThrough(other, barra);
    }

    // Reads the codes of one of mgarcia's toolbars by UYFNORD. It asks the table and not the
    // window, so rows the window hides are in the result too, and a toolbar without rows gives an
    // empty list.
    static QStringList toolbarThrough(db::Connection& connection, int barra) {
        db::Recordset rows;
        EXPECT_TRUE(
            rows.open(connection,
                      QStringLiteral("SELECT FUN3COD FROM ACCUYF WHERE USU3COD = 'mgarcia' AND UYFNTBR = ? "
                                     "ORDER BY UYFNORD"),
                      {barra})
                .ok());
        QStringList found;
        // A default Status counts as ok, so the first row is read before any move; a failed move
        // ends the loop with the rows read so far.
        for (db::Status moved; moved.ok() && !rows.eof(); moved = rows.moveNext()) {
            found << rows.value(0).toString();
        }
        return found;
    }

    const QStringList barra1 = {QStringLiteral("INC_REC"), QStringLiteral("SEP2"), QStringLiteral("RCA_VAL")};
};

TEST_F(ToolbarCustomisation, OffersTheGrantedLeavesThatStandOnNeitherToolbarInTheOrderOfTheirNames) {
    ConfigBarras primera(session, 1);
    EXPECT_EQ(codes(primera.lvwSelec), barra1);
    EXPECT_EQ(primera.lvwSelec->item(1)->text(), QStringLiteral("------ Separador ------"));
    // Eight leaves are granted. INC_REC and RCA_VAL stand on toolbar 1, MEN_NUE on toolbar 2 and
    // ACC is of module -3, which leaves these four, sorted by description and not by code.
    EXPECT_EQ(
        texts(primera.lvwDisp),
        (QStringList{QStringLiteral("Agenda diaria"), QStringLiteral("Incidencia de proveedor"),
                     QStringLiteral("Incidencia interna"), QStringLiteral("Planificación de recogidas")}))
        << "what stands on toolbar 2 is not offered for toolbar 1; module -3 is never offered";
    primera.reject();

    ConfigBarras segunda(session, 2);
    EXPECT_EQ(codes(segunda.lvwSelec), QStringList{QStringLiteral("MEN_NUE")});
    EXPECT_FALSE(codes(segunda.lvwDisp).contains(QStringLiteral("INC_REC")));
    EXPECT_FALSE(segunda.modificado());
}

TEST_F(ToolbarCustomisation, AWithdrawnGrantHidesItsButtonAndKeepsItsRow) {
    run(QStringLiteral("DELETE FROM ACCPYF WHERE FUN3COD = 'RCA_VAL'"));
    // A group on the toolbar has its grant and must still stay hidden, so the two reasons to hide
    // a row are both present.
    run(QStringLiteral(
        "INSERT INTO ACCUYF (USU3COD, FUN3COD, UYFNTBR, UYFNORD) VALUES ('mgarcia', 'INC', 1, 13)"));
    ConfigBarras ventana(session, 1);

    EXPECT_EQ(codes(ventana.lvwSelec), (QStringList{QStringLiteral("INC_REC"), QStringLiteral("SEP2")}))
        << "neither a withdrawn grant nor a group shows";
    EXPECT_FALSE(codes(ventana.lvwDisp).contains(QStringLiteral("RCA_VAL")));
    EXPECT_FALSE(codes(ventana.lvwDisp).contains(QStringLiteral("INC")));

    ventana.lvwSelec->setCurrentRow(1);
    ventana.botAccion[2]->click();
    ventana.BotGrabar->click();
    // By order the rows are INC_REC, SEP2, RCA_VAL, INC, the last two hidden. Moving SEP2 up swaps
    // the first two places and leaves the third and fourth as they were; writing back just the
    // listed codes would lose the hidden rows.
    EXPECT_EQ(stored(1), (QStringList{QStringLiteral("SEP2"), QStringLiteral("INC_REC"),
                                      QStringLiteral("RCA_VAL"), QStringLiteral("INC")}))
        << "hidden rows keep their places when the shown ones change theirs";
}

TEST_F(ToolbarCustomisation, AddedItemsComeLastInTheOrderOfTheListAndWaitForTheSave) {
    ConfigBarras ventana(session, 1);
    // Asked for in the reverse of the list's order, so the check below shows that the list decides
    // which item is added first.
    select(ventana.lvwDisp, {QStringLiteral("INC_INT"), QStringLiteral("AGE_DIA")});
    ventana.botAccion[0]->click();

    const QStringList added = barra1 + QStringList{QStringLiteral("AGE_DIA"), QStringLiteral("INC_INT")};
    EXPECT_EQ(codes(ventana.lvwSelec), added);
    EXPECT_EQ(codes(ventana.lvwDisp), (QStringList{QStringLiteral("INC_PRO"), QStringLiteral("LAB_PDM")}));
    // INC_INT left row 2 and AGE_DIA had left row 0 above it, so the place of INC_INT is now row
    // 1, where LAB_PDM stands.
    EXPECT_EQ(ventana.lvwDisp->currentRow(), 1) << "the item now where the last one left";
    EXPECT_EQ(pending(1), added);
    EXPECT_EQ(stored(1), barra1) << "nothing reaches the other workstations before the save";
    db::Recordset order;
    ASSERT_TRUE(
        order.open(windows(), QStringLiteral("SELECT UYFNORD FROM ACCUYF WHERE FUN3COD = 'INC_INT'")).ok());
    // The highest order on toolbar 1 is admin's 40, so AGE_DIA takes 41 and INC_INT 42.
    EXPECT_EQ(order.value(0).toInt(), 42) << "after every order of the toolbar, whoever's row holds it";
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCUYF WHERE FUN3COD = 'INC_INT'")).toInt(), 0)
        << "the main connection does not see the window's unsaved rows";
    EXPECT_TRUE(ventana.modificado());

    ventana.BotGrabar->click();
    EXPECT_EQ(stored(1), added);
    EXPECT_FALSE(ventana.modificado());

    ventana.BotCancelar->click();
    EXPECT_TRUE(responder.shown().isEmpty()) << "after a save, leaving asks nothing";
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(stored(1), added);
}

TEST_F(ToolbarCustomisation, NothingSelectedAndMovesPastTheEndsChangeNothing) {
    ConfigBarras ventana(session, 1);
    ventana.lvwDisp->clearSelection();
    ventana.lvwSelec->clearSelection();
    // With both selections empty, adding and removing must do nothing; after that the first item
    // is asked to go up and the last, row 2, to go down.
    ventana.botAccion[0]->click();
    ventana.botAccion[1]->click();
    ventana.lvwSelec->setCurrentRow(0);
    ventana.botAccion[2]->click();
    ventana.lvwSelec->setCurrentRow(2);
    ventana.botAccion[3]->click();

    EXPECT_FALSE(ventana.modificado());
    EXPECT_EQ(codes(ventana.lvwSelec), barra1);
    // Leaving without a question confirms that none of the four clicks marked the window as
    // changed.
    ventana.reject();
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(ToolbarCustomisation, RemovedItemsTakeTheirPlaceInTheAvailableListAndSeparatorCodesComeBack) {
    ConfigBarras ventana(session, 1);
    select(ventana.lvwSelec, {QStringLiteral("INC_REC"), QStringLiteral("SEP2")});
    ventana.botAccion[1]->click();

    // The removed function returns to the available list in its sorted place, while the removed
    // separator does not appear there.
    EXPECT_EQ(codes(ventana.lvwSelec), QStringList{QStringLiteral("RCA_VAL")});
    EXPECT_EQ(texts(ventana.lvwDisp),
              (QStringList{QStringLiteral("Agenda diaria"), QStringLiteral("Incidencia de proveedor"),
                           QStringLiteral("Incidencia interna"), QStringLiteral("Planificación de recogidas"),
                           QStringLiteral("Reclamación de cliente")}));
    EXPECT_EQ(pending(1), QStringList{QStringLiteral("RCA_VAL")});

    // SEP1 is free because the user had SEP2 alone, and SEP2 was freed by the removal, so two
    // clicks give SEP1 and then SEP2. A code still counted as used would make the second click
    // give SEP3.
    ventana.botAccion[4]->click();
    ventana.botAccion[4]->click();
    EXPECT_EQ(codes(ventana.lvwSelec),
              (QStringList{QStringLiteral("RCA_VAL"), QStringLiteral("SEP1"), QStringLiteral("SEP2")}));
    EXPECT_EQ(pending(1), codes(ventana.lvwSelec));
}

// The refusal stands over the customisation window, as the desktop stacks them.
TEST_F(ToolbarCustomisation, TheTenthSeparatorIsRefusedAndNothingIsWritten) {
    // Eight separators on toolbar 2 and SEP2 on toolbar 1 make nine, so the limit has to count
    // both toolbars: toolbar 1 by itself is far from it.
    for (int n : {1, 3, 4, 5, 6, 7, 8, 9}) {
        run(QStringLiteral(
                "INSERT INTO ACCUYF (USU3COD, FUN3COD, UYFNTBR, UYFNORD) VALUES ('mgarcia', ?, 2, ?)"),
            {QStringLiteral("SEP%1").arg(n), 20 + n});
    }
    ConfigBarras ventana(session, 1);
    ventana.show();
    // A later window in front makes the check on the parent mean something: the refusal must
    // belong to the customisation window and not to whichever window was shown last.
    QWidget inFront;
    inFront.show();
    const QWindow* over = nullptr;
    // The parent is noted while the refusal is up, since its window handle is not there to ask
    // afterwards. If no refusal came, the pointer would stay null and the comparison would fail.
    responder.answer([&over](QDialog& error) {
        over = error.windowHandle()->transientParent();
        error.reject();
    });
    ventana.botAccion[4]->click();

    EXPECT_EQ(over, ventana.windowHandle());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error de formato. No se permite utilizar más separadores."));
    EXPECT_FALSE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_FALSE(ventana.modificado());
    EXPECT_EQ(pending(1), barra1);
}

TEST_F(ToolbarCustomisation, RestoringReplacesBothToolbarsUntilTheUserDropsIt) {
    ConfigBarras ventana(session, 2);
    // The window is open for toolbar 2, yet the defaults replace toolbar 1 as well: its separator
    // turns from SEP2 into SEP1.
    ventana.botRestab->click();

    EXPECT_EQ(pending(1),
              (QStringList{QStringLiteral("INC_REC"), QStringLiteral("SEP1"), QStringLiteral("RCA_VAL")}));
    EXPECT_EQ(pending(2), QStringList{QStringLiteral("MEN_NUE")});
    EXPECT_EQ(codes(ventana.lvwSelec), QStringList{QStringLiteral("MEN_NUE")});
    EXPECT_TRUE(responder.shown().isEmpty()) << "restoring asks nothing";

    // Answering No undoes the restore of both toolbars, so toolbar 1 shows SEP2 again on the
    // window's own connection.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ventana.reject();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kPregunta);
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(pending(1), barra1);
    EXPECT_EQ(stored(2), QStringList{QStringLiteral("MEN_NUE")});
}

TEST_F(ToolbarCustomisation, MovesGiveTheToolbarTheOrderOfTheList) {
    ConfigBarras ventana(session, 1);
    ventana.lvwSelec->setCurrentRow(2);
    // The moved item stays current, so the second click moves it again: RCA_VAL goes from row 2 to
    // 1 and then to 0, pushing INC_REC and SEP2 down.
    ventana.botAccion[2]->click();
    ventana.botAccion[2]->click();
    EXPECT_EQ(codes(ventana.lvwSelec),
              (QStringList{QStringLiteral("RCA_VAL"), QStringLiteral("INC_REC"), QStringLiteral("SEP2")}));
    EXPECT_EQ(ventana.lvwSelec->currentRow(), 0);

    ventana.lvwSelec->setCurrentRow(1);
    ventana.botAccion[3]->click();
    const QStringList moved = {QStringLiteral("RCA_VAL"), QStringLiteral("SEP2"), QStringLiteral("INC_REC")};
    EXPECT_EQ(codes(ventana.lvwSelec), moved);

    ventana.BotAceptar->click();
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(stored(1), moved);
    EXPECT_EQ(stored(2), QStringList{QStringLiteral("MEN_NUE")});
}

// One answer to the question on leaving, with whether the window closes and whether the changes
// are committed. Staying open commits nothing, so of the two flags saved implies closes.
struct Answer {
    const char* button;
    bool closes;
    bool saved;
};

// GoogleTest finds this by the type of its argument and prints the button's name for the case
// instead of the bytes of the struct.
void PrintTo(const Answer& answer, std::ostream* out) {
    *out << answer.button;
}

class LeavingWithChanges : public ToolbarCustomisation, public testing::WithParamInterface<Answer> {};

// What else is written through the main connection while the window is open (the alert polls, the
// connected flag) is committed at once, whatever becomes of the window's changes.
TEST_P(LeavingWithChanges, AsksAndSavesDropsOrStays) {
    ConfigBarras ventana(session, 1);
    ventana.show();
    select(ventana.lvwDisp, {QStringLiteral("INC_PRO")});
    ventana.botAccion[0]->click();
    // Written on the main connection while the window's own transaction is open. It has to be
    // committed whichever answer follows, which the fresh connection below confirms.
    run(QStringLiteral("UPDATE ACCUSU SET USUBCON = 'T' WHERE USU1COD = 'jlopez'"));
    const QStringList added = barra1 + QStringList{QStringLiteral("INC_PRO")};

    responder.answer(ScriptedResponder::click(QString::fromLatin1(GetParam().button)));
    QTest::keyClick(&ventana, Qt::Key_Escape);

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kPregunta);
    EXPECT_EQ(ventana.isVisible(), !GetParam().closes);
    EXPECT_EQ(stored(1), GetParam().saved ? added : barra1);
    // The window's connection loses the added row just for BotNo, which closes and drops. After
    // BotSi the row is committed, and after BotCancelar it is still waiting in the open
    // transaction.
    EXPECT_EQ(pending(1), GetParam().closes && !GetParam().saved ? barra1 : added);
    db::Connection other;
    database.open(other);
    db::Recordset flag;
    ASSERT_TRUE(flag.open(other, QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'jlopez'")).ok());
    EXPECT_EQ(flag.value(0).toString(), QStringLiteral("T"));
    EXPECT_EQ(session.cnnConexion.transactionLevel(), 0) << "the window holds no transaction there";
    if (!GetParam().closes) {
        EXPECT_TRUE(ventana.modificado());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, LeavingWithChanges,
                         testing::Values(Answer{"BotSi", true, true}, Answer{"BotNo", true, false},
                                         Answer{"BotCancelar", false, false}));

// The inner block matters: the window has to be destroyed, with a change still unsaved, before the
// pool is looked at.
TEST_F(ToolbarCustomisation, ClosingGivesTheConnectionBackAndAFullPoolShowsNoWindow) {
    {
        ConfigBarras ventana(session, 1);
        ASSERT_TRUE(ventana.cargada());
        EXPECT_TRUE(session.pool.PoolConexiones[0].booEnUso);
        select(ventana.lvwDisp, {QStringLiteral("INC_PRO")});
        ventana.botAccion[0]->click();
    }
    EXPECT_FALSE(session.pool.PoolConexiones[0].booEnUso);
    EXPECT_EQ(windows().transactionLevel(), 0);
    // No question was answered here, so destroying the window has to roll the change back by
    // itself; otherwise the next user of the slot would inherit an open transaction.
    EXPECT_EQ(pending(1), barra1) << "what was not saved goes with the window";

    // Marking the slots as in use is enough to make the pool look full; no connections need to be
    // opened.
    for (Conexion::EntradaPool& slot : session.pool.PoolConexiones) {
        slot.booEnUso = true;
    }
    ConfigBarras::Mostrar(session, 1, nullptr);
    // One dialog in total, the error, means that the customisation window itself was not shown.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).contains(QStringLiteral("límite máximo")));
}

TEST_F(ToolbarCustomisation, ListMenusSelectAndActOnTheItemUnderThePointer) {
    ConfigBarras ventana(session, 1);
    ventana.show();
    QListWidget* lista = ventana.lvwDisp;
    select(lista, {QStringLiteral("AGE_DIA")});
    // The item's rectangle is in the coordinates of the viewport, so the click is sent to the
    // viewport and not to the list.
    const QPoint sobreSegundo = lista->visualItemRect(lista->item(1)).center();
    QTest::mouseClick(lista->viewport(), Qt::RightButton, {}, sobreSegundo);

    // The right click moves the selection from AGE_DIA to the item under the pointer, so that the
    // menu acts on what the user pointed at.
    EXPECT_EQ(codes(lista).value(lista->currentRow()), QStringLiteral("INC_PRO"));
    EXPECT_EQ(lista->selectedItems().size(), 1);
    EXPECT_TRUE(ventana.mnuEdicion->isVisible());
    EXPECT_EQ(ventana.mnuEdicion->defaultAction()->objectName(), QStringLiteral("mnuAgregar"));
    ventana.mnuEdicion->hide();

    // Ctrl+E selects the three items, and inverting a full selection leaves it empty.
    QTest::keyClick(ventana.lvwSelec, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ventana.lvwSelec->selectedItems().size(), 3);
    ventana.mnuEdicion2->findChild<QAction*>(QStringLiteral("mnuInvertir2"))->trigger();
    EXPECT_TRUE(ventana.lvwSelec->selectedItems().isEmpty());

    // INC_PRO is still selected from the right click, so the menu's action adds it to the end as
    // the button would.
    ventana.mnuEdicion->findChild<QAction*>(QStringLiteral("mnuAgregar"))->trigger();
    EXPECT_EQ(codes(ventana.lvwSelec).last(), QStringLiteral("INC_PRO"));
}

TEST_F(ToolbarCustomisation, F1AndTheHelpPictureOpenTheMainWindowsPage) {
    test::AyudaRegistrada ayuda;
    ConfigBarras ventana(session, 1);
    ventana.show();
    // The key is pressed in a list inside the window, so the window must answer F1 wherever the
    // focus is.
    QTest::keyClick(ventana.lvwDisp, Qt::Key_F1);
    QTest::mouseClick(ventana.imgAyuda, Qt::LeftButton);
    EXPECT_EQ(ayuda.claves, (QStringList{QStringLiteral("MPR"), QStringLiteral("MPR")}));
}

using MainWindowToolbars = test::PrincipalTest;

TEST_F(MainWindowToolbars, DoubleClickingAToolbarCustomisesItAndTheToolbarsAreBuiltAgain) {
    registrarAyuda();
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    const QStringList before = toolbar(principal, 2);
    QStringList offered;
    // Queued before the signal, because the window runs and closes while the signal is being
    // handled. The answer empties toolbar 2 and accepts, which saves.
    responder.answer([&offered](QDialog& dialog) {
        auto& ventana = static_cast<ConfigBarras&>(dialog);
        offered = codes(ventana.lvwSelec);
        select(ventana.lvwSelec, offered);
        ventana.botAccion[1]->click();
        ventana.BotAceptar->click();
    });
    emit principal.cbrBarra->dobleClic(2);

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().window, QStringLiteral("ConfigBarras"));
    EXPECT_EQ(principal.intBarra, 2);
    EXPECT_FALSE(before.isEmpty());
    // Taken from the window's list before the removal, so it can be compared with the buttons the
    // main window showed earlier.
    EXPECT_EQ(offered, before) << "the window arranges the toolbar that was double-clicked";
    // The main window must have read the toolbar again after the window closed; its old buttons
    // would still be there otherwise.
    EXPECT_TRUE(toolbar(principal, 2).isEmpty()) << "the main window shows what was saved";
}

// The session ended while the customisation runs, with a change made in it: from the program (a log-off
// reached by a timer) the end is refused and the window goes on; from the desktop (its manager's quit) the
// window's loop ends first, as its own Cancelar and asking nothing, and the session ends once it has
// returned, without the toolbars being filled from a session that has gone.
TEST_F(MainWindowToolbars, TheSessionEndingWhileTheCustomisationRunsWaitsForItsLoop) {
    struct Ending {
        const char* name;
        bool fromTheDesktop;
    };
    for (const Ending& ending : {Ending{"the desktop's quit", true}, Ending{"a log-off", false}}) {
        SCOPED_TRACE(ending.name);
        registrarAyuda();
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        // The counter goes on from one ending to the next, so the check compares against its value
        // at the start of this turn.
        const int endedBefore = programEnded;
        ScriptedResponder inLoop(ScriptedResponder::Showing::Exec);
        bool stillShown = false;
        inLoop.answer([&](QDialog& dialog) {
            auto& ventana = static_cast<ConfigBarras&>(dialog);
            select(ventana.lvwSelec, codes(ventana.lvwSelec));
            ventana.botAccion[1]->click();
            if (ending.fromTheDesktop) {
                QEvent quit(QEvent::Quit);
                // The event is delivered before sendEvent returns, so its effect on the window can
                // be read straight after it.
                QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            } else {
                principal.CerrarSesion();
            }
            stillShown = dialog.isVisible();
            EXPECT_EQ(Principal::cargado(), &principal) << "nothing ends inside the window's loop";
            // After the refused log-off the window is still running and has to be accepted, or its
            // loop would not return. The desktop's quit has already closed it.
            if (stillShown) {
                ventana.BotAceptar->click();
            }
        });
        emit principal.cbrBarra->dobleClic(2);
        // The end of the session waits until the window's loop has returned, so the event loop
        // gets a few turns to carry it out before the checks.
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }

        EXPECT_EQ(stillShown, !ending.fromTheDesktop);
        EXPECT_EQ(inLoop.pending(), 0);
        if (ending.fromTheDesktop) {
            // The one dialog shown is the customisation window, so its unsaved change raised no
            // question.
            EXPECT_EQ(inLoop.shown().size(), 1) << "nothing asked";
            EXPECT_EQ(Principal::cargado(), nullptr);
            EXPECT_EQ(programEnded, endedBefore + 1);
        } else {
            EXPECT_EQ(Principal::cargado(), &principal);
            // The refused log-off left the session running, so it is asked to end again now that
            // no window is open.
            principal.CerrarSesion();
        }
    }
}

} // namespace
