/*
 * Drives the employee list through its commands and keys, checking each outcome in three places:
 * the messages shown, the rows of the list and the rows of ACCUSU. Data and the session's user are
 * prepared first, then empleados() gives the window, rows are selected by code and a command is
 * run by name. An answer to a question has to be queued in responder before the command that asks
 * it. SQL run after the window is open changes the table behind the list's back, which is how
 * deletions elsewhere and rereading are tested. The delete and leave rules share one parameterized
 * body, fed by a table of cases.
 */
#include "personal_fixture.h"

#include <access/mensajes_usuarios.h>
#include <foundation/general.h>
#include <foundation/register_commands.h>
#include <foundation/twips.h>

#include <QAbstractItemView>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

class EmpleadosTest : public PersonalTest {
protected:
    // Sets every row one way or the other, so an earlier selection doesn't survive. A code that
    // isn't listed is passed over silently, and the order of elegidos has no effect.
    static void seleccionar(RegisterList& lista, const QStringList& elegidos) {
        for (int at = 0; at < lista.count(); ++at) {
            lista.setSelected(at, elegidos.contains(lista.code(at)));
        }
    }
    // Finds the row by its code, so the result doesn't depend on the current sort. The code has to
    // be listed, as the row number isn't checked here.
    static QString imagen(RegisterList& lista, const QString& codigo) {
        return lista.model().row(lista.model().rowOfCode(codigo)).image;
    }
    // Asks the table and not the list, so a row that left only one of the two is noticed.
    bool existe(const QString& codigo) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USU1COD = ?"), {codigo}) == 1;
    }
};

// Without write access only Detalle, Exportar, vCard and Cerrar are offered, packed one under another,
// and Insert and Delete do nothing.
TEST_F(EmpleadosTest, WithoutWriteAccessOnlyTheReadingCommandsStay) {
    session.strUsuario = QStringLiteral("jlopez"); // profile 3 may only look at GRH_EMP
    Empleados& ventana = empleados();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Empleados"));
    EXPECT_EQ(ventana.labTitulo->text(), QStringLiteral("Listado de empleados"));
    QStringList visibles;
    // Below any button's place inside the window, so the first visible button passes the order
    // check; it also marks that there is no button above to measure from.
    int arriba = -1;
    // The names stand in their expected order from top to bottom. Hidden buttons don't move
    // arriba, so the distance is taken between visible neighbours: BotExportar has to be one step
    // below botDetalle although four buttons lie between them in this list.
    for (const char* nombre : {"botDetalle", "botNuevo", "BotBorrar", "botBaja", "BotImportar", "BotExportar",
                               "botExpVCard", "BotCancelar"}) {
        QPushButton* boton = ventana.comandos().button(QString::fromLatin1(nombre));
        ASSERT_NE(boton, nullptr) << nombre;
        if (!boton->isHidden()) {
            visibles << QString::fromLatin1(nombre);
            EXPECT_GT(boton->y(), arriba) << nombre;
            if (arriba >= 0) {
                EXPECT_NEAR(boton->y() - arriba, twips(480), 1) << nombre << " packed under the one before";
            }
            arriba = boton->y();
        }
    }
    EXPECT_EQ(visibles, (QStringList{"botDetalle", "BotExportar", "botExpVCard", "BotCancelar"}));
    const int antes = ventana.lista().count();
    // Gives Delete a row to act on. The "free employees" case below deletes this same row as
    // admin, so here it is the missing write access that keeps it.
    ventana.lista().select(ventana.lista().position(QStringLiteral("asanz")));
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Delete);
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Insert);
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(ventana.lista().count(), antes);
    EXPECT_TRUE(existe(QStringLiteral("asanz")));
}

