/*
 * Exercises the ways a logged-in session ends or survives: leaving the program, logging off,
 * unloading the main window during the login's load, and the close box. Each case starts the
 * login, through logIn or mostrarLogin, triggers one road out and then checks which of Principal
 * and Login are still loaded and what the fixture's programEnded counter says. Where windows are
 * expected to go, the deferred deletes are flushed and the events processed before the checks,
 * because a closed window is destroyed later than its close. Helper windows that refuse, accept or
 * count close events stand in for what the user has open.
 */
#include "principal_fixture.h"
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/parametros.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <support/deferred_deletes.h>
#include <support/scripted_responder.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <iterator>

using namespace dovra;
using test::PrincipalTest;

namespace {

// An editing window whose user answers "Cancelar" to the unsaved-changes question.
class VentanaConCambios final : public QWidget {
public:
    VentanaConCambios() { setWindowTitle(QStringLiteral("Clientes")); }
    bool refuse = true;

protected:
    // An ignored event makes close() return false and leaves the window open; an accepted one lets
    // the close go through.
    void closeEvent(QCloseEvent* event) override { refuse ? event->ignore() : event->accept(); }
};

TEST_F(PrincipalTest, LeavingTheProgramUnloadsEveryWindowAndEndsIt) {
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    auto* other = new VentanaConCambios;
    // Nothing owns this heap window, so its accepted close is what deletes it; other must not be
    // used after the exit below.
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->refuse = false;
    other->show();

    Principal::cargado()->SalirAplicacion();
    // Deletes posted with deleteLater are not run by a plain processEvents() outside an event
    // loop, so they are flushed explicitly first.
    test::flushDeferredDeletes();
    QCoreApplication::processEvents();

    EXPECT_EQ(Principal::cargado(), nullptr);
    EXPECT_EQ(Login::cargado(), nullptr);
    EXPECT_EQ(programEnded, 1);
    EXPECT_EQ(column(QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'")).toString(),
              QStringLiteral("F"));
}

TEST_F(PrincipalTest, AWindowThatRefusesToCloseKeepsTheSession) {
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    VentanaConCambios other;
    other.show();

    // Both roads run on the same session, so the second pass also shows that the first refusal
    // left it usable.
    for (const auto salir : {&Principal::SalirAplicacion, &Principal::CerrarSesion}) {
        // The first pass ends with the other window active; without putting the main window back
        // in front, the second pass would find it active whatever the road did.
        principal.activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &principal);
        (principal.*salir)();
        QCoreApplication::processEvents();
        // What the user kept comes forward, not left behind the main window.
        EXPECT_EQ(QApplication::activeWindow(), &other);
    }

    EXPECT_EQ(Principal::cargado(), &principal);
    ASSERT_NE(principal.session(), nullptr);
    EXPECT_EQ(principal.session()->strUsuario, QStringLiteral("admin"));
    EXPECT_TRUE(principal.isVisible());
    EXPECT_EQ(programEnded, 0);
    other.refuse = false;
}

TEST_F(PrincipalTest, LoggingOffShowsAFreshLoginThatDoesNotEnterByItself) {
    // Ticked before logIn, so that this login is the one remembered.
    Login::cargar().chkRecordar->setChecked(true);
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    // These two preconditions give the later checks their meaning: the emptiness after logging off
    // would prove nothing if no login had been stored.
    ASSERT_FALSE(Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("PAS")).isEmpty());
    ASSERT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ACCREC WHERE USU3COD = 'admin'")).toInt(), 1);

    principal.CerrarSesion();
    test::flushDeferredDeletes();
    QCoreApplication::processEvents();

    EXPECT_EQ(Principal::cargado(), nullptr);
    Login* login = Login::cargado();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(login->chkRecordar->isChecked());
    EXPECT_TRUE(login->TxtUsuario->text().isEmpty());
    EXPECT_EQ(programEnded, 0);
    for (const char* key : {"COD", "PAS", "SER"}) {
        EXPECT_TRUE(Parametros::readSetting(QStringLiteral("USUARIO"), QString::fromLatin1(key)).isEmpty())
            << "the remembered login ends with the session: " << key;
    }
    // Counts the whole table, not just admin's rows, so no remembered login of anyone may be left.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ACCREC")).toInt(), 0);

    // A different user enters through the fresh login, and the label must show that user's name,
    // not one kept from the first session.
    logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    ASSERT_NE(Principal::cargado(), nullptr);
    EXPECT_EQ(Principal::cargado()->labNombre->text(), QStringLiteral("María García Pérez"));
}

// The main window unloaded, as the program's exit does, while the first start's connection assistant stands
// over the login still in its load: the login goes at once for everyone, is deleted only once its load has
// returned, and the program ends.
TEST_F(PrincipalTest, UnloadingTheMainWindowDuringTheLoginsLoadEndsTheProgramAfterTheLoad) {
    Parametros::booRutaConfigurada = false;
    // Turns null by itself when the login is destroyed, which lets the checks tell an unloaded
    // login from a deleted one.
    QPointer<Login> loading;
    bool unloaded = false;
    loginHandOver().openConnectionAssistant = [&] {
        // Taken before Descargar(), since afterwards Login::cargado() is already null and the
        // login could not be followed.
        loading = Login::cargado();
        unloaded = Principal::cargado()->Descargar();
        EXPECT_EQ(Login::cargado(), nullptr);
    };
    mostrarLogin(false);

    EXPECT_TRUE(unloaded);
    ASSERT_FALSE(loading.isNull()) << "deleted under its load";
    loading->show();
    EXPECT_FALSE(loading->isVisible()) << "an unloaded login never shows";
    test::flushDeferredDeletes();
    QCoreApplication::processEvents();
    EXPECT_TRUE(loading.isNull());
    EXPECT_EQ(programEnded, 1);
}

