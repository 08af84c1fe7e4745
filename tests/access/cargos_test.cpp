/*
 * Drives the positions window through its real widgets and reads ACCCAR directly to see when a
 * profile chosen in the combo reaches the database. A test opens the window with ventana(),
 * selects rows, picks a combo entry with elegir() and presses a button or closes; replies to the
 * dialogs this raises are queued on the responder beforehand. A choice shows in the list at once
 * but is stored at a save, so celda() tells the pending state and perfilDe() the saved one. SQL
 * run while the window is open plays the part of another workstation.
 */
#include "perfiles_fixture.h"

#include <access/cargos.h>
#include <foundation/register_list.h>

#include <QPointer>

namespace dovra::test {
namespace {

// The sample positions: 1 Director general (profile 1), 2 Responsable de calidad (2), 3 Jefe de producción
// (3), 4 Operario de producción (3).
class CargosTest : public PerfilesTest {
protected:
    Cargos& ventana() {
        // Registration has to come before the lookup, because the entry found under PER_CAR is
        // dereferenced and called straight away.
        access::registrarAccess();
        (*funcionalidadRegistrada(QStringLiteral("PER_CAR")))(session);
        Cargos* abierta = Cargos::cargado();
        EXPECT_NE(abierta, nullptr);
        abierta->show();
        QCoreApplication::processEvents();
        return *abierta;
    }
    void TearDown() override {
        // A window with choices pending asks before it closes, so the "BotNo" reply must be queued
        // before close(). The window goes before the base fixture is torn down.
        if (Cargos* abierta = Cargos::cargado()) {
            if (abierta->controlador().booModificado()) {
                responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            }
            abierta->close();
        }
        PerfilesTest::TearDown();
    }
    static QComboBox* combo(Cargos& cargos) {
        return control<QComboBox>(&cargos, QStringLiteral("cmbPerfil"));
    }
    static void seleccionar(Cargos& cargos, const QStringList& codigos) {
        // select() starts from the first code and the loop adds the rest, so the list of codes
        // must not be empty.
        cargos.lista().select(cargos.lista().position(codigos.first()));
        for (const QString& codigo : codigos) {
            cargos.lista().setSelected(cargos.lista().position(codigo), true);
        }
        QCoreApplication::processEvents();
    }
    // The user picks the combo's entry at that place.
    static void elegir(Cargos& cargos, int posicion) {
        // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the signal is
        // emitted by hand after the index is in place.
        combo(cargos)->setCurrentIndex(posicion);
        emit combo(cargos)->activated(posicion);
        QCoreApplication::processEvents();
    }
    // Asks the table and not the window, so a choice that is still pending does not show here.
    qint32 perfilDe(int cargo) {
        return valueOf(QStringLiteral("SELECT PER2COD FROM ACCCAR WHERE CAR1COD = ?"), {cargo}).toInt();
    }
    // Column 1 is the name of the position's profile: position 3 reads "Responsable de calidad"
    // once profile 2 is chosen for it, before any save.
    QString celda(Cargos& cargos, const char* codigo) {
        return cargos.lista().text(cargos.lista().position(QString::fromLatin1(codigo)), 1);
    }
};

TEST_F(CargosTest, TheComboShowsTheSharedProfileAndAChoiceReachesEverySelectedPositionAtTheSave) {
    Cargos& cargos = ventana();
    EXPECT_EQ(cargos.windowTitle(), QStringLiteral("Cargos (perfil predeterminado)"));
    EXPECT_EQ(cargos.labTitulo->text(), QStringLiteral("Listado de cargos"));
    EXPECT_EQ(cargos.lista().view(), RegisterList::View::Icons);
    ASSERT_EQ(cargos.lista().count(), valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCCAR")).toInt());
    EXPECT_EQ(celda(cargos, "2"), QStringLiteral("Responsable de calidad"));
    // Positions 3 and 4 both hold profile 3, so the combo can name it. Positions 2 and 3 hold
    // different profiles, which leaves the combo without an entry and on a yellow background.
    seleccionar(cargos, {QStringLiteral("3"), QStringLiteral("4")});
    EXPECT_EQ(combo(cargos)->currentText(), QStringLiteral("Empleado"));
    seleccionar(cargos, {QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_EQ(combo(cargos)->currentIndex(), -1);
    EXPECT_EQ(combo(cargos)->palette().color(QPalette::Base), QColor(255, 255, 192));

    elegir(cargos, combo(cargos)->findData(2));
    EXPECT_EQ(celda(cargos, "3"), QStringLiteral("Responsable de calidad"));
    EXPECT_NE(combo(cargos)->palette().color(QPalette::Base), QColor(255, 255, 192));
    // The cell already shows the new profile while the table still holds 3: the choice is written
    // when BotGrabar is pressed.
    EXPECT_EQ(perfilDe(3), 3);
    pulsar(&cargos, "BotGrabar");
    EXPECT_EQ(perfilDe(2), 2);
    EXPECT_EQ(perfilDe(3), 2);
    EXPECT_FALSE(cargos.controlador().booModificado());
}

TEST_F(CargosTest, TheProfileChosenIsWrittenByItsCodeNotByTheFirstProfileOfItsName) {
    // Profile 9 shares its name with profile 3, the one the combo shows as "Empleado". A save that
    // looked the code up by name could store 3 here; finding 9 afterwards shows that the entry's
    // own code travelled.
    run(QStringLiteral("INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (9, 'Empleado')"));
    Cargos& cargos = ventana();
    seleccionar(cargos, {QStringLiteral("1")});
    ASSERT_GE(combo(cargos)->findData(9), 0);
    elegir(cargos, combo(cargos)->findData(9));
    pulsar(&cargos, "BotAceptar");
    EXPECT_EQ(perfilDe(1), 9);
}

TEST_F(CargosTest, TheCloseQuestionKeepsOrDropsTheChoicesAndAFailedCommitKeepsThemPending) {
    Cargos& cargos = ventana();
    // Becomes null when the window is destroyed, which tells a window that was deleted from one
    // that is merely hidden, without touching the reference.
    QPointer<Cargos> vigilada(&cargos);
    seleccionar(cargos, {QStringLiteral("4")});
    elegir(cargos, combo(cargos)->findData(2));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    cargos.close();
    EXPECT_TRUE(cargos.isVisible());

    // The commit fails: "Si" and "Aceptar" keep the window open with the choice pending.
    run(QStringLiteral(
        "CREATE TRIGGER sin_cambios BEFORE UPDATE ON ACCCAR BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // Replies are used in the order queued: the first answers the close question, the second
    // dismisses the message about the failed commit.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    cargos.close();
    QCoreApplication::processEvents();
    // Fatal on purpose: were the window gone, the lines below would use a dangling reference.
    ASSERT_FALSE(vigilada.isNull());
    EXPECT_TRUE(cargos.isVisible());
    // BotAceptar saves without the close question, so one reply, for the error message, is enough.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(&cargos, "BotAceptar");
    EXPECT_TRUE(cargos.isVisible());
    EXPECT_EQ(perfilDe(4), 3);

    run(QStringLiteral("DROP TRIGGER sin_cambios"));
    pulsar(&cargos, "BotAceptar");
    // The closed window is destroyed by a deferred delete, so the pointer turns null after the
    // flush.
    flushDeferredDeletes();
    EXPECT_TRUE(vigilada.isNull());
    EXPECT_EQ(perfilDe(4), 2);
}

TEST_F(CargosTest, NoAtTheCloseQuestionLeavesEveryPositionAsSaved) {
    Cargos& cargos = ventana();
    seleccionar(cargos, {QStringLiteral("1"), QStringLiteral("2")});
    // Profile 3 differs from the saved profiles of both positions, 1 and 2, so a stray write would
    // show in either check.
    elegir(cargos, combo(cargos)->findData(3));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    cargos.close();
    flushDeferredDeletes();
    EXPECT_EQ(perfilDe(1), 1);
    EXPECT_EQ(perfilDe(2), 2);
}

TEST_F(CargosTest, APositionChangedElsewhereIsToldAtTheSaveAndTheOtherChoicesStayPending) {
    Cargos& cargos = ventana();
    seleccionar(cargos, {QStringLiteral("3"), QStringLiteral("4")});
    elegir(cargos, combo(cargos)->findData(2));
    // Another workstation gives position 4 the administrator profile meanwhile.
    run(QStringLiteral("UPDATE ACCCAR SET PER2COD = 1 WHERE CAR1COD = 4"));
    // Position 4 was loaded with profile 3 and now holds 1, so the save is refused as a whole:
    // position 3 stays at 3 in the table as well. The row of position 4 takes the other
    // workstation's value, and its own choice is dropped.
    pulsar(&cargos, "BotGrabar");
    EXPECT_TRUE(mensajes().last().contains(QStringLiteral("Operario de producción")));
    EXPECT_EQ(perfilDe(4), 1);
    EXPECT_EQ(perfilDe(3), 3);
    EXPECT_EQ(celda(cargos, "4"), QStringLiteral("Administrador"));
    EXPECT_EQ(celda(cargos, "3"), QStringLiteral("Responsable de calidad"));
    EXPECT_TRUE(cargos.controlador().booModificado());
    // The second save has just position 3 left to write, so it takes profile 2 while position 4
    // keeps the 1 set elsewhere.
    pulsar(&cargos, "BotGrabar");
    EXPECT_EQ(perfilDe(3), 2);
    EXPECT_EQ(perfilDe(4), 1);
}

TEST_F(CargosTest, APositionDeletedElsewhereLeavesTheListAndTheOthersTakeTheProfile) {
    Cargos& cargos = ventana();
    seleccionar(cargos, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // The users of position 2 are moved off it first, so that none points at the row deleted next.
    run(QStringLiteral("UPDATE ACCUSU SET CAR2COD = 0 WHERE CAR2COD = 2"));
    run(QStringLiteral("DELETE FROM ACCCAR WHERE CAR1COD = 2"));
    // The missing row is noticed when the profile is chosen, before any save: the message has
    // already come when mensajes() is read, and the row has left the list.
    elegir(cargos, combo(cargos)->findData(1));
    EXPECT_EQ(mensajes(),
              QStringList{QStringLiteral("No ha sido posible actualizar este registro porque ha sido "
                                         "borrado por otro usuario.")});
    EXPECT_EQ(cargos.lista().position(QStringLiteral("2")), -1);
    pulsar(&cargos, "BotGrabar");
    EXPECT_EQ(perfilDe(3), 1);
    EXPECT_EQ(perfilDe(4), 1);
}

TEST_F(CargosTest, WithoutPositionsTheComboIsDisabledAndWithoutWriteAccessLocked) {
    run(QStringLiteral("UPDATE ACCUSU SET CAR2COD = 0"));
    run(QStringLiteral("DELETE FROM ACCHDC"));
    run(QStringLiteral("DELETE FROM ACCCAR"));
    Cargos& vacia = ventana();
    EXPECT_EQ(vacia.lista().count(), 0);
    EXPECT_FALSE(combo(vacia)->isEnabled());
    // The first window must be closed and destroyed before ventana() runs again, because that
    // helper returns whichever window Cargos::cargado() reports.
    vacia.close();
    flushDeferredDeletes();

    session.strUsuario = QStringLiteral("jlopez");
    run(QStringLiteral(
        "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (3, 'PER_CAR', 'F', 0)"));
    Cargos& lectura = ventana();
    EXPECT_FALSE(control<QPushButton>(&lectura, QStringLiteral("BotGrabar"))->isVisible());
    // ACCCAR is still empty, which disables the combo by itself, so isEnabled() would prove
    // nothing about the missing write access. The mouse transparency is what shows the lock.
    EXPECT_TRUE(combo(lectura)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
} // namespace dovra::test
