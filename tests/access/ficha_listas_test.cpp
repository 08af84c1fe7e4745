/*
 * Follows the employee card from the windows that open it, the users register and the modal
 * picker, and back to what they show once it has saved. The register tests open that window first,
 * because a saved card updates the list already on screen. The picker test runs one modal window
 * inside another, scripted by handlers queued in the order in which the windows appear. The last
 * test carries a user created on the card through the login window, against the same database.
 */
#include "ficha_fixture.h"

#include <access/funcionalidades_access.h>
#include <access/usuarios.h>
#include <access/usuarios_sel.h>
#include <dovra/build_config.h>
#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <foundation/register_list.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QMenu>

using namespace dovra;
using namespace dovra::test;

namespace {

// The card opened from the users register and from the employee picker, and what it shows them.
class FichaDesdeListas : public FichaTest {
protected:
    // The key goes to the view that shows the rows, as it would from the keyboard. Pending events
    // are then processed, so that a card opened by the key is there when the test looks for it.
    static void tecla(RegisterList& lista, Qt::Key cual) {
        lista.activeView()->setFocus();
        QTest::keyClick(lista.activeView(), cual);
        QCoreApplication::processEvents();
    }

    // The open cards come in no fixed order, so their titles are sorted before being compared.
    // Repeated titles are kept, which lets a test count two new cards.
    static QStringList titulos() {
        QStringList vistos;
        for (FichaEmpleado* ficha : fichas()) {
            vistos << ficha->windowTitle();
        }
        vistos.sort();
        return vistos;
    }
};

TEST_F(FichaDesdeListas, ElRegistroAbreElDetalleYElNuevo) {
    Usuarios& ventana = registro();
    RegisterList& lista = ventana.lista();
    lista.select(lista.position(QStringLiteral("jlopez")));
    tecla(lista, Qt::Key_Return);
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("Empleado - José López Martín")});
    // Space opens the selected row just as Enter does, and Insert opens a new card just as
    // botNuevo does, so the four actions must leave four cards.
    lista.select(lista.position(QStringLiteral("mgarcia")));
    tecla(lista, Qt::Key_Space);
    tecla(lista, Qt::Key_Insert);
    control<QPushButton>(&ventana, QStringLiteral("botNuevo"))->click();
    EXPECT_EQ(titulos(),
              (QStringList{QStringLiteral("Empleado - José López Martín"),
                           QStringLiteral("Empleado - María García Pérez"),
                           QStringLiteral("Empleado - Nuevo"), QStringLiteral("Empleado - Nuevo")}))
        << "a card of its own for each opening";
    QAction* detalle = control<QAction>(&ventana, QStringLiteral("mnuModificar"));
    EXPECT_EQ(detalle->text(), QStringLiteral("Detalle ..."));
    EXPECT_EQ(control<QMenu>(&ventana, QStringLiteral("mnuEdicion"))->defaultAction(), detalle)
        << "the popup's default item";
}

// A double click opens the row clicked, and nothing on empty space without a click on a row before it.
TEST_F(FichaDesdeListas, ElDobleClicAbreLaFilaPulsada) {
    RegisterList& lista = registro().lista();
    QAbstractItemView* vista = lista.activeView();
    // Five pixels above the bottom edge lies below the last row, provided the sample's employees
    // do not fill the height of the list.
    const QPoint vacio(5, vista->viewport()->height() - 5);
    // Has to come before any click on a row, since the rule being checked is about a list where no
    // row has been clicked yet.
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, vacio);
    EXPECT_TRUE(fichas().isEmpty());
    const QModelIndex poneil = vista->model()->index(lista.position(QStringLiteral("poneil")), 0);
    // visualRect() gives viewport coordinates, which is why the mouse events are sent to the
    // viewport and not to the view itself.
    const QPoint fila = vista->visualRect(poneil).center();
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, fila);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, fila);
    QCoreApplication::processEvents();
    // A single title also shows that the click and the double click together opened one card, not
    // two.
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("Empleado - Patricia O'Neil Ruiz")});
}

