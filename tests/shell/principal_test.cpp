/*
 * Drives the main window through a real login as three sample users and checks what each is
 * offered and what happens when he uses it. A test usually fills the catalogue, logs in, acts
 * through mouse, keys or actions, then reads back groups, list, menus and toolbars through the
 * fixture's helpers. Opened codes land in dispatched and messages in responder, so both show what
 * happened and what stayed silent. Rows and settings that the login reads must be in place before
 * logIn. Some tests hold a write from a second connection or process, or fill a small disk, to
 * check what the user is told.
 */
#include "principal_fixture.h"
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/parametros.h>
#include <foundation/session.h>
#include <shell/banda_barras.h>
#include <shell/despachador.h>
#include <shell/imagenes.h>
#include <shell/panel_menus.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/held_write.h>
#include <support/small_disk.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <utility>

using namespace dovra;
using test::PrincipalTest;

namespace {

// One sample user and what his login must lead to: the module shown first, whether the module
// buttons appear, the groups in picture order and the codes listed for the first group.
struct ProfileCase {
    const char* user;
    const char* password;
    // An index as in intModuloActual: 0 is the first module, 1 the second. A user whose groups all
    // belong to the second starts at 1.
    int module;
    bool moduleButtons;
    QStringList groups;
    QStringList firstList;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the failing case by its
// user; without it the struct would be printed as raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* out) {
    *out << c.user;
}

// The mouse passing over a widget.
void hover(QWidget* widget) {
    // The event is built and sent straight to the widget, so the result does not depend on where
    // the real pointer is. sendEvent returns after the widget has handled it, so a caller can
    // check the picture on the next line. No button is pressed, which makes this a hover and not a
    // drag.
    const QPointF centre = QRectF(widget->rect()).center();
    QMouseEvent move(QEvent::MouseMove, centre, widget->mapToGlobal(centre), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(widget, &move);
}

class MenusPerProfile : public PrincipalTest, public testing::WithParamInterface<ProfileCase> {};

// Logs in with the full catalogue and compares the window with the row for that user. The last two
// checks hold for each row: the covering frame is gone and the login told nothing.
TEST_P(MenusPerProfile, ShowGrantedAndFixedGroupsOfTheFirstModule) {
    addCatalogue();
    const ProfileCase& expected = GetParam();
    Principal& principal = logIn(QString::fromLatin1(expected.user), QString::fromLatin1(expected.password));

    EXPECT_EQ(principal.intModuloActual, expected.module);
    EXPECT_EQ(principal.frmModulo->isVisible(), expected.moduleButtons);
    EXPECT_EQ(groups(principal), expected.groups);
    EXPECT_EQ(listed(principal), expected.firstList) << "the secondary list shows the first group";
    EXPECT_FALSE(principal.fmeCubre->isVisible());
    EXPECT_EQ(responder.shown().size(), 0);
}

// The administrator and the quality responsible hold groups of both modules, so they start in
// module 0 with the buttons visible. The employee holds only module 1, so he starts there and has
// nothing to switch to. SAL closes each list although no grant is needed for it.
INSTANTIATE_TEST_SUITE_P(
    SampleUsers, MenusPerProfile,
    testing::Values(
        ProfileCase{"admin", "admin", 0, true, {"PER", "GRH", "MEN", "CON", "SAL"}, {"PER_USU", "PER_PER"}},
        ProfileCase{"mgarcia", "calidad", 0, true, {"GRH", "MEN", "SAL"}, {"GRH_EMP"}},
        ProfileCase{"jlopez", "empleado", 1, false, {"INC", "SAL"}, {"INC_REC"}}));

// addCatalogue is left out on purpose: this runs on the sample catalogue as it comes, so only the
// SAL group, which does not change as the catalogue grows, is checked in full.
TEST_F(PrincipalTest, SampleCatalogueOffersEveryUserTheWayOut) {
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));

    // The sample catalogue grows with every subsystem; the way out is there whatever else is.
    EXPECT_TRUE(groups(principal).contains(QStringLiteral("SAL")));
    // A menu entry is written as its object name, a colon and its caption; a separator has its
    // name alone.
    EXPECT_EQ(menuEntries(principal, QStringLiteral("SAL")),
              (QStringList{QStringLiteral("SAL_CER:Cerrar sesión"), QStringLiteral("SEP_SAL_APL"),
                           QStringLiteral("SAL_APL:Salir de la aplicación")}));
}