// Active employees show "N" whether users or not, those on leave "B"; "Fecha de baja" sorts by the date,
// not by its text, the empty ones first.
TEST_F(EmpleadosTest, PicturesAndTheDateSort) {
    // The ELSE keeps every other row's date as it was, including the one rmartin already has. The
    // two dates tell the orders apart: written day first, 10/01/2024 would sort before 20/05/2023,
    // while by date it comes after.
    run(QStringLiteral("UPDATE ACCUSU SET USUDBAJ = CASE USU1COD WHEN 'asanz' THEN '2023-05-20' "
                       "WHEN 'poneil' THEN '2024-01-10' ELSE USUDBAJ END"));
    Empleados& ventana = empleados();
    RegisterList& lista = ventana.lista();
    EXPECT_EQ(imagen(lista, QStringLiteral("admin")), QStringLiteral("N"));
    EXPECT_EQ(imagen(lista, QStringLiteral("jlopez")), QStringLiteral("N"));
    EXPECT_EQ(imagen(lista, QStringLiteral("asanz")), QStringLiteral("B"));
    EXPECT_EQ(imagen(lista, QStringLiteral("rmartin")), QStringLiteral("B"));
    EXPECT_EQ(codigos(lista), (QStringList{"admin", "asanz", "cmoreno", "dnavarro", "eortiz", "fblasco",
                                           "imarin", "jlopez", "lruiz", "mgarcia", "poneil", "rmartin"}));

    constexpr int kBaja = 16;
    // The first sort on a column is ascending, marked "A". With the empty dates first, the three
    // dated rows are the last of the twelve.
    lista.sortByColumn(kBaja);
    EXPECT_EQ(codigos(lista).mid(lista.count() - 3), (QStringList{"asanz", "poneil", "rmartin"}));
    EXPECT_EQ(lista.sortMark(kBaja), QStringLiteral("A"));
    // Sorting again on the same column turns it round, marked "D": the latest date leads and the
    // empty ones go to the end.
    lista.sortByColumn(kBaja);
    EXPECT_EQ(codigos(lista).mid(0, 3), (QStringList{"rmartin", "poneil", "asanz"}));
    EXPECT_EQ(lista.sortMark(kBaja), QStringLiteral("D"));
    // Sorting on another column clears the old mark and starts ascending again.
    lista.sortByColumn(1);
    EXPECT_EQ(lista.sortMark(kBaja), QString());
    EXPECT_EQ(lista.sortMark(1), QStringLiteral("A"));
}

// A delete or leave run over the selection: what is refused and told, what goes.
struct CasoOrden {
    // Also becomes part of the test's name, so it has to be unique among the cases.
    const char* nombre;
    const char* usuario;
    QStringList preparar; // statements run before the list opens
    bool borrar;          // else the leave toggle
    QStringList seleccion;
    QStringList borradosFuera; // deleted by another workstation once the list is read
    // A function, so the texts are built while the test runs and not when the cases are
    // registered. For a delete the list leaves out the confirmation, which the test body checks by
    // itself.
    std::function<QStringList()> mensajes;
    QStringList quedan;    // selected rows still listed
    QStringList retirados; // among them, those on leave afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoOrden. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoOrden& caso, std::ostream* os) {
    *os << caso.nombre;
}

// Both USUBUSU = 'T' and profile 1 are needed for the row to count as an administrator. The one
// argument fills both %1 marks, code and name, and goes into the SQL as it is, so it must not
// contain a quote.
QString administrador(const char* codigo) {
    return QStringLiteral(
               "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, PER2COD) VALUES ('%1', '%1', 'T', 1)")
        .arg(QLatin1String(codigo));
}

class OrdenesEmpleados : public EmpleadosTest, public testing::WithParamInterface<CasoOrden> {};

TEST_P(OrdenesEmpleados, RefusesAndTellsRowByRow) {
    const CasoOrden& caso = GetParam();
    session.strUsuario = QString::fromLatin1(caso.usuario);
    for (const QString& sql : caso.preparar) {
        run(sql);
    }
    Empleados& ventana = empleados();
    seleccionar(ventana.lista(), caso.seleccion);
    // Comes after the list was opened and the rows selected, so the command meets rows that are
    // still listed but gone from the table.
    for (const QString& codigo : caso.borradosFuera) {
        run(QStringLiteral("DELETE FROM ACCUSU WHERE USU1COD = ?"), {codigo});
    }
    if (caso.borrar) {
        // Only the delete asks first; the leave toggle runs without a question, so no answer is
        // queued for it.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        ventana.comandos().run(QStringLiteral("mnuBorrar"));
    } else {
        ventana.comandos().run(QStringLiteral("mnuBaja"));
    }
    QStringList avisos = mensajes();
    if (caso.borrar) {
        EXPECT_EQ(avisos.value(0), MensajesUsuarios::ConfirmarBorrado());
        avisos.removeFirst();
    }
    // Compares the whole list, so a message too many, one missing or a changed order fails the
    // case.
    EXPECT_EQ(avisos, caso.mensajes());
    for (const QString& codigo : caso.seleccion) {
        const bool queda = caso.quedan.contains(codigo);
        EXPECT_EQ(ventana.lista().position(codigo) >= 0, queda) << codigo.toStdString();
        if (caso.borrar) {
            EXPECT_EQ(existe(codigo), queda) << codigo.toStdString();
        } else if (queda) {
            // The date in the table and the picture have to agree. In "put on leave and back"
            // asanz gains a date and shows "B", while rmartin loses his and shows "N".
            const bool retirado = caso.retirados.contains(codigo);
            EXPECT_EQ(
                !valueOf(QStringLiteral("SELECT USUDBAJ FROM ACCUSU WHERE USU1COD = ?"), {codigo}).isNull(),
                retirado)
                << codigo.toStdString();
            EXPECT_EQ(imagen(ventana.lista(), codigo), retirado ? QStringLiteral("B") : QStringLiteral("N"));
        }
    }
}