TEST_F(FichaDesdeListas, SinEscrituraElRegistroSoloAbreElDetalle) {
    // Set before the register is opened, so that the window is opened for a user who may not
    // change employees.
    session.strUsuario = QStringLiteral("jlopez");
    RegisterList& lista = registro().lista();
    lista.select(lista.position(QStringLiteral("asanz")));
    // Insert is tried first, while no card is open; the one found afterwards can then only come
    // from Enter.
    tecla(lista, Qt::Key_Insert);
    EXPECT_TRUE(fichas().isEmpty());
    tecla(lista, Qt::Key_Return);
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("Empleado - Ana Sanz Lorente")});
}

// A saved card shows its employee in the open register: a new one at the end, a changed one in place,
// each as the only selected row.
TEST_F(FichaDesdeListas, CadaGrabacionSeVeEnElRegistro) {
    // The register is opened before any card and stays open, so the checks see the live list and
    // not one read again after the saves.
    RegisterList& lista = registro().lista();
    const int empleados = lista.count();
    FichaEmpleado* existente = abrir(QStringLiteral("asanz"));
    escribir(existente, "txtNombre", QStringLiteral("Ana Sanz"));
    elegir(existente, "cmbCargo", QStringLiteral("Jefe de producción"));
    pulsar(existente, "BotGrabar");
    const int asanz = lista.position(QStringLiteral("asanz"));
    EXPECT_EQ(asanz, 1) << "in place";
    // Columns 1, 2 and 3 hold the name, the position and the profile.
    EXPECT_EQ(lista.text(asanz, 1), QStringLiteral("Ana Sanz"));
    EXPECT_EQ(lista.text(asanz, 2), QStringLiteral("Jefe de producción"));
    EXPECT_EQ(lista.text(asanz, 3), QStringLiteral("Empleado")) << "the profile the position proposed";
    EXPECT_EQ(lista.selectedCodes(), QStringList{"asanz"});

    FichaEmpleado* nueva = abrir();
    // This code would come first in code order, so finding it in the last row shows that it was
    // appended. Rows count from 0, so with n employees before the save the new one is at row n.
    escribir(nueva, "txtCodigo", QStringLiteral("aaa"));
    escribir(nueva, "txtNombre", QStringLiteral("Antonio Alba"));
    control<QCheckBox>(nueva, QStringLiteral("chkUsuario"))->click();
    pulsar(nueva, "BotAceptar");
    EXPECT_EQ(lista.count(), empleados + 1);
    EXPECT_EQ(lista.code(empleados), QStringLiteral("aaa")) << "appended, not in code order";
    // The image marks an application user, as the box ticked on the card requires.
    EXPECT_EQ(lista.model().row(lista.model().rowOfCode(QStringLiteral("aaa"))).image,
              QStringLiteral("USUARIO"));
    EXPECT_EQ(lista.selectedCodes(), QStringList{"aaa"});
}