// On the sample catalogue, as each sample user meets it after his login: the group shown first lists what
// it holds, and no group of either module is offered with nothing under it, in the menu bar or the panel.
TEST_F(PrincipalTest, EveryGroupOfferedListsSomething) {
    // Three sessions run one after the other in the same test, so each pass has to log off
    // completely before the next logIn.
    for (const auto& [user, password] :
         {std::pair{"admin", "admin"}, std::pair{"mgarcia", "calidad"}, std::pair{"jlopez", "empleado"}}) {
        SCOPED_TRACE(user);
        Principal& principal = logIn(QString::fromLatin1(user), QString::fromLatin1(password));
        EXPECT_FALSE(listed(principal).isEmpty())
            << "first group " << groups(principal).value(0).toStdString();
        // With the module buttons visible, both modules are visited by clicking. Without them only
        // the current module can be reached, so the other index is skipped: for the employee,
        // module 0 is passed over and module 1 is checked.
        for (const int module : {0, 1}) {
            if (principal.frmModulo->isVisible()) {
                QTest::mouseClick(principal.imgModulo[std::size_t(module)], Qt::LeftButton);
            } else if (module != principal.intModuloActual) {
                continue;
            }
            const QStringList shown = groups(principal);
            // value() gives an empty string for an index out of range, so an empty list of groups
            // fails this comparison instead of stopping the program.
            EXPECT_EQ(shown.value(shown.size() - 1), QStringLiteral("SAL"))
                << "the way out closes module " << module << "'s groups: " << shown.join(u' ').toStdString();
            // The groups come in picture order, so the same index serves both the code in shown
            // and the picture to click.
            for (qsizetype place = 0; place < shown.size(); ++place) {
                QTest::mouseClick(principal.imgMenu[std::size_t(place)], Qt::LeftButton);
                EXPECT_FALSE(listed(principal).isEmpty())
                    << "module " << module << ", " << shown[place].toStdString();
                EXPECT_FALSE(menuEntries(principal, shown[place]).isEmpty()) << shown[place].toStdString();
            }
        }
        // The window goes away through a deferred delete, which has to be flushed here so that the
        // next login starts without the old window. The reference principal must not be used after
        // this.
        principal.CerrarSesion();
        test::flushDeferredDeletes();
    }
    EXPECT_EQ(responder.shown().size(), 0);
}

// In both templates the way out closes the groups of every module, in the menu bar and the group pictures
// alike: no group of a module, nor one common to both, comes after it.
TEST(TemplateCatalogues, TheWayOutComesLastInEveryModule) {
    // Each template is opened directly through a connection of its own, with no login and no
    // window, so the check concerns the data alone.
    for (const char* plantilla : {"Inicio.dat", "Prueba.dat"}) {
        test::TemporaryDatabase copia{QString::fromLatin1(plantilla)};
        db::Connection conexion;
        copia.open(conexion);
        db::Recordset despues;
        // Selects the first-level groups whose order number is not below that of SAL. The
        // comparison is >= because a group with the same number could also land after it.
        ASSERT_TRUE(despues
                        .open(conexion, QStringLiteral("SELECT FUN1COD FROM ACCFUN WHERE FUNNNIV = 1 AND "
                                                       "FUNNMOD >= -1 AND FUN1COD <> 'SAL' AND FUNNORD >= "
                                                       "(SELECT FUNNORD FROM ACCFUN WHERE FUN1COD = 'SAL')"))
                        .ok());
        QStringList grupos;
        for (; !despues.eof(); static_cast<void>(despues.moveNext())) {
            grupos << despues.value(0).toString();
        }
        // Comparing the collected codes with an empty list, not a count with zero, makes a failure
        // print which groups are out of place.
        EXPECT_EQ(grupos, QStringList()) << plantilla;
    }
}

// The menu PER has three entries: an item, a separator and an item whose caption ends in dots. The
// list shows the same group as two rows, without the separator and without the dots.
TEST_F(PrincipalTest, MenuBarMarksSeparatorsAndDialogsButTheListShowsCaptionsAlone) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));

    EXPECT_EQ(menuEntries(principal, QStringLiteral("PER")),
              (QStringList{QStringLiteral("PER_USU:Usuarios"), QStringLiteral("SEP_PER_PER"),
                           QStringLiteral("PER_PER:Perfiles...")}));
    // Fatal on purpose: item(1) on the next line is a null pointer if the list has fewer than two
    // rows.
    ASSERT_EQ(principal.lvwSecundario->count(), 2);
    EXPECT_EQ(principal.lvwSecundario->item(1)->text(), QStringLiteral("Perfiles"));
}

// Goes from module 0 to 1 by mouse, then back and forth by the arrow keys, checking that groups
// and list follow the switch.
TEST_F(PrincipalTest, ModuleButtonsSwitchModulesAndLeaveNoGroupSelected) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    // The bar is filled out of sight: it must be back on screen with every group measured in it.
    const auto expectBarShown = [&principal] {
        EXPECT_TRUE(principal.menuBar()->isVisible());
        // An action that has not been laid out in the bar has an empty rectangle, so this catches
        // groups that were added but would not be seen.
        for (QAction* group : principal.menuBar()->actions()) {
            EXPECT_FALSE(principal.menuBar()->actionGeometry(group).isEmpty()) << group->text().toStdString();
        }
    };
    expectBarShown();

    QTest::mouseClick(principal.imgModulo[1], Qt::LeftButton);
    EXPECT_EQ(principal.intModuloActual, 1);
    expectBarShown();
    // CON and SAL also appear in the administrator's groups for module 0: they are common to both
    // modules, while INC and RCA replace PER, GRH and MEN.
    EXPECT_EQ(groups(principal), (QStringList{QStringLiteral("INC"), QStringLiteral("RCA"),
                                              QStringLiteral("CON"), QStringLiteral("SAL")}));
    EXPECT_EQ(principal.lvwSecundario->count(), 0) << "no group is selected after a switch";

    // Position 1 is now RCA, the second of the four groups of module 1. The pictures are the same
    // widgets for both modules, so an index means a different group after a switch.
    QTest::mouseClick(principal.imgMenu[1], Qt::LeftButton);
    EXPECT_EQ(listed(principal), QStringList{QStringLiteral("RCA_VAL")});

    QTest::keyClick(principal.picPrincipal, Qt::Key_Left);
    EXPECT_EQ(principal.intModuloActual, 0);
    QTest::keyClick(principal.picPrincipal, Qt::Key_Right);
    EXPECT_EQ(principal.intModuloActual, 1);
}

