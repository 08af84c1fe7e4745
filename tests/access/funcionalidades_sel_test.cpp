/*
 * Drives the profile editor through its widgets and checks what reaches the grants in ACCPYF and
 * the profiles in ACCPER. The usual path is to open a profile, choose a node, tick functionalities
 * in the list, save, and read the row back with permiso(), which gives the write flag and the
 * option number, or "none" without a row. Further tests cover new profiles and their key numbers,
 * the close question, read-only access, failing reads and two editors on one profile. Answers to
 * dialogs must be queued in the responder before the action that raises them.
 */
#include "perfiles_fixture.h"

#include <access/datos_perfiles.h>
#include <foundation/database_texts.h>
#include <foundation/key_counters.h>
#include <support/patience.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <foundation/register_list.h>

namespace dovra::test {
namespace {

constexpr qint32 kEmpleado = 3; // the sample profile "Empleado", which holds nothing of the users group

using Editor = PerfilesTest;

TEST_F(Editor, TickingALeafGrantsItAndItsGroupAndSavingCommitsThem) {
    FuncionalidadesSel* editor = abrir(kEmpleado, QStringLiteral("Empleado"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Perfil - Empleado"));
    // The node is chosen before a functionality is looked up, since elemento() searches what the
    // list shows.
    nodo(editor, QStringLiteral("PER"));
    marcar(editor, QStringLiteral("PER_USU"));
    EXPECT_EQ(elemento(editor, QStringLiteral("PER_USU"))->checkState(0), Qt::Checked);
    EXPECT_TRUE(editor->controlador().booModificado());
    // Nothing is seen outside the editor's transaction before the save.
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER_USU")), QStringLiteral("none"));
    pulsar(editor, "BotGrabar");
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER_USU")), QStringLiteral("T/0"));
    // A group row carries neither a write flag nor an option, hence null/null, while the leaf
    // under it stores T/0.
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER")), QStringLiteral("null/null"));

    // Unticking the only leaf under the group removes the group's row as well.
    marcar(editor, QStringLiteral("PER_USU"));
    // This second save goes through the same editor: BotGrabar has left it open and ready for more
    // changes.
    pulsar(editor, "BotAceptar");
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER_USU")), QStringLiteral("none"));
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER")), QStringLiteral("none"));
}

TEST_F(Editor, AReadOnlyGrantLeavesTheWriteFlagUnset) {
    FuncionalidadesSel* editor = abrir(kEmpleado);
    nodo(editor, QStringLiteral("PRI"));
    // With botSel(1) pressed, a tick grants without write access. The flag is then stored as null,
    // not as 'F', while the option is still 0.
    pulsar(editor, "botSel(1)");
    marcar(editor, QStringLiteral("PER_CAR"));
    pulsar(editor, "BotAceptar");
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER_CAR")), QStringLiteral("null/0"));
}

TEST_F(Editor, ANewGrantTakesTheOptionOfTheItemTickedAndOptionsKeepTheirNumbers) {
    // The option numbers of PER_USU have a gap, 1 and 3, so number and place differ. Its second
    // entry has index 1 in the combo but number 3: saving the index would give T/1 and saving the
    // place T/2, and only the number gives the expected T/3.
    run(QStringLiteral(
        "INSERT INTO ACCESP (ESP1COD, ESPCDES, FUN3COD) VALUES (1, 'Solo los suyos', 'PER_USU'), "
        "(3, 'Todos', 'PER_USU'), (2, 'Otra', 'PER_PER')"));
    FuncionalidadesSel* editor = abrir(kEmpleado);
    nodo(editor, QStringLiteral("PER"));
    auto* combo = control<QComboBox>(editor, QStringLiteral("cmbEspecial"));
    // The combo was filled for another item; ticking PER_USU selects it and loads its own options.
    lista(editor)->setCurrentItem(elemento(editor, QStringLiteral("PER_PER")));
    // PER_PER has a single option. The count going from 1 to 2 after the tick shows that the combo
    // was loaded again for PER_USU.
    ASSERT_EQ(combo->count(), 1);
    marcar(editor, QStringLiteral("PER_USU"));
    EXPECT_EQ(lista(editor)->currentItem(), elemento(editor, QStringLiteral("PER_USU")));
    ASSERT_EQ(combo->count(), 2);
    // The option numbered 3, second in the list.
    combo->setCurrentIndex(1);
    // QComboBox emits activated only when the user chooses, not on setCurrentIndex(), so the test
    // has to emit it for the editor to take the option.
    emit combo->activated(1);
    // A functionality without options is granted with 0.
    marcar(editor, QStringLiteral("PER_CAR"));
    pulsar(editor, "BotGrabar");
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER_USU")), QStringLiteral("T/3"));
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER_CAR")), QStringLiteral("T/0"));

    // Shown again, the stored option is the one chosen.
    lista(editor)->setCurrentItem(elemento(editor, QStringLiteral("PER_USU")));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Todos"));
}

// Options that cannot be read are told by their own text; the tree and the lists are whole, and a
// functionality shows no options.
TEST_F(Editor, OptionsThatCannotBeReadAreToldAsTheirsNotAsTheTree) {
    run(QStringLiteral(
        "INSERT INTO ACCESP (ESP1COD, ESPCDES, FUN3COD) VALUES (1, 'Solo los suyos', 'PER_USU')"));
    // Renaming the table makes the query itself fail. The row inserted before it means that
    // PER_USU does have an option, so the empty combo at the end comes from the failed read and
    // not from a lack of data.
    run(QStringLiteral("ALTER TABLE ACCESP RENAME TO ACCESP_FUERA"));
    FuncionalidadesSel* editor = abrir(kEmpleado);
    // The message is already there after opening, before any item is chosen, and it is the only
    // one.
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral(
                              "Error de base de datos. Se ha producido un error al construir la lista de "
                              "privilegios especiales para la funcionalidad seleccionada.")});
    nodo(editor, QStringLiteral("PER"));
    ASSERT_NE(elemento(editor, QStringLiteral("PER_USU")), nullptr);
    lista(editor)->setCurrentItem(elemento(editor, QStringLiteral("PER_USU")));
    EXPECT_EQ(control<QComboBox>(editor, QStringLiteral("cmbEspecial"))->count(), 0);
}

TEST_F(Editor, SelectAllGrantsEveryFunctionalityNotFixedAndClearingRevokesThem) {
    // A null FUNBFIJ counts as not fixed, just like 'F'. The checks below repeat this condition,
    // so rows of fixed functionalities never enter the comparison.
    const int concedibles =
        cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCFUN WHERE FUNBFIJ IS NULL OR FUNBFIJ = 'F'"));
    FuncionalidadesSel* editor = abrir(kEmpleado);
    auto* todos = control<QCheckBox>(editor, QStringLiteral("chkTodos"));
    todos->click();
    pulsar(editor, "BotGrabar");
    // PYFBESC = 'T' is part of the count, so a functionality granted for reading only would leave
    // it short.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPYF, ACCFUN WHERE PER3COD = ? AND FUN3COD = FUN1COD "
                              "AND PYFBESC = 'T' AND (FUNBFIJ IS NULL OR FUNBFIJ = 'F')"),
               {kEmpleado}),
        concedibles);
    // The same click now unticks the box. The count that follows leaves out the PYFBESC condition,
    // so a row left behind with any flag would be noticed.
    todos->click();
    pulsar(editor, "BotAceptar");
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPYF, ACCFUN WHERE PER3COD = ? AND FUN3COD = FUN1COD "
                              "AND (FUNBFIJ IS NULL OR FUNBFIJ = 'F')"),
               {kEmpleado}),
        0);
}