// Each row of a run is judged after the ones before it have taken effect. With admin moved to
// profile 3, deleting jefa1 and jefa2 together removes jefa1 and refuses jefa2, by then the last
// administrator. Likewise admin goes on leave and jefa1 is refused. Cases about the last
// administrator run as mgarcia, so that the refusal to act on oneself doesn't answer first.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrdenesEmpleados,
    testing::Values(
        CasoOrden{"referenced",
                  "admin",
                  {},
                  true,
                  {"rmartin"},
                  {},
                  [] { return QStringList{MensajesUsuarios::BorradoReferenciado("rmartin")}; },
                  {"rmartin"},
                  {}},
        // An administrator whom nothing refers to (one referred to is told the references).
        CasoOrden{"self",
                  "poneil",
                  {QStringLiteral("UPDATE ACCUSU SET USUBUSU = 'T', PER2COD = 1 WHERE USU1COD = 'poneil'")},
                  true,
                  {"poneil"},
                  {},
                  [] { return QStringList{MensajesUsuarios::BorrarseASiMismo()}; },
                  {"poneil"},
                  {}},
        CasoOrden{"self on leave",
                  "admin",
                  {},
                  false,
                  {"admin"},
                  {},
                  [] { return QStringList{MensajesUsuarios::BajaASiMismo()}; },
                  {"admin"},
                  {}},
        CasoOrden{"last administrator",
                  "mgarcia",
                  {},
                  false,
                  {"admin"},
                  {},
                  [] { return QStringList{MensajesUsuarios::BajaUnicoAdministrador()}; },
                  {"admin"},
                  {}},
        // An employee with profile 1 who is no application user is no administrator.
        CasoOrden{"the only real administrator",
                  "mgarcia",
                  {QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'asanz'")},
                  false,
                  {"admin"},
                  {},
                  [] { return QStringList{MensajesUsuarios::BajaUnicoAdministrador()}; },
                  {"admin"},
                  {}},
        CasoOrden{"two administrators deleted together",
                  "mgarcia",
                  {administrador("jefa1"), administrador("jefa2"),
                   QStringLiteral("UPDATE ACCUSU SET PER2COD = 3 WHERE USU1COD = 'admin'")},
                  true,
                  {"jefa1", "jefa2"},
                  {},
                  [] { return QStringList{MensajesUsuarios::BorrarUnicoAdministrador()}; },
                  {"jefa2"},
                  {}},
        CasoOrden{"two administrators put on leave together",
                  "mgarcia",
                  {administrador("jefa1")},
                  false,
                  {"admin", "jefa1"},
                  {},
                  [] { return QStringList{MensajesUsuarios::BajaUnicoAdministrador()}; },
                  {"admin", "jefa1"},
                  {"admin"}},
        CasoOrden{"deleted elsewhere",
                  "admin",
                  {},
                  false,
                  {"asanz", "poneil"},
                  {"asanz", "poneil"},
                  [] {
                      // One message for each missing row, in list order, and neither row stays
                      // listed.
                      return QStringList{MensajesUsuarios::BajaDeBorrado("asanz"),
                                         MensajesUsuarios::BajaDeBorrado("poneil")};
                  },
                  {},
                  {}},
        CasoOrden{"free employees",
                  "admin",
                  {},
                  true,
                  {"asanz", "poneil"},
                  {},
                  [] { return QStringList{}; },
                  {},
                  {}},
        CasoOrden{"put on leave and back",
                  "admin",
                  {},
                  false,
                  {"asanz", "rmartin"},
                  {},
                  [] { return QStringList{}; },
                  {"asanz", "rmartin"},
                  {"asanz"}}),
    [](const testing::TestParamInfo<CasoOrden>& info) {
        QString nombre = QString::fromLatin1(info.param.nombre);
        // GoogleTest doesn't accept spaces in a test name: "self on leave" becomes
        // "self_on_leave".
        nombre.replace(QLatin1Char(' '), QLatin1Char('_'));
        return nombre.toStdString();
    });