// The menu bar is emptied and filled again at each switch: every group's menu opens with its items,
// the same ones each time its module comes back.
TEST_F(PrincipalTest, EveryMenuOpensWithItsItemsAfterSwitchingModules) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    // Takes a snapshot of the whole bar, from each group's object name to its entries, and opens
    // each menu on the way. Two snapshots are equal only if the groups, the items and the order of
    // the items agree.
    const auto menus = [this, &principal] {
        QMap<QString, QStringList> entries;
        for (QAction* top : principal.menuBar()->actions()) {
            const QString group = top->objectName();
            entries[group] = menuEntries(principal, group);
            EXPECT_FALSE(entries[group].isEmpty()) << group.toStdString();
            if (QMenu* menu = top->menu()) {
                // popup() returns at once, where exec() would wait for the user and hang the test.
                // A height of more than 10 pixels tells a menu with items from an empty frame.
                menu->popup(principal.mapToGlobal(QPoint(0, 0)));
                EXPECT_GT(menu->height(), 10) << group.toStdString() << " opens as an empty pop-up";
                menu->hide();
            }
        }
        return entries;
    };
    const QMap<QString, QStringList> principalMenus = menus();
    QTest::mouseClick(principal.imgModulo[1], Qt::LeftButton);
    ASSERT_EQ(principal.intModuloActual, 1);
    const QMap<QString, QStringList> calidadMenus = menus();
    // Two rounds, because one return to a module would not show something that is lost or piles up
    // only after repeated refilling. Each snapshot is compared with the first one taken of that
    // module.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        QTest::mouseClick(principal.imgModulo[0], Qt::LeftButton);
        ASSERT_EQ(principal.intModuloActual, 0);
        EXPECT_EQ(menus(), principalMenus);
        QTest::mouseClick(principal.imgModulo[1], Qt::LeftButton);
        ASSERT_EQ(principal.intModuloActual, 1);
        EXPECT_EQ(menus(), calidadMenus);
    }
    EXPECT_TRUE(principalMenus.contains(QStringLiteral("PER")));
    EXPECT_TRUE(calidadMenus.contains(QStringLiteral("INC")));
}

TEST_F(PrincipalTest, GroupPicturesFollowTheMouseAndTheSelection) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    // Renders the expected icon at the label's own size and pixel ratio before comparing. At
    // another size or scale the images would differ even if the right picture were shown.
    const auto shows = [&principal](int place, const QString& key) {
        const QPixmap expected =
            Imagenes::menuGrupo(key).pixmap(principal.imgMenu[place]->size(), principal.devicePixelRatioF());
        return principal.imgMenu[place]->pixmap().toImage() == expected.toImage();
    };
    // The user has three groups: GRH at 0, MEN at 1 and SAL at 2. As the checks below read them,
    // the keys end in PU for the selected group, UP for the one under the mouse and N for the
    // rest.
    EXPECT_TRUE(shows(0, QStringLiteral("GRH0PU")));

    hover(principal.imgMenu[2]);
    EXPECT_TRUE(shows(2, QStringLiteral("SAL0UP")));
    // No leave event is sent to the picture at 2: hovering over the one at 1 must be enough to put
    // the former back to its normal picture.
    hover(principal.imgMenu[1]);
    EXPECT_TRUE(shows(2, QStringLiteral("SAL0N")));
    EXPECT_TRUE(shows(1, QStringLiteral("MEN0UP")));
    EXPECT_TRUE(shows(0, QStringLiteral("GRH0PU"))) << "the selected group keeps its picture";

    QTest::mouseClick(principal.imgMenu[1], Qt::LeftButton);
    EXPECT_TRUE(shows(0, QStringLiteral("GRH0N"))) << "only the group shown is highlighted, at once";
    EXPECT_TRUE(shows(1, QStringLiteral("MEN0PU")));
    // The mouse moves off the pictures onto the list, which must take away the highlight of the
    // mouse but not that of the selected group.
    hover(principal.lvwSecundario->viewport());
    EXPECT_TRUE(shows(0, QStringLiteral("GRH0N")));
    EXPECT_TRUE(shows(1, QStringLiteral("MEN0PU")));
    EXPECT_EQ(listed(principal), QStringList{QStringLiteral("MEN_REC")});
}