TEST_F(Editor, ANewProfileClosedAtOnceLeavesNoRowAndItsNumberIsNotGivenAgain) {
    // Asking for the next key does not spend it; opening the new profile does. If the answer is
    // 12, the editor gets 12, and after it closes the next key is 13 although no profile 12
    // exists.
    const qint32 siguiente = Consultas::ConsultarClaveTecnica(session.cnnConexion, QStringLiteral("ACCPER"));
    const int perfiles = cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER"));
    FuncionalidadesSel* editor = abrir(0);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Perfil - Nuevo"));
    EXPECT_EQ(editor->lonCodigo(), siguiente);
    editor->close();
    // Pending deletes run here so that the counts below are taken with the editor gone.
    flushDeferredDeletes();
    // A new profile that nobody has touched does not count as modified, so closing it must not
    // raise the question about saving.
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER")), perfiles);
    EXPECT_EQ(Consultas::ConsultarClaveTecnica(session.cnnConexion, QStringLiteral("ACCPER")), siguiente + 1);
}

TEST_F(Editor, ANewProfileIsSavedWithItsNameAndGrantsAndTheRegisterShowsIt) {
    // The register is there before the profile is saved, so the test also shows that the save
    // brings the new row into it and selects it.
    Perfiles& lista = registro();
    FuncionalidadesSel* editor = abrir(0);
    control<QLineEdit>(editor, QStringLiteral("txtPerfil"))->setText(QStringLiteral("Auditor"));
    nodo(editor, QStringLiteral("PER"));
    marcar(editor, QStringLiteral("PER_USU"));
    // The code is copied before BotAceptar, because the editor must not be used once that button
    // may have closed it.
    const qint32 codigo = editor->lonCodigo();
    pulsar(editor, "BotAceptar");
    EXPECT_EQ(valueOf(QStringLiteral("SELECT PERCDES FROM ACCPER WHERE PER1COD = ?"), {codigo}).toString(),
              QStringLiteral("Auditor"));
    EXPECT_EQ(permiso(codigo, QStringLiteral("PER_USU")), QStringLiteral("T/0"));
    const int fila = lista.lista().position(QString::number(codigo));
    // The list lookup must give a real row before text() is asked for it, so a negative position
    // ends the test here.
    ASSERT_GE(fila, 0);
    EXPECT_EQ(lista.lista().text(fila, 0), QStringLiteral("Auditor"));
    EXPECT_EQ(lista.lista().selectedCodes(), QStringList{QString::number(codigo)});
}