// Deleting an employee takes his titles and position history with him: a new employee given his code
// starts with empty lists.
TEST_F(EmpleadosTest, DeletingTakesTitlesAndHistory) {
    // Without titles to begin with, the zero counted after the delete would prove nothing.
    ASSERT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCTIT WHERE USU2COD = 'poneil'")), 0);
    Empleados& ventana = empleados();
    seleccionar(ventana.lista(), {QStringLiteral("poneil")});
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    ventana.comandos().run(QStringLiteral("mnuBorrar"));
    EXPECT_FALSE(existe(QStringLiteral("poneil")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCTIT WHERE USU2COD = 'poneil'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCHDC WHERE USU2COD = 'poneil'")), 0);

    // Takes the same code again, so any title or history row left under it would turn up in the
    // new employee's lists.
    run(QStringLiteral("INSERT INTO ACCUSU (USU1COD, USUCNOM) VALUES ('poneil', 'Pedro Oliva')"));
    DetalleEmpleado* nuevo = detalle(QStringLiteral("poneil"));
    ASSERT_NE(nuevo, nullptr);
    for (int cual = 0; cual < 3; ++cual) {
        EXPECT_EQ(nuevo->lista(cual).count(), 0) << cual;
    }
}

// A run whose commit fails is told, nothing of it is kept, and the list shows the database as it stands.
TEST_F(EmpleadosTest, AFailedRunIsToldAndTheListReadAgain) {
    Empleados& ventana = empleados();
    // RAISE(ABORT) undoes just the failing statement in SQLite, so asanz, selected in the same
    // run, is kept only if the run as a whole is undone.
    run(QStringLiteral("CREATE TRIGGER sin_borrar BEFORE DELETE ON ACCUSU WHEN OLD.USU1COD = 'poneil' "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // Added once the list is open: it can appear there only if the list is read again after the
    // failure.
    run(QStringLiteral("INSERT INTO ACCUSU (USU1COD, USUCNOM) VALUES ('zcarro', 'Zoe Carro')"));
    seleccionar(ventana.lista(), {QStringLiteral("asanz"), QStringLiteral("poneil")});
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    ventana.comandos().run(QStringLiteral("mnuBorrar"));
    // Message 0 is the confirmation, so the error is the second one.
    EXPECT_EQ(mensajes().value(1), MensajesUsuarios::ErrorBorrar());
    EXPECT_TRUE(existe(QStringLiteral("asanz")));
    EXPECT_GE(ventana.lista().position(QStringLiteral("asanz")), 0);
    EXPECT_GE(ventana.lista().position(QStringLiteral("zcarro")), 0) << "read again";
}

// The dispatcher keeps one list; a detail opens a record of its own for each row.
TEST_F(EmpleadosTest, OneListAndARecordPerOpening) {
    Empleados& ventana = empleados();
    Empleados& otra = empleados();
    // Compares addresses: both calls have to give the same window, not just an equal one.
    EXPECT_EQ(&ventana, &otra);
    ventana.lista().select(ventana.lista().position(QStringLiteral("mgarcia")));
    ventana.comandos().run(QStringLiteral("mnuModificar"));
    ventana.lista().select(ventana.lista().position(QStringLiteral("jlopez")));
    ventana.comandos().run(QStringLiteral("mnuModificar"));
    QStringList titulos;
    // Running the command returns no window, so the details are looked for among the application's
    // open ones. Finding both titles shows that the second opening didn't take over the first
    // one's window.
    for (QWidget* abierta : QApplication::topLevelWidgets()) {
        if (qobject_cast<DetalleEmpleado*>(abierta) && abierta->isVisible()) {
            titulos << abierta->windowTitle();
        }
    }
    // Qt promises no order for its top-level widgets.
    titulos.sort();
    EXPECT_EQ(titulos, (QStringList{"Empleado - José López Martín", "Empleado - María García Pérez"}));
}

} // namespace
