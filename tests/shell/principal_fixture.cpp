#include "principal_fixture.h"

#include <db/recordset.h>
#include <dovra/build_config.h>
#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/parametros.h>
#include <foundation/startup.h>
#include <shell/banda_barras.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <support/deferred_deletes.h>
#include <support/window_manager.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace dovra::test {
namespace {

struct CatalogueRow {
    const char* code;
    const char* caption;
    int level;
    int order;
    int module;
    const char* separator;
    const char* dots;
    // Profiles holding a grant, as an SQL list.
    const char* profiles;
};

const CatalogueRow kCatalogue[] = {
    {"INC", "Incidencias", 1, 1, 1, "F", "F", "1, 2, 3"},
    {"INC_REC", "Reclamación de cliente", 2, 1, 1, "F", "T", "1, 2, 3"},
    {"INC_PRO", "Incidencia de proveedor", 2, 2, 1, "F", "T", "1, 2"},
    {"RCA", "Calidad", 1, 2, 1, "F", "F", "1, 2"},
    {"RCA_VAL", "Valoración de incidencias", 2, 1, 1, "F", "F", "1, 2"},
    {"PER", "Usuarios", 1, 5, 0, "F", "F", "1"},
    {"PER_USU", "Usuarios", 2, 1, 0, "F", "F", "1"},
    {"PER_PER", "Perfiles", 2, 2, 0, "T", "T", "1"},
    {"GRH", "Recursos humanos", 1, 6, 0, "F", "F", "1, 2"},
    {"GRH_EMP", "Empleados", 2, 1, 0, "F", "F", "1, 2"},
    {"MEN", "Mensajería", 1, 7, 0, "F", "F", "1, 2"},
    {"MEN_REC", "Mensajes recibidos", 2, 1, 0, "F", "F", "1, 2"},
    {"CON", "Configuración", 1, 9, -1, "F", "F", "1"},
    {"CON_COP", "Copias de seguridad", 2, 1, -1, "F", "F", "1"},
};

} // namespace

PrincipalTest::PrincipalTest()
    : database(QStringLiteral("Prueba.dat")), location(database.folder(), QStringLiteral("Dovra")) {}

void PrincipalTest::SetUp() {
    Parametros::strRutaBD = database.path();
    Parametros::booRutaConfigurada = true;
    Parametros::strContrasenaBD = QString::fromLatin1(build::kDefaultDatabasePassword);
    Parametros::intEspera = -1;
    loginHandOver() = {};
    startupSteps() = {};
    extensionesPrincipal() = {};
    instalarPrincipal([this] { ++programEnded; });
    for (const CatalogueRow& row : kCatalogue) {
        if (row.level == 2) {
            const QString code = QString::fromLatin1(row.code);
            registrarFuncionalidad(code, [this, code](Session&) { dispatched << code; });
        }
    }
    // The logo pause (Timer2) is held: the timer is armed as the program arms it, but its time runs out
    // only when the test says so, so a slow login cannot set the logo moving behind the test's back.
    Principal::cargar().Timer2->blockSignals(true);
}

void PrincipalTest::endLogoPause(Principal& principal) {
    principal.Timer2->blockSignals(false);
    QMetaObject::invokeMethod(principal.Timer2, "timeout");
    principal.Timer2->blockSignals(true);
}

void PrincipalTest::TearDown() {
    // Whatever a case left, passed or failed: its session ends without a question (a card it left changed
    // would keep it), its windows closed, so that nothing of it reaches the next case.
    if (Principal* principal = Principal::cargado()) {
        principal->Descargar(true, Principal::Preguntas::No);
    }
    if (Login* login = Login::cargado()) {
        login->close();
        delete login;
    }
    flushDeferredDeletes();
    QCoreApplication::processEvents();
    loginHandOver() = {};
    startupSteps() = {};
    extensionesPrincipal() = {};
}