// A new profile whose save fails gets its row back in the editor's transaction; when even that cannot be
// written the user is told, besides the save's own failure.
TEST_F(Editor, ANewProfileThatCannotGetItsRowBackAfterAFailedSaveIsReported) {
    FuncionalidadesSel* editor = abrir(0);
    control<QLineEdit>(editor, QStringLiteral("txtPerfil"))->setText(QStringLiteral("Auditor"));
    // A connection lost meanwhile: the save fails, and so does the row written back for the next one.
    editor->controlador().connection().close();
    pulsar(editor, "BotGrabar");
    // Only the presence of this message is checked, because the save's own failure is reported
    // next to it.
    EXPECT_TRUE(mensajes().contains(DatabaseTexts::tableAccessFailure()))
        << mensajes().join('\n').toStdString();
    // The count goes through another connection than the closed one, so it still works and sees
    // what was really committed.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER WHERE PERCDES = 'Auditor'")), 0);
}

// Each answer has its own outcome: BotNo closes and drops the tick, BotCancelar keeps the editor
// open with nothing written, and BotSi saves and closes.
TEST_F(Editor, TheCloseQuestionSavesKeepsOrDropsTheClicks) {
    struct Caso {
        const char* boton;
        bool sigueAbierto;
        const char* esperado;
    };
    for (const Caso& caso :
         {Caso{"BotNo", false, "none"}, Caso{"BotCancelar", true, "none"}, Caso{"BotSi", false, "T/0"}}) {
        SCOPED_TRACE(caso.boton);
        // Each round must start without the grant: marcar() toggles, so a row left by an earlier
        // round would turn the tick into a revocation. The pattern covers the group PER as well as
        // its leaves.
        run(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = ? AND FUN3COD LIKE 'PER%'"), {kEmpleado});
        // QPointer becomes null when the editor is destroyed, which is how the test tells a closed
        // editor from a kept one without touching freed memory.
        const QPointer<FuncionalidadesSel> editor = abrir(kEmpleado);
        nodo(editor, QStringLiteral("PER"));
        marcar(editor, QStringLiteral("PER_USU"));
        // The question appears inside close(), so its answer has to be waiting by then.
        responder.answer(ScriptedResponder::click(QString::fromLatin1(caso.boton)));
        editor->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
                  QStringLiteral(
                      "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?"));
        // Closed, the editor is gone; kept, it is still shown.
        EXPECT_EQ(editor.isNull(), !caso.sigueAbierto);
        EXPECT_TRUE(editor.isNull() || editor->isVisible());
        EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER_USU")), QString::fromLatin1(caso.esperado));
        // After BotCancelar the editor still holds its unsaved tick and asks again when closed.
        // Answering BotNo drops it, so that its open transaction does not reach into the next
        // round.
        if (editor) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            editor->close();
        }
        flushDeferredDeletes();
    }
}