// The employee starts in module 1, where Left would go to module 0 if he had it. He does not, so
// both the module and the groups must stay as they are.
TEST_F(PrincipalTest, ArrowKeysDoNotSwitchTheOnlyModule) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));

    QTest::keyClick(principal.picPrincipal, Qt::Key_Left);
    EXPECT_EQ(principal.intModuloActual, 1);
    EXPECT_EQ(groups(principal), (QStringList{QStringLiteral("INC"), QStringLiteral("SAL")}));
}

TEST_F(PrincipalTest, ArrowKeysWalkTheGroupsAndStopAtBothEnds) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));

    QTest::keyClick(principal.picPrincipal, Qt::Key_Up);
    EXPECT_EQ(listed(principal), QStringList{QStringLiteral("GRH_EMP")}) << "Up on the first group keeps it";
    // From GRH at 0 the first Down reaches MEN at 1 and the second SAL at 2. The third has nowhere
    // to go and must leave SAL selected, not wrap round to GRH.
    QTest::keyClick(principal.picPrincipal, Qt::Key_Down);
    QTest::keyClick(principal.picPrincipal, Qt::Key_Down);
    QTest::keyClick(principal.picPrincipal, Qt::Key_Down);
    EXPECT_EQ(listed(principal), (QStringList{QStringLiteral("SAL_CER"), QStringLiteral("SAL_APL")}));
}

TEST_F(PrincipalTest, ListItemsAndToolbarButtonsDispatchTheirCodes) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));

    // Tries four gestures in turn: a click on the second row, Return on the first, a click near
    // the empty bottom corner of the list, and a toolbar button. Only three codes are expected, so
    // neither the click on no row nor setCurrentRow by itself may dispatch.
    const QRect item = principal.lvwSecundario->visualItemRect(principal.lvwSecundario->item(1));
    QTest::mouseClick(principal.lvwSecundario->viewport(), Qt::LeftButton, {}, item.center());
    principal.lvwSecundario->setCurrentRow(0);
    QTest::keyClick(principal.lvwSecundario, Qt::Key_Return);
    QTest::mouseClick(principal.lvwSecundario->viewport(), Qt::LeftButton, {},
                      principal.lvwSecundario->viewport()->rect().bottomRight() - QPoint(5, 5));
    // INC_REC belongs to module 1 while module 0 is on show: a toolbar button works whichever
    // module is current.
    principal.cbrBarra->barra(1)->actions().constFirst()->trigger();

    EXPECT_EQ(dispatched,
              (QStringList{QStringLiteral("PER_PER"), QStringLiteral("PER_USU"), QStringLiteral("INC_REC")}));
}

TEST_F(PrincipalTest, DispatcherChecksTheGrantAgainBeforeActing) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    Session& session = *principal.session();

    LanzarFuncionalidad(session, QStringLiteral("GRH_EMP"));
    // Profile 2 is that of the logged-in user. The grant goes while his session is open, so a
    // dispatcher relying on what was read at login would still open the code.
    execute(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = 2 AND FUN3COD = 'GRH_EMP'"));
    LanzarFuncionalidad(session, QStringLiteral("GRH_EMP"));
    // A code never granted to this profile, one in lower case and an empty one are each expected
    // to do nothing. The single entry checked below comes from the first call, made before the
    // grant was deleted.
    LanzarFuncionalidad(session, QStringLiteral("PER_USU"));
    LanzarFuncionalidad(session, QStringLiteral("grh_emp"));
    LanzarFuncionalidad(session, QString());

    EXPECT_EQ(dispatched, QStringList{QStringLiteral("GRH_EMP")});
}

