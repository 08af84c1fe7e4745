/*
 * Logs in through the shared fixture, then exercises the notification-area icon that belongs to
 * the main window and checks its menu, its reaction to activations and what each entry leads to.
 * The IconoTareas under test is found as a child of the Principal that logIn returns, so the login
 * has to come first. Menu actions are triggered and activations called directly, with no menu
 * popped up and no real mouse involved.
 */
#include "principal_fixture.h"
#include <shell/funcionalidades_ayuda.h>
#include <shell/icono_tareas.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <support/ayuda_registrada.h>
#include <support/deferred_deletes.h>

#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>

using namespace dovra;

namespace {

class TrayIcon : public test::PrincipalTest {
protected:
    // Runs ahead of each test's own logIn, so the help is registered before the main window
    // exists.
    void SetUp() override {
        PrincipalTest::SetUp();
        registrarAyuda();
    }

    // Flattens one menu level to text in display order: a separator gives its object name alone,
    // another action gives name:text. The submenu's action has no object name, so it reads
    // ":Ayuda"; its own entries are not descended into and need a second call on mnuAyuda.
    static QStringList entries(const QMenu* menu) {
        QStringList found;
        for (const QAction* action : menu->actions()) {
            found << (action->isSeparator() ? action->objectName()
                                            : action->objectName() + QLatin1Char(':') + action->text());
        }
        return found;
    }
};

TEST_F(TrayIcon, TheFirstActivationPutsTheProgramsIconAndMenuInTheNotificationArea) {
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    auto* icono = principal.findChild<IconoTareas*>();
    ASSERT_NE(icono, nullptr);

    EXPECT_EQ(icono->icono->toolTip(), QStringLiteral("Dovra"));
    EXPECT_EQ(icono->icono->contextMenu(), icono->mnuPopup);
    EXPECT_EQ(entries(icono->mnuPopup),
              (QStringList{QStringLiteral("mnuAbrir:Abrir Dovra ..."), QStringLiteral("mnuSep2"),
                           QStringLiteral(":Ayuda"), QStringLiteral("mnuAcerca:Acerca de ..."),
                           QStringLiteral("mnuSep1"), QStringLiteral("mnuSalir:Cerrar")}));
    EXPECT_EQ(entries(icono->mnuAyuda),
              (QStringList{QStringLiteral("mnuTemas:Temas ..."), QStringLiteral("mnuBuscar:Buscar ...")}));
    EXPECT_EQ(icono->mnuPopup->defaultAction(), icono->mnuAbrir);
    EXPECT_TRUE(icono->mnuAbrir->font().bold());
}

TEST_F(TrayIcon, ADoubleClickBringsTheMainWindowBackAndASingleClickDoesNothing) {
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    auto* icono = principal.findChild<IconoTareas*>();
    ASSERT_NE(icono, nullptr);

    // Hidden first, so that a wrong reaction to either of the next two activations would show in
    // the single check after them.
    principal.hide();
    icono->Activar(QSystemTrayIcon::Trigger);
    icono->Activar(QSystemTrayIcon::Context);
    EXPECT_FALSE(principal.isVisible());
    icono->Activar(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(principal.isVisible());

    principal.showMinimized();
    icono->mnuAbrir->trigger();
    // Qt counts a minimized window as visible, so isVisible alone would not prove that it was
    // restored.
    EXPECT_FALSE(principal.isMinimized());
    EXPECT_TRUE(principal.isVisible());
}

TEST_F(TrayIcon, WithoutANotificationAreaTheCloseBoxNeverHidesTheMainWindow) {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        GTEST_SKIP() << "this desktop has a notification area";
    }
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    EXPECT_FALSE(extensionesPrincipal().iconoTareasVisible());
    // Queued before close(), because a box opened inside that call must be answered for it to
    // return.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    principal.close();
    EXPECT_TRUE(principal.isVisible());
    EXPECT_TRUE(principal.isMinimized());
}

TEST_F(TrayIcon, ItsMenuOpensTheHelpAndTheAboutBoxEvenWithTheMainWindowHidden) {
    test::AyudaRegistrada ayuda;
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    auto* icono = principal.findChild<IconoTareas*>();
    ASSERT_NE(icono, nullptr);
    principal.hide();

    icono->mnuTemas->trigger();
    icono->mnuBuscar->trigger();
    // Temas records 1 and Buscar 2, in the order triggered.
    EXPECT_EQ(ayuda.estados, (QList<int>{1, 2}));

    responder.answer(ScriptedResponder::click(QStringLiteral("botAceptar")));
    icono->mnuAcerca->trigger();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().window, QStringLiteral("AcercaDe"));
    EXPECT_FALSE(principal.isVisible());
}

TEST_F(TrayIcon, CerrarLeavesTheProgramAndTheIconGoesWithTheMainWindow) {
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    // A QPointer turns null when its object is destroyed, where a raw pointer would dangle at the
    // check below.
    QPointer<IconoTareas> icono = principal.findChild<IconoTareas*>();
    ASSERT_FALSE(icono.isNull());

    icono->mnuSalir->trigger();
    // Objects released with deleteLater survive until their deferred deletes are handled, so this
    // comes before the checks.
    test::flushDeferredDeletes();
    QCoreApplication::processEvents();

    EXPECT_TRUE(icono.isNull());
    EXPECT_EQ(Principal::cargado(), nullptr);
    EXPECT_EQ(programEnded, 1);
}

} // namespace