TEST_F(Editor, TheProfileTheUserHoldsOpensReadOnlyAndOthersDoNot) {
    // mgarcia holds profile 2; given the write grant of the profiles, she still cannot raise her own.
    run(QStringLiteral(
        "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (2, 'PER_PER', 'T', 0)"));
    // From here on the session acts as mgarcia. Both editors open under the same user and the same
    // write grant, and differ only in that profile 2 is her own and kEmpleado is not.
    session.strUsuario = QStringLiteral("mgarcia");
    FuncionalidadesSel* propio = abrir(2);
    EXPECT_FALSE(propio->controlador().booAccesoEscritura());
    EXPECT_FALSE(lista(propio)->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(propio, QStringLiteral("chkTodos"))->isEnabled());
    // The save button is hidden rather than disabled, while the list and the box for all stay
    // visible but disabled.
    EXPECT_FALSE(control<QPushButton>(propio, QStringLiteral("BotGrabar"))->isVisible());
    EXPECT_TRUE(control<QLineEdit>(propio, QStringLiteral("txtPerfil"))->isReadOnly());

    FuncionalidadesSel* otro = abrir(kEmpleado);
    EXPECT_TRUE(otro->controlador().booAccesoEscritura());
    EXPECT_TRUE(lista(otro)->isEnabled());

    // The same rule asked without an editor. Her own profile and the administrator's are both
    // refused in spite of the write grant; profile 3 is neither and is allowed.
    EXPECT_FALSE(DatosPerfiles::PuedeEditarPermisos(session, 2));
    EXPECT_FALSE(DatosPerfiles::PuedeEditarPermisos(session, DatosPerfiles::kAdministrador));
    EXPECT_TRUE(DatosPerfiles::PuedeEditarPermisos(session, kEmpleado));
}

TEST_F(Editor, AProfileDeletedElsewhereShowsTheVanishedMessageAndCloses) {
    run(QStringLiteral("INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (9, 'Efímero')"));
    FuncionalidadesSel* editor = FuncionalidadesSel::Abrir(session, 9, QStringLiteral("Efímero"));
    ASSERT_NE(editor, nullptr);
    // The delete falls between Abrir() and show(), so the editor already exists when its row
    // vanishes and the failure has to surface while it is being shown.
    run(QStringLiteral("DELETE FROM ACCPER WHERE PER1COD = 9"));
    // The editor destroys itself after the message, so it is watched through a QPointer; the raw
    // pointer would be left dangling.
    QPointer<FuncionalidadesSel> vigilado(editor);
    editor->show();
    QCoreApplication::processEvents();
    flushDeferredDeletes();
    EXPECT_EQ(mensajes(),
              QStringList{QStringLiteral("Error de bloqueo. Es posible que el registro accedido haya sido "
                                         "borrado de la base de datos desde otra conexión.")});
    EXPECT_TRUE(vigilado.isNull());
}