// A code launched from the toolbar whose grant cannot be read is told, never taken for a grant taken away:
// another workstation's write as the lock, without details, any other failure with the dispatcher's own
// text and its details; nothing opens either way. Once the grant reads again the code opens, and a grant
// really taken away does nothing and tells nothing.
TEST_F(PrincipalTest, AGrantThatCannotBeReadIsToldAndOpensNothing) {
    addCatalogue();
    // The file as a workstation over a share has it (the rollback journal), where another's write keeps out
    // every read.
    Parametros::databaseLocation = Parametros::DatabaseLocation::NetworkShare;
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    QAction* button = principal.cbrBarra->barra(1)->actions().constFirst();
    const QString code = button->objectName();
    ASSERT_EQ(code, QStringLiteral("INC_REC"));
    // Messages are counted from here on, so that anything told during the login does not disturb
    // the checks.
    const qsizetype before = responder.shown().size();

    {
        // A write that lets readers in keeps no grant from being read: the code opens, nothing told.
        test::HeldWrite write(QStringLiteral(WRITE_HOLDER_WORKER), database.path(),
                              test::WriteKind::Ordinary);
        ASSERT_TRUE(write.held());
        button->trigger();
        EXPECT_TRUE(write.ended());
        EXPECT_EQ(dispatched, QStringList{code});
        EXPECT_EQ(responder.shown().size(), before);
        // Emptied so that the later checks can show that the two failed launches added nothing.
        dispatched.clear();
    }
    {
        test::HeldWrite write(QStringLiteral(WRITE_HOLDER_WORKER), database.path());
        ASSERT_TRUE(write.held());
        button->trigger();
        EXPECT_TRUE(write.ended());
    }
    // Renaming the table makes the read of the grant fail for a reason other than a lock. The name
    // is put back straight after the launch, because the rest of the test needs the table.
    execute(QStringLiteral("ALTER TABLE ACCPYF RENAME TO ACCPYF_FUERA"));
    button->trigger();
    execute(QStringLiteral("ALTER TABLE ACCPYF_FUERA RENAME TO ACCPYF"));
    EXPECT_EQ(
        responder.messages().mid(before),
        (QStringList{QStringLiteral("Error de bloqueo. El registro que se intenta modificar está siendo "
                                    "modificado por otro usuario. Inténtelo más tarde."),
                     QStringLiteral("Error de base de datos. No se ha podido comprobar su permiso de "
                                    "acceso a esta funcionalidad. Compruebe la conexión con la base de "
                                    "datos.")}));
    // Fatal, since the next line reads the entry at index before. With exactly two messages that
    // one is the lock and last() is the database error.
    ASSERT_EQ(responder.shown().size(), before + 2);
    EXPECT_FALSE(responder.shown().at(before).buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_TRUE(dispatched.isEmpty()) << dispatched.join(QLatin1Char(' ')).toStdString();

    button->trigger();
    EXPECT_EQ(dispatched, QStringList{code});
    // Takes the code away from all profiles. The button was built at login and is still there, so
    // only the check at launch can stop it.
    execute(QStringLiteral("DELETE FROM ACCPYF WHERE FUN3COD = ?"), {code});
    button->trigger();
    EXPECT_EQ(dispatched, QStringList{code});
    EXPECT_EQ(responder.shown().size(), before + 2);
}

TEST_F(PrincipalTest, FixedCodesNeedNoGrant) {
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    // Profile 3 is the employee's. With all its grants gone, SAL_CER can run only because it is
    // fixed.
    execute(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = 3"));

    LanzarFuncionalidad(*principal.session(), QStringLiteral("SAL_CER"));
    // Logging off deletes the main window through the event loop; until this flush
    // Principal::cargado() could still return it.
    test::flushDeferredDeletes();

    EXPECT_EQ(Principal::cargado(), nullptr) << "logged off by the fixed code";
    ASSERT_NE(Login::cargado(), nullptr);
    EXPECT_TRUE(Login::cargado()->isVisible());
}

// Leaving and logging off, fixed for everyone, launched while another workstation holds a write of either
// kind (one that keeps every read out, an ordinary one that lets reads in): from the menus of a window that
// has loaded, and from the toolbar of a load another workstation's write stopped after its toolbars, before
// its menus. They run at once with nothing read and nothing told: the other workstation's write ends at the
// first statement the session's connection begins, so that a read before they run would be seen, and else as
// they begin, so that what they write themselves goes through. (A code that is not fixed is still told as the
// lock, above.)
struct WayOut {
    const char* name;
    const char* code;
    // Chooses both how the user logs in and what is triggered: the toolbar button after a stopped
    // load, the menu item otherwise.
    bool fromAStoppedLoad;
    bool loginShown;
    int programEnded;
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

// Pairs each way out with each kind of write. The member connection other plays the second
// workstation during a stopped load only; the write held while the code runs comes from a
// HeldWrite in the test body.
class FixedUnderAWrite : public PrincipalTest,
                         public testing::WithParamInterface<std::tuple<WayOut, test::WriteKind>> {
protected:
    // The write is let go before the base class cleans up, also when a fatal failure ended the
    // test while it was still held.
    void TearDown() override {
        releaseTheLoadsWrite();
        PrincipalTest::TearDown();
    }

    // Logged in while another workstation's write begins as the load first reads the user's layout: the load
    // stops there, its toolbars read and its menus not, and does not try again by itself. The write then
    // ends. It keeps readers out whatever the case's kind: an ordinary write lets the layout's read in, and
    // stops no load after its toolbars.
    Principal& logInToAStoppedLoad(const QString& user, const QString& password) {
        // A second connection to the same file, in the network journal mode, where an exclusive
        // write keeps readers out.
        db::ConnectionOptions options = database.options();
        options.journalMode = db::JournalMode::Network;
        EXPECT_TRUE(other.open(options).ok());
        // Wraps the step that starts the session, so that the trace is on only while the original
        // step runs. The original is copied first, because the wrapper takes its place and has to
        // call it.
        const auto start = loginHandOver().startSession;
        loginHandOver().startSession = [this, start](Session& session) {
            sqlite3* handle = session.cnnConexion.handle();
            // SQLite calls back as a statement starts to run, before it has read anything. That is
            // the moment to take the lock from the other connection, so that this very read meets
            // it.
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &FixedUnderAWrite::atTheLayoutsRead, this);
            start(session);
            sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        };
        // Queued before logIn, so that a message shown while it runs is answered and does not
        // leave the test waiting.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        Principal& principal = logIn(user, password);
        EXPECT_TRUE(loadsWrite) << "the write stopped the load";
        // With its signals blocked the timer may still run out, but nothing hears of it. Otherwise
        // the load could be tried again after the write is released, and the menus would appear.
        principal.findChild<QTimer*>(QStringLiteral("loadRetry"))->blockSignals(true);
        releaseTheLoadsWrite();
        return principal;
    }

    // Static because SQLite takes a plain C function; the test object comes back through the
    // context pointer given when the trace was set.
    static int atTheLayoutsRead(unsigned /*kind*/, void* self, void* statement, void* /*sql*/) {
        auto* test = static_cast<FixedUnderAWrite*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        // Matches the layout's read by a column name in its text. Once the lock is held,
        // loadsWrite stops a second attempt; if taking it failed, the flag stays false and the
        // next matching statement tries again.
        if (!test->loadsWrite && sql && std::strstr(sql, "USUNTOP")) {
            test->loadsWrite = test::holdWrite(test->other, test::WriteKind::Exclusive).ok();
        }
        return 0;
    }

    void releaseTheLoadsWrite() {
        // Clearing the flag while reading it makes a second call harmless: the login helper
        // releases the write, and TearDown calls this again.
        if (std::exchange(loadsWrite, false)) {
            test::releaseWrite(other);
        }
    }

    db::Connection other;
    bool loadsWrite = false;
};

TEST_P(FixedUnderAWrite, RunsWithNothingReadAndNothingTold) {
    const WayOut& way = std::get<WayOut>(GetParam());
    const QString code = QString::fromLatin1(way.code);
    Parametros::databaseLocation = Parametros::DatabaseLocation::NetworkShare;
    const QString user = QStringLiteral("jlopez");
    const QString password = QStringLiteral("empleado");
    Principal& principal = way.fromAStoppedLoad ? logInToAStoppedLoad(user, password) : logIn(user, password);
    // Takes away the employee's grants, so that a code that runs below can only have run as a
    // fixed one.
    execute(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = 3"));
    const QList<QAction*> buttons = principal.cbrBarra->barra(2)->actions();
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [&code](const QAction* action) { return action->objectName() == code; });
    QAction* button = found == buttons.end() ? nullptr : *found;
    // Searches the menus below the bar by object name. After a stopped load they were never
    // filled, so the result is null and the button is used in its place.
    QAction* item = principal.menuBar()->findChild<QAction*>(code);
    // Checks the one action that will be triggered below; fatal because a null pointer would be
    // dereferenced there.
    ASSERT_NE(way.fromAStoppedLoad ? button : item, nullptr) << "offered";
    EXPECT_EQ(item == nullptr, way.fromAStoppedLoad) << "the menus come with the load";
    const qsizetype before = responder.shown().size();
    const FunctionalityAction leave = *funcionalidadRegistrada(code);
    // The wrapper registered below captures local variables by reference, so the real action has
    // to be put back however the test ends, including a return from a failed ASSERT.
    const auto restore = qScopeGuard([&] { registrarFuncionalidad(code, leave); });
    test::HeldWrite write(QStringLiteral(WRITE_HOLDER_WORKER), database.path(),
                          std::get<test::WriteKind>(GetParam()));
    ASSERT_TRUE(write.held());
    // Armed last, after the test's own preparations: from here on the first statement on the
    // session's connection lets the write go, and released() then shows that something was read or
    // written too early.
    write.releaseAtNextStatement(principal.session()->cnnConexion);
    bool began = false;
    // The order inside matters: first see that the write has not been let go, then have it ended,
    // and only then run the real action, whose own statements would otherwise meet the lock.
    registrarFuncionalidad(code, [&](Session& session) {
        began = true;
        EXPECT_FALSE(write.released()) << "a statement ran before it";
        EXPECT_TRUE(write.ended());
        leave(session);
    });

    (way.fromAStoppedLoad ? button : item)->trigger();
    // If the wrapper did not run, nobody has ended the write yet, so it is done here before the
    // checks and the cleaning up.
    if (!began) {
        EXPECT_TRUE(write.ended());
    }
    test::flushDeferredDeletes();
    QCoreApplication::processEvents();

    EXPECT_TRUE(began) << "run while the other workstation wrote";
    // The messages are joined into one string so that a failure prints their text, not just how
    // many there were.
    EXPECT_EQ(responder.messages().mid(before).join(QStringLiteral(" / ")).toStdString(), "");
    EXPECT_EQ(Principal::cargado(), nullptr);
    // A login window that does not exist counts as not shown, which is what leaving the program
    // expects.
    EXPECT_EQ(Login::cargado() && Login::cargado()->isVisible(), way.loginShown);
    EXPECT_EQ(programEnded, way.programEnded);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, FixedUnderAWrite,
    testing::Combine(testing::Values(WayOut{"LogOffFromTheMenus", "SAL_CER", false, true, 0},
                                     WayOut{"ExitFromTheMenus", "SAL_APL", false, false, 1},
                                     WayOut{"LogOffFromAStoppedLoadsToolbar", "SAL_CER", true, true, 0},
                                     WayOut{"ExitFromAStoppedLoadsToolbar", "SAL_APL", true, false, 1}),
                     testing::ValuesIn(test::kWriteKinds)),
    [](const testing::TestParamInfo<std::tuple<WayOut, test::WriteKind>>& info) {
        // Joins the name of the way out and that of the write into one test name, such as
        // LogOffFromTheMenus followed by the kind. GoogleTest needs these names to be unique and
        // free of spaces.
        return std::string(std::get<WayOut>(info.param).name) +
               test::nameOf(std::get<test::WriteKind>(info.param));
    });

TEST_F(PrincipalTest, FirstLoginCopiesTheDefaultToolbarsAndShowsOnlyGrantedButtons) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));

    // The copy takes all the default rows, granted or not. Equal counts alone would not show a
    // button in the wrong place, so the next check joins on code, toolbar and position and expects
    // the same number again.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ACCUYF WHERE USU3COD = 'jlopez'")).toInt(),
              column(QStringLiteral("SELECT COUNT(*) FROM ACCTOI")).toInt());
    EXPECT_EQ(
        column(QStringLiteral("SELECT COUNT(*) FROM ACCUYF U, ACCTOI T WHERE U.USU3COD = 'jlopez' AND "
                              "U.FUN3COD = T.FUN3COD AND U.UYFNTBR = T.TOINTBR AND U.UYFNORD = T.TOINORD"))
            .toInt(),
        column(QStringLiteral("SELECT COUNT(*) FROM ACCTOI")).toInt());
    // Separators need no grant, so both stay even though INC_PRO is left out. Its row was still
    // copied; the grant decides only what is shown.
    EXPECT_EQ(toolbar(principal, 1),
              (QStringList{QStringLiteral("INC_REC"), QStringLiteral("SEP1"), QStringLiteral("SEP2")}))
        << "INC_PRO is not granted to the employee";
    EXPECT_EQ(toolbar(principal, 2), (QStringList{QStringLiteral("SEP3"), QStringLiteral("SEP4"),
                                                  QStringLiteral("SAL_CER"), QStringLiteral("SAL_APL")}));
    EXPECT_EQ(principal.cbrBarra->barra(2)->actions().constLast()->toolTip(),
              QStringLiteral("Salir de la aplicación"));
}