// "Nuevo" in the picker: the card, modal over it, adds the employee it saved, who can be chosen at once.
TEST_F(FichaDesdeListas, ElSelectorCreaUnEmpleadoYLoElige) {
    UsuariosSel selector(session, nullptr);
    // Runs when the picker is shown. Its click on botNuevo opens the card as a second modal
    // window, which takes the next handler in the queue, and returns only once that card has
    // closed; the lines after it therefore see the new employee.
    responder.answer([](QDialog& mostrado) {
        control<QPushButton>(&mostrado, QStringLiteral("botNuevo"))->click();
        // The first window shown is the selector itself, which makes the cast from QDialog valid.
        auto& picker = static_cast<PickerBase&>(mostrado);
        EXPECT_EQ(picker.lista().selectedCodes(), QStringList{"bbaez"});
        control<QPushButton>(&mostrado, QStringLiteral("BotAceptar"))->click();
    });
    responder.answer([](QDialog& ficha) {
        EXPECT_EQ(ficha.windowTitle(), QStringLiteral("Empleado - Nuevo"));
        escribir(&ficha, "txtCodigo", QStringLiteral("bbaez"));
        escribir(&ficha, "txtNombre", QStringLiteral("Beatriz Báez"));
        elegir(&ficha, "cmbCargo", QStringLiteral("Operario de producción"));
        control<QPushButton>(&ficha, QStringLiteral("BotAceptar"))->click();
    });
    showModal(selector);
    EXPECT_EQ(selector.picked(), (PickedRow{QStringLiteral("bbaez"), QStringLiteral("Beatriz Báez")}));
    const RegisterList& lista = selector.lista();
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("bbaez")), 2),
              QStringLiteral("Operario de producción"));
    // Both windows, the picker and the card inside it, must have found their handler and been
    // closed by it.
    EXPECT_EQ(responder.leftOpen(), 0);
    EXPECT_EQ(responder.unanswered(), 0);

    // A cancel after a card saved from the picker answers nothing.
    responder.answer([](QDialog& mostrado) {
        // The card is saved first and the picker cancelled afterwards, so the new employee is
        // stored but must not be returned.
        control<QPushButton>(&mostrado, QStringLiteral("botNuevo"))->click();
        control<QPushButton>(&mostrado, QStringLiteral("BotCancelar"))->click();
    });
    responder.answer([](QDialog& ficha) {
        escribir(&ficha, "txtCodigo", QStringLiteral("cdiaz"));
        escribir(&ficha, "txtNombre", QStringLiteral("Carmen Díaz"));
        control<QPushButton>(&ficha, QStringLiteral("BotAceptar"))->click();
    });
    // The same selector is shown a second time, so its earlier answer, bbaez, must be gone after
    // the cancel.
    showModal(selector);
    EXPECT_TRUE(existe(QStringLiteral("cdiaz")));
    EXPECT_FALSE(selector.picked());
}

// An application user made on the card logs in at once through the login window, with what was typed.
TEST_F(FichaDesdeListas, UnUsuarioHechoEnLaFichaEntraConSuContrasena) {
    FichaEmpleado* ficha = abrir();
    escribir(ficha, "txtCodigo", QStringLiteral("lgil"));
    escribir(ficha, "txtNombre", QStringLiteral("Luis Gil"));
    control<QCheckBox>(ficha, QStringLiteral("chkUsuario"))->click();
    // The position also proposes a profile, so the new user has one without the test choosing it.
    elegir(ficha, "cmbCargo", QStringLiteral("Jefe de producción"));
    // Enter in the password box saves what was typed there and closes the card.
    teclear(ficha, "txtContra", QStringLiteral("Clave 2026"));
    QTest::keyClick(caja(ficha, "txtContra"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fichas().isEmpty());
    ASSERT_TRUE(existe(QStringLiteral("lgil")));

    // These settings are static, so they are what leads the login window to the test's own
    // database, where the card has just saved the user.
    Parametros::strRutaBD = database.path();
    Parametros::booRutaConfigurada = true;
    Parametros::strContrasenaBD = QString::fromLatin1(build::kDefaultDatabasePassword);
    const program::ScopedLocation lugar(database.folder(), QStringLiteral("Dovra"));
    QString entrado;
    loginHandOver() = {};
    // Stands in for the start of the program after a login and only notes who entered. It keeps a
    // reference to a local variable, so the hand-over is emptied again before the test ends.
    loginHandOver().startSession = [&entrado](Session& sesion) { entrado = sesion.strUsuario; };
    Login& login = Login::cargar();
    login.TxtUsuario->setText(QStringLiteral("lgil"));
    login.TxtContra->setText(QStringLiteral("Clave 2026"));
    login.botAceptar->click();
    EXPECT_EQ(entrado, QStringLiteral("lgil"));
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
    login.close();
    // The closed login window is deleted here, while the objects the test set up for it still
    // exist.
    flushDeferredDeletes();
    loginHandOver() = {};
}

} // namespace