TEST_F(Editor, AKeyCounterThatGivesNothingClosesTheNewProfileWithTheLoadMessage) {
    // A counter that cannot be advanced: its row is read-only for every writer.
    run(QStringLiteral("CREATE TRIGGER contador_roto BEFORE UPDATE ON ACCCLT WHEN OLD.CLTCTAB = 'ACCPER' "
                       "BEGIN SELECT RAISE(ABORT, 'roto'); END"));
    const int perfiles = cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER"));
    FuncionalidadesSel* editor = FuncionalidadesSel::Abrir(session, 0);
    // Abrir() still returns an editor: the missing key shows up only later, and the editor then
    // closes by itself.
    ASSERT_NE(editor, nullptr);
    QPointer<FuncionalidadesSel> vigilado(editor);
    editor->show();
    // The closing may not be finished when show() returns, so events are processed until the
    // editor is gone or the time limit runs out.
    EXPECT_TRUE(QTest::qWaitFor([&vigilado] { return vigilado.isNull(); }, kPatienceMs));
    EXPECT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER")), perfiles);
}

TEST_F(Editor, TwoEditorsOfOneProfileNeitherLoseNorDoubleAGrant) {
    run(QStringLiteral("INSERT INTO ACCESP (ESP1COD, ESPCDES, FUN3COD) VALUES (1, 'Uno', 'PER_USU'), "
                       "(2, 'Dos', 'PER_USU')"));
    FuncionalidadesSel* primero = abrir(kEmpleado);
    FuncionalidadesSel* segundo = abrir(kEmpleado);
    nodo(primero, QStringLiteral("PER"));
    nodo(segundo, QStringLiteral("PER"));
    marcar(primero, QStringLiteral("PER_USU"));
    // Both editors have now ticked PER_USU without either having saved, so each still believes
    // that it is adding a new grant.
    marcar(segundo, QStringLiteral("PER_USU"));
    pulsar(primero, "BotGrabar");
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(segundo, "BotGrabar");
    // The later save is told, and the editor shows the grants as they now stand.
    EXPECT_EQ(responder.shown().size(), 1);
    // One row, not two: the second save must neither insert a duplicate nor remove the grant of
    // the first.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPYF WHERE PER3COD = ? AND FUN3COD = 'PER_USU'"),
                     {kEmpleado}),
              1);
    EXPECT_EQ(elemento(segundo, QStringLiteral("PER_USU"))->checkState(0), Qt::Checked);

    // The first revokes it; the second, who read it granted, changes its option: told, nothing revived.
    marcar(primero, QStringLiteral("PER_USU"));
    pulsar(primero, "BotGrabar");
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER_USU")), QStringLiteral("none"));
    // The second editor has not read the table since its last save, so it still shows the tick.
    // The next step needs this outdated view, which is why it is asserted.
    ASSERT_EQ(elemento(segundo, QStringLiteral("PER_USU"))->checkState(0), Qt::Checked);
    lista(segundo)->setCurrentItem(elemento(segundo, QStringLiteral("PER_USU")));
    auto* combo = control<QComboBox>(segundo, QStringLiteral("cmbEspecial"));
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(segundo, "BotGrabar");
    // Two messages in total, one for each save of the second editor; the saves of the first show
    // none.
    EXPECT_EQ(responder.shown().size(), 2);
    // Changing the option of a row that is gone must not insert it again, and the editor drops its
    // outdated tick.
    EXPECT_EQ(permiso(kEmpleado, QStringLiteral("PER_USU")), QStringLiteral("none"));
    EXPECT_EQ(elemento(segundo, QStringLiteral("PER_USU"))->checkState(0), Qt::Unchecked);
}

} // namespace
} // namespace dovra::test