// The test's own catalogue, in place of whatever rows the sample database brings for the same codes.
void PrincipalTest::addCatalogue() {
    execute(QStringLiteral("DELETE FROM ACCFUN WHERE FUN1COD NOT LIKE 'SAL%' AND FUN1COD NOT LIKE 'SEP%'"));
    execute(QStringLiteral("DELETE FROM ACCPYF WHERE FUN3COD NOT IN (SELECT FUN1COD FROM ACCFUN)"));
    for (const CatalogueRow& row : kCatalogue) {
        execute(QStringLiteral("INSERT OR REPLACE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, "
                               "FUNBSEP, FUNBDEP, "
                               "FUNBFIJ, FUNBHOJ, FUNCAYU) VALUES (?, ?, ?, ?, ?, ?, ?, 'F', ?, 'T')"),
                {QString::fromLatin1(row.code), QString::fromUtf8(row.caption), row.level, row.order,
                 row.module, QString::fromLatin1(row.separator), QString::fromLatin1(row.dots),
                 row.level == 2 ? "T" : "F"});
        execute(QStringLiteral("INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) SELECT "
                               "PER1COD, ?, 'T', 0 "
                               "FROM ACCPER WHERE PER1COD IN (%1)")
                    .arg(QString::fromLatin1(row.profiles)),
                {QString::fromLatin1(row.code)});
    }
}

Principal& PrincipalTest::logIn(const QString& user, const QString& password) {
    mostrarLogin(false);
    Login& login = *Login::cargado();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // On a desktop the user types once the window manager shows the login window. A failed wait is
        // fatal, which the case checks (HasFatalFailure).
        [&login] { ASSERT_TRUE(windowManagerShows(login)); }();
    }
    login.TxtUsuario->setText(user);
    login.TxtContra->setText(password);
    login.botAceptar->click();
    // What the event loop does between the login and the user's first look: the main window paints, and
    // then the login's own writes, which wait for that paint, run.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    Principal* principal = Principal::cargado();
    EXPECT_TRUE(principal && principal->isVisible())
        << "the main window after the login of " << user.toStdString();
    return *principal;
}

void PrincipalTest::execute(const QString& sql, const QVariantList& params) {
    db::Connection connection;
    database.open(connection);
    const db::Status status = connection.execute(sql, params);
    ASSERT_TRUE(status.ok()) << status.description().toStdString();
}

QVariant PrincipalTest::column(const QString& sql, const QVariantList& params) {
    db::Connection connection;
    database.open(connection);
    db::Recordset rows;
    EXPECT_TRUE(rows.open(connection, sql, params).ok());
    return rows.value(0);
}

QStringList PrincipalTest::groups(const Principal& principal) const {
    QStringList pictures;
    for (int place = 0; place < 14; ++place) {
        if (!principal.imgMenu[place]->isHidden()) {
            pictures << principal.imgMenu[place]->toolTip();
        }
    }
    QStringList menus;
    QStringList captions;
    for (QAction* action : principal.menuBar()->actions()) {
        menus << action->objectName();
        captions << action->text();
    }
    EXPECT_EQ(pictures, captions) << "a picture for each group of the menu bar, in its order";
    return menus;
}

QStringList PrincipalTest::listed(const Principal& principal) const {
    QStringList codes;
    for (int row = 0; row < principal.lvwSecundario->count(); ++row) {
        codes << principal.lvwSecundario->item(row)->data(Qt::UserRole).toString();
    }
    return codes;
}

QStringList PrincipalTest::menuEntries(const Principal& principal, const QString& group) const {
    QStringList names;
    for (QAction* top : principal.menuBar()->actions()) {
        if (top->objectName() == group && top->menu()) {
            for (QAction* action : top->menu()->actions()) {
                names << (action->isSeparator() ? action->objectName()
                                                : action->objectName() + QLatin1Char(':') + action->text());
            }
        }
    }
    return names;
}

QStringList PrincipalTest::toolbar(const Principal& principal, int number) const {
    QStringList names;
    for (QAction* action : principal.cbrBarra->barra(number)->actions()) {
        names << action->objectName();
    }
    return names;
}

} // namespace dovra::test