TEST_F(PrincipalTest, ToolbarButtonsCarryTheirCaptionsForTooltipsAndScreenReaders) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));

    for (const int number : {1, 2, 3}) {
        QToolBar* barra = principal.cbrBarra->barra(number);
        int buttons = 0;
        for (QAction* action : barra->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            ++buttons;
            // The action holds the texts, but tooltips and screen readers work on the widget the
            // toolbar made for it, so that widget is what is checked.
            const QWidget* button = barra->widgetForAction(action);
            ASSERT_NE(button, nullptr) << qPrintable(action->objectName());
            EXPECT_FALSE(button->toolTip().isEmpty()) << qPrintable(action->objectName());
            EXPECT_FALSE(button->accessibleName().isEmpty()) << qPrintable(action->objectName());
            EXPECT_EQ(button->accessibleName(), action->text()) << qPrintable(action->objectName());
        }
        // Without this an empty toolbar would pass, since the loop would have had nothing to
        // check.
        EXPECT_GT(buttons, 0) << "toolbar " << number;
    }
}

// The first login of a user on a database whose disk has no room left: the copy of the default toolbars,
// the session's first write, tells the want of room, naming the file, ahead of anything about the toolbars.
// The main window opens all the same: everything can still be read, and backed up onto another disk.
TEST_F(PrincipalTest, AFirstLoginOnAFullDiskLeadsWithTheWantOfRoom) {
    addCatalogue();
    QTemporaryDir folder;
    const QString small = folder.filePath(QStringLiteral("disco"));
    const test::SmallDisk disk(small, "size=8m,nr_inodes=64");
    // Mounting depends on the rights of the machine running the tests, so where it fails the test
    // is skipped, not failed.
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
    }
    const QString file = QDir(small).filePath(QStringLiteral("Dovra.dat"));
    ASSERT_TRUE(QFile::copy(database.path(), file));
    // The path has to point at the copy on the small disk before the login window is shown again,
    // so that the login works on that file.
    Parametros::strRutaBD = file;
    mostrarLogin(false);
    QFile filler(QDir(small).filePath(QStringLiteral("relleno")));
    // Unbuffered, so that each write reaches the disk at once and a short count shows exactly when
    // the room runs out.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'r');
    // Stops at the first block not written whole, whether cut short or refused with -1. At 8 MB
    // and 4096 bytes a block that takes at most 2048 rounds.
    while (filler.write(block) == block.size()) {
    }
    // The transaction the main connection holds while the first message waits for the user.
    int heldWhileTold = -1;
    responder.answer([&heldWhileTold](QDialog& dialog) {
        if (const Principal* principal = Principal::cargado(); principal && principal->session()) {
            heldWhileTold = principal->session()->cnnConexion.transactionLevel();
        }
        ScriptedResponder::click(QStringLiteral("BotAceptar"))(dialog);
    });
    Login& login = *Login::cargado();
    login.TxtUsuario->setText(QStringLiteral("jlopez"));
    login.TxtContra->setText(QStringLiteral("empleado"));
    login.botAceptar->click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    ASSERT_FALSE(responder.messages().isEmpty());
    // The first message is the one that counts: others about the toolbars may follow it. The path
    // is compared in its canonical form, with links resolved, and with the platform's separators.
    EXPECT_EQ(responder.messages().first(),
              QStringLiteral("No queda espacio en el disco que guarda el fichero (%1).")
                  .arg(QDir::toNativeSeparators(QFileInfo(file).canonicalFilePath())));
    EXPECT_EQ(heldWhileTold, 0) << "no transaction held on the main connection while the user reads";
    EXPECT_TRUE(Principal::cargado() && Principal::cargado()->isVisible());
}