// A window of the user's session of some kind: it counts the close events it is sent.
class VentanaDeSesion final : public QWidget {
public:
    // closes is kept by reference, so the counter must outlive the window.
    VentanaDeSesion(QWidget* owner, Qt::WindowFlags flags, int& closes)
        : QWidget(owner, flags), closes_(closes) {
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // Deleting a widget sends no close event, so a window that merely dies with its owner is
        // not counted.
        ++closes_;
        event->accept();
    }

private:
    int& closes_;
};

struct WindowKind {
    const char* name;
    Qt::WindowFlags flags;
    bool ownedByTheMainWindow;
    bool shown;
};

// Every kind of window the user's session opens goes at its end, whoever owns it, shown or not: the
// alerts (frameless tool windows that stay on top), the voice recorder, previews, messages.
const WindowKind kWindowKinds[] = {
    {"alert", Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, false, true},
    {"toolOfTheMainWindow", Qt::Tool, true, true},
    {"frameless", Qt::Window | Qt::FramelessWindowHint, false, true},
    {"dialogOfTheMainWindow", Qt::Dialog, true, true},
    {"windowOfTheMainWindow", Qt::Window, true, true},
    {"hiddenDialog", Qt::Dialog, false, false},
    {"splash", Qt::SplashScreen, false, true},
};

// The roads out of a session, the one that ends the program last.
struct SessionEnd {
    const char* name;
    void (*leave)(Principal& principal);
    // Compared with programEnded > 0, which stays true once the program has ended; an ending road
    // placed earlier in the table would fail the roads after it.
    bool endsTheProgram;
};

const SessionEnd kSessionEnds[] = {
    {"Cerrar sesión", [](Principal& principal) { principal.CerrarSesion(); }, false},
    // A restore, a re-initialisation or the assistant's restart: everything unloaded, then a new login.
    {"return to the login",
     [](Principal&) {
         // A failed ASSERT returns from this lambda only: the new login is then not shown, but the
         // calling test goes on.
         ASSERT_TRUE(loginHandOver().unloadForLogOff());
         mostrarLogin(true);
     },
     false},
    {"Salir de la aplicación", [](Principal& principal) { principal.SalirAplicacion(); }, true},
};

TEST_F(PrincipalTest, EveryWindowOfTheSessionGoesAtItsEnd) {
    for (const SessionEnd& end : kSessionEnds) {
        SCOPED_TRACE(end.name);
        Principal& principal = logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
        int closes = 0;
        QList<QPointer<QWidget>> windows;
        for (const WindowKind& kind : kWindowKinds) {
            // With the main window as parent, the window would be deleted along with it even if
            // never closed; the close count covers that case.
            auto* window =
                new VentanaDeSesion(kind.ownedByTheMainWindow ? &principal : nullptr, kind.flags, closes);
            window->setObjectName(QString::fromLatin1(kind.name));
            window->setVisible(kind.shown);
            windows << window;
        }

        end.leave(principal);
        test::flushDeferredDeletes();
        QCoreApplication::processEvents();

        // The seven kinds must give exactly seven closes: six would mean a window skipped or
        // deleted unclosed, eight one closed twice.
        EXPECT_EQ(closes, int(std::size(kWindowKinds)));
        for (const QPointer<QWidget>& window : windows) {
            // The message is evaluated only on failure, when the pointer is not null, so reading
            // the name is valid.
            EXPECT_TRUE(window.isNull()) << window->objectName().toStdString();
        }
        EXPECT_EQ(programEnded > 0, end.endsTheProgram);
    }
}

TEST_F(PrincipalTest, CloseBoxKeepsTheProgramAndShowsTheNoticeUntilSwitchedOff) {
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    // Queued before close(), because the notice appears and is answered within that call.
    responder.answer(
        ScriptedResponder::tickAndClick(QStringLiteral("chkRecordar"), QStringLiteral("BotAceptar")));

    principal.close();

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Dovra permanecerá activo, minimizado en la barra de tareas. Si desea cerrar Dovra "
                       "completamente, utilice la opción del menú 'Salir de la aplicación'"));
    EXPECT_EQ(Principal::cargado(), &principal);
    EXPECT_TRUE(principal.isMinimized()) << "without a notification area the window is minimised, not hidden";
    EXPECT_EQ(Parametros::readSetting(QStringLiteral("CONFIG"), QStringLiteral("AVC")), QStringLiteral("NO"));

    // Restored first, so the second close starts from a normal window as the first did.
    principal.showNormal();
    principal.close();
    // The list of shown windows accumulates, so a size still at 1 means the second close added no
    // notice.
    EXPECT_EQ(responder.shown().size(), 1) << "no notice once switched off";
    EXPECT_EQ(programEnded, 0);
}

} // namespace