TEST_F(PrincipalTest, AUserWithToolbarRowsKeepsThem) {
    addCatalogue();
    // The rows go in before the login, so the user no longer counts as new. They are out of order
    // on purpose, and PER_USU is a code his profile does not hold.
    execute(QStringLiteral(
        "INSERT INTO ACCUYF (USU3COD, FUN3COD, UYFNTBR, UYFNORD) VALUES ('mgarcia', 'GRH_EMP', 2, "
        "5), ('mgarcia', 'SEP1', 1, 4), ('mgarcia', 'RCA_VAL', 1, 7), ('mgarcia', 'MEN_REC', 2, 1), "
        "('mgarcia', 'PER_USU', 1, 1)"));
    Principal& principal = logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));

    // Within a toolbar UYFNORD decides: on the first, SEP1 at 4 precedes RCA_VAL at 7, and PER_USU
    // at 1 is left out for want of a grant. On the second, MEN_REC at 1 precedes GRH_EMP at 5,
    // though inserted later.
    EXPECT_EQ(toolbar(principal, 1), (QStringList{QStringLiteral("SEP1"), QStringLiteral("RCA_VAL")}));
    EXPECT_EQ(toolbar(principal, 2), (QStringList{QStringLiteral("MEN_REC"), QStringLiteral("GRH_EMP")}));
    // Still five: no defaults were added, and the row of the button that is not shown was not
    // deleted.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ACCUYF WHERE USU3COD = 'mgarcia'")).toInt(), 5);
}

TEST_F(PrincipalTest, FirstActivationSwitchesOnThePollsOfTheGrantedFunctionalities) {
    addCatalogue();
    Principal& principal = logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));

    EXPECT_EQ(principal.Timer2->interval(), 7000);
    EXPECT_TRUE(principal.Timer2->isActive()) << "the logo's first pause runs";
    EXPECT_FALSE(principal.Timer1->isActive()) << "the logo stands still during its pause";
    // Stands in for the seven seconds of the pause, so the test neither waits nor depends on how
    // fast the machine is.
    endLogoPause(principal);
    EXPECT_TRUE(principal.Timer1->isActive()) << "the logo moves once its pause has run out";
    EXPECT_TRUE(principal.Timer2->isActive()) << "the next pause is counted";
    EXPECT_TRUE(principal.Timer3->isActive()) << "MEN_REC is granted";
    EXPECT_EQ(principal.Timer3->interval(), 5000);
    EXPECT_FALSE(principal.Timer4->isActive());
    EXPECT_FALSE(principal.Timer5->isActive());
    // Code outside the window reaches the timers through mainWindowTimers(), so it must hand out
    // the window's own timer and not another one.
    EXPECT_EQ(mainWindowTimers().Timer3, principal.Timer3);
}

TEST_F(PrincipalTest, NoPollRunsWithoutItsGrant) {
    addCatalogue();
    // The employee's profile has no MEN_REC, the grant that switches Timer3 on in the test above.
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    EXPECT_FALSE(principal.Timer3->isActive());
}

TEST_F(PrincipalTest, LogoRunsForwardThenBackAndAClickPausesIt) {
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    int steps = 0;
    principal.Timer1->start();
    // The bound of 100 turns a logo that never stops into a failed count instead of an endless
    // loop.
    while (principal.Timer1->isActive() && steps < 100) {
        // Emits the timer's signal directly, so each turn of the loop is one step of the logo
        // without waiting for real time.
        QMetaObject::invokeMethod(principal.Timer1, "timeout");
        ++steps;
    }
    EXPECT_EQ(steps, 24);
    principal.Timer1->start();
    steps = 0;
    while (principal.Timer1->isActive() && steps < 100) {
        QMetaObject::invokeMethod(principal.Timer1, "timeout");
        ++steps;
    }
    // The way back takes one step fewer than the 24 of the way forward. The logo remembers its
    // direction between runs, so these two loops cannot be swapped.
    EXPECT_EQ(steps, 23);

    // The first click stops the pause's timer, so the logo does not set off again by itself; the
    // second starts it once more.
    QTest::mouseClick(principal.picLogo, Qt::LeftButton);
    EXPECT_FALSE(principal.Timer2->isActive());
    QTest::mouseClick(principal.picLogo, Qt::LeftButton);
    EXPECT_TRUE(principal.Timer2->isActive());
}

TEST_F(PrincipalTest, StatusAreaShowsTheUsersName) {
    Principal& principal = logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    // The area shows the name stored for the user, not the code he typed at login.
    EXPECT_EQ(principal.labNombre->text(), QStringLiteral("María García Pérez"));
    EXPECT_TRUE(principal.imgNombre->isVisible());
}

} // namespace
