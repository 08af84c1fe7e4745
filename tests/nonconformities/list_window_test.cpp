/*
 * Opens the non-conformities window on a prepared database and checks what its list shows after
 * loading, searching, sorting and refreshing a row. Most tests follow one path: add rows to the
 * database, open the window, set its filter controls, press "Buscar" and compare the codes left in
 * the list, in their order. Setting a control changes nothing in the list until a search runs, so
 * a test that leaves out the search reads the previous result. Rows are found by their code rather
 * than by a fixed place, because sorting and searching move them. The last tests cover the
 * commands on rows, the catalogue entry and the help key.
 */
#include "list_fixture.h"

#include <nonconformities/funcionalidades_nonconformities.h>
#include <nonconformities/no_conformidades.h>

#include <foundation/funcionalidades.h>
#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <support/ayuda_registrada.h>
#include <support/controls.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace dovra;

namespace {

class NoConformidadesListaTest : public test::NoConformidadesVentanaTest {
protected:
    // Reads the codes from the top row down, so that comparing the result with a literal list
    // checks the order of the rows as well as which ones are there.
    static QStringList codigos(NoConformidades& ventana) {
        QStringList lista;
        for (int i = 0; i < ventana.lista().count(); ++i) {
            lista << ventana.lista().code(i);
        }
        return lista;
    }
    // Clicks the real button, so the search runs with whatever the controls hold at that moment.
    static void buscar(NoConformidades& ventana) {
        test::control<QPushButton>(&ventana, QStringLiteral("BotBuscar"))->click();
    }
    // Puts the controls back to the values that filter nothing, an empty date meaning no bound on
    // that side. It does not search: the list keeps its old rows until the caller runs buscar().
    static void filtroInicial(NoConformidades& v) {
        v.txtTipo->setCurrentIndex(0);
        v.dtpFDesde->setDate({});
        v.dtpFHasta->setDate({});
        v.OptValRes3->setChecked(true);
        v.OptTrata3->setChecked(true);
        v.chkAlertaCierre->setChecked(false);
    }
};

// Every non-conformity, audits included, the highest number first, with names, the audit's own texts,
// empty cells for valuations not given and the kind in the last column; an incidence without a number is
// not listed, and the highest number is the selected row.
TEST_F(NoConformidadesListaTest, ListsEveryNonConformityHighestNumberFirst) {
    NoConformidades& ventana = abrir();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("No conformidades y acciones correctivas"));
    EXPECT_EQ(codigos(ventana), (QStringList{"100", "40", "12", "7", "3"}));
    RegisterList& lista = ventana.lista();
    EXPECT_EQ(lista.current(), 0);
    // Collects the ten cells of the row with the given code, wherever the sort has put it, so the
    // checks of cells do not depend on the order checked above.
    const auto fila = [&lista](const char* codigo) {
        QStringList celdas;
        const int posicion = lista.position(QLatin1String(codigo));
        for (int columna = 0; columna < 10; ++columna) {
            celdas << lista.text(posicion, columna);
        }
        return celdas;
    };
    // Expected dates go through the application's own short form instead of being written out, so
    // the test does not fix that form itself.
    const auto dia = [](int mes, int d) { return General::shortDateText(QDate(2025, mes, d)); };
    // The number cell is padded on the left to three places, so 7 reads as two blanks and the
    // digit, while the row's code stays "7" without blanks.
    EXPECT_EQ(fila("7"), (QStringList{"  7", dia(3, 10), "Conservas del Moncayo", "Ana Lasarte Puyo", "4",
                                      "4", dia(3, 12), "3", dia(3, 14), "1"}));
    // mid(2, 2) takes columns 2 and 3, the origin and the person; mid(7, 2) below takes the second
    // valuation and its date.
    EXPECT_EQ(fila("12").mid(2, 2), (QStringList{"Envases Huerva", "Beatriz Solans Mur"}));
    EXPECT_EQ(fila("12").mid(7, 2), (QStringList{"", ""})) << "no manager's valuation: empty cells";
    EXPECT_EQ(fila("3").at(2), QStringLiteral("Carlos Vicén Alda"));
    // An audit fills the same ten columns: its own text stands where the others show a customer or
    // supplier, and the last cell holds its kind, 4.
    EXPECT_EQ(fila("40"), (QStringList{" 40", dia(6, 23), "Auditoría interna 2025", "Auditor externo", "2",
                                       "5", dia(6, 24), "4", dia(6, 25), "4"}));
    EXPECT_EQ(fila("100").mid(2, 2), (QStringList{"", "Carlos Vicén Alda"})) << "no kind: no origin";
    EXPECT_EQ(fila("100").at(9), QString()) << "no kind: no picture";
}

// The row test, applied only by "Buscar": kinds (an audit is never an incidence of a kind), dates with
// both bounds included, the quality responsible's valuation, actions present or not.
TEST_F(NoConformidadesListaTest, TheFilterAppliesAtSearch) {
    NoConformidades& ventana = abrir();
    // One search: filtrar only sets controls, starting from the unfiltered state, and codigos is
    // the expected list from top to bottom.
    struct Caso {
        const char* nombre;
        std::function<void(NoConformidades&)> filtrar;
        QStringList codigos;
    };
    const QList<Caso> casos{
        {"every control at its start", [](auto&) {}, {"100", "40", "12", "7", "3"}},
        {"customer claims", [](auto& v) { v.txtTipo->setCurrentIndex(1); }, {"7"}},
        {"supplier incidences", [](auto& v) { v.txtTipo->setCurrentIndex(2); }, {"12"}},
        {"internal processes", [](auto& v) { v.txtTipo->setCurrentIndex(3); }, {"3"}},
        {"audits", [](auto& v) { v.txtTipo->setCurrentIndex(4); }, {"40"}},
        {"one day, both bounds on it",
         [](auto& v) {
             // The audit 40 is dated 23 June, so it is found only if both the lower and the upper
             // bound include their own day.
             v.dtpFDesde->setDate(QDate(2025, 6, 23));
             v.dtpFHasta->setDate(QDate(2025, 6, 23));
         },
         {"40"}},
        {"from a date", [](auto& v) { v.dtpFDesde->setDate(QDate(2025, 5, 19)); }, {"100", "40", "3"}},
        {"up to a date", [](auto& v) { v.dtpFHasta->setDate(QDate(2025, 4, 2)); }, {"12", "7"}},
        {"from after to",
         [](auto& v) {
             // Reversed bounds are not swapped: no date is both from 1 July on and up to 1 June,
             // so the list comes out empty.
             v.dtpFDesde->setDate(QDate(2025, 7, 1));
             v.dtpFHasta->setDate(QDate(2025, 6, 1));
         },
         {}},
        {"Leve (4)", [](auto& v) { v.OptValRes1->setChecked(true); }, {"100", "7", "3"}},
        {"Grave (5)", [](auto& v) { v.OptValRes2->setChecked(true); }, {"40", "12"}},
        {"Cumplimentada", [](auto& v) { v.OptTrata1->setChecked(true); }, {"7"}},
        {"Sin cumplimentar", [](auto& v) { v.OptTrata2->setChecked(true); }, {"100", "40", "12", "3"}},
        {"Sin cumplimentar ignores a ticked closing alert",
         [](auto& v) {
             // The box is ticked before the option is chosen, because choosing "Sin cumplimentar"
             // disables the box. The result must equal the case above, which has no tick.
             v.chkAlertaCierre->setChecked(true);
             v.OptTrata2->setChecked(true);
         },
         {"100", "40", "12", "3"}},
        {"kind and valuation together",
         [](auto& v) {
             // The conditions are joined by "and": kind 1 alone gives 7, valuation 5 alone gives
             // 40 and 12, and no row is in both.
             v.txtTipo->setCurrentIndex(1);
             v.OptValRes2->setChecked(true);
         },
         {}},
    };
    for (const Caso& caso : casos) {
        // The window is shared by the cases, so without this reset each filter would be added to
        // the one before it.
        filtroInicial(ventana);
        caso.filtrar(ventana);
        buscar(ventana);
        EXPECT_EQ(codigos(ventana), caso.codigos) << caso.nombre;
    }
    // The last case left the list empty with "Grave" still chosen. Audit 40 has that valuation, so
    // it would appear here if changing the kind searched at once.
    const QStringList listadas = codigos(ventana);
    ventana.txtTipo->setCurrentIndex(4);
    EXPECT_EQ(codigos(ventana), listadas) << "no search, no change";
}

// The closing alert: an open action whose latest verification date is today or before. Each case is one
// non-conformity of its own; the search lists exactly those due.
TEST_F(NoConformidadesListaTest, TheClosingAlert) {
    // The alert compares with the current day, so the dates are counted from today; fixed dates
    // would change the expected result as time passes.
    const QDate hoy = QDate::currentDate();
    const QDate ayer = hoy.addDays(-1);
    const QDate manana = hoy.addDays(1);
    struct Caso {
        const char* nombre;
        std::function<void(qint32 incidencia)> acciones;
        bool alerta;
    };
    const QList<Caso> casos{
        {"verified yesterday and tomorrow: the latest is tomorrow",
         [&](qint32 i) {
             // Keys are derived from the incidence so that the cases never collide: incidence 1000
             // gets action 10000 and realisations 100000 and 100001.
             accion(i, i * 10);
             realizacion(i, i * 10, i * 100, ayer);
             realizacion(i, i * 10, i * 100 + 1, manana);
         },
         false},
        {"verified yesterday",
         [&](qint32 i) {
             accion(i, i * 10);
             realizacion(i, i * 10, i * 100, ayer);
         },
         true},
        {"verified today",
         [&](qint32 i) {
             accion(i, i * 10);
             realizacion(i, i * 10, i * 100, hoy);
         },
         true},
        {"open action without realisations", [&](qint32 i) { accion(i, i * 10); }, false},
        {"realisations without a verification date",
         [&](qint32 i) {
             accion(i, i * 10);
             realizacion(i, i * 10, i * 100, {});
         },
         false},
        {"a closed action never alerts",
         [&](qint32 i) {
             // The third argument closes the action. Its verification date is due, so only the
             // closing can keep the alert silent.
             accion(i, i * 10, ayer);
             realizacion(i, i * 10, i * 100, ayer);
         },
         false},
        {"a second open action that is due",
         [&](qint32 i) {
             // The latest date is taken for each action on its own: the first gives tomorrow, the
             // second yesterday. One maximum over both would give tomorrow and miss the alert.
             accion(i, i * 10);
             realizacion(i, i * 10, i * 100, manana);
             accion(i, i * 10 + 1);
             realizacion(i, i * 10 + 1, i * 100 + 2, ayer);
         },
         true},
        {"no action at all", [](qint32) {}, false},
    };
    QStringList esperadas;
    for (qsizetype indice = 0; indice < casos.size(); ++indice) {
        // Case 0 becomes incidence 1000 with number 500, case 1 becomes 1001 with 501, and so on.
        // The numbers stay clear of the fixture's, the highest of which is 100.
        const qint32 incidencia = qint32(1000 + indice);
        noConformidad(incidencia, qint32(500 + indice));
        casos[indice].acciones(incidencia);
    }
    NoConformidades& ventana = abrir();
    ventana.chkAlertaCierre->setChecked(true);
    buscar(ventana);
    const QStringList listadas = codigos(ventana);
    for (qsizetype indice = 0; indice < casos.size(); ++indice) {
        // Looking up each number separately names the case that fails, which a comparison of whole
        // lists would not do.
        EXPECT_EQ(listadas.contains(QString::number(500 + indice)), casos[indice].alerta)
            << casos[indice].nombre;
    }
    EXPECT_FALSE(listadas.contains(QStringLiteral("7"))) << "the fixture's open action has no realisation";

    // "Sin cumplimentar" switches the box off and its tick stays; the other options switch it on again.
    ventana.OptTrata2->setChecked(true);
    // The disabled box keeps its tick, so code that reads the filter must not take the tick alone
    // as a request for the alert.
    EXPECT_FALSE(ventana.chkAlertaCierre->isEnabled());
    EXPECT_TRUE(ventana.chkAlertaCierre->isChecked());
    ventana.OptTrata1->setChecked(true);
    EXPECT_TRUE(ventana.chkAlertaCierre->isEnabled());
}

// The number column sorts by number, past 16 bits too. Numbers are padded to the width of the next
// incidence number, taken once when the window loads: a later search keeps it, and a longer number shows
// as it stands.
TEST_F(NoConformidadesListaTest, TheNumberColumnSortsAsNumbers) {
    // The counter holds the last number given: 998 makes the next one 999, which is three digits
    // wide.
    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = 998 WHERE CLTCTAB = 'KALINC'"));
    NoConformidades& ventana = abrir();
    RegisterList& lista = ventana.lista();
    EXPECT_EQ(ventana.anchoRelleno(), 3);
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("3")), 0), QStringLiteral("  3"));
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("100")), 0), QStringLiteral("100"));
    lista.sortByColumn(0);
    EXPECT_EQ(codigos(ventana), (QStringList{"3", "7", "12", "40", "100"}));
    EXPECT_EQ(lista.sortMark(0), QStringLiteral("A"));

    // From here the next number would be 2, one digit wide, and the longest listed number has five
    // digits. A width of 3 after the search can only be the one kept from loading.
    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = 1 WHERE CLTCTAB = 'KALINC'"));
    noConformidad(2000, 40000);
    buscar(ventana);
    EXPECT_EQ(ventana.anchoRelleno(), 3) << "taken at load only";
    EXPECT_EQ(codigos(ventana), (QStringList{"3", "7", "12", "40", "100", "40000"})) << "the sort stays";
    EXPECT_EQ(lista.text(0, 0), QStringLiteral("  3"));
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("40000")), 0), QStringLiteral("40000"));
    // A second sort on the same column turns the order round, which brings the highest number to
    // the top.
    lista.sortByColumn(0);
    EXPECT_EQ(codigos(ventana).first(), QStringLiteral("40000"));

    ventana.txtTipo->setCurrentIndex(4);
    buscar(ventana);
    EXPECT_EQ(ventana.anchoRelleno(), 3) << "whatever the search lists";
    // Only the audit is listed now. Its two digits still get one blank, so the width does not come
    // from the rows found.
    EXPECT_EQ(lista.text(0, 0), QStringLiteral(" 40"));

    // Dates sort by date, not by their short text.
    ventana.txtTipo->setCurrentIndex(0);
    buscar(ventana);
    lista.sortByColumn(1);
    EXPECT_EQ(codigos(ventana), (QStringList{"7", "12", "3", "40", "100", "40000"}));
}

// A row past 16 bits is refreshed where it stands and becomes the selected row; an unlisted number changes
// nothing.
TEST_F(NoConformidadesListaTest, ARowPast16BitsIsRefreshed) {
    // The first argument is the incidence's key, the second its visible number. 40000 is above
    // 32767, the largest signed 16-bit value, so a narrower type on the way would lose the row.
    noConformidad(2000, 40000);
    NoConformidades& ventana = abrir();
    RegisterList& lista = ventana.lista();
    // Another row is selected first, so that the check of the current row below proves that the
    // refresh moved the selection.
    lista.select(lista.position(QStringLiteral("7")));
    ventana.ActualizarLista(40000, 5, 4, QDate(2025, 9, 3), QDate(2025, 9, 4));
    const int fila = lista.position(QStringLiteral("40000"));
    EXPECT_EQ(lista.text(fila, 5), QStringLiteral("5"));
    EXPECT_EQ(lista.text(fila, 6), General::shortDateText(QDate(2025, 9, 3)));
    EXPECT_EQ(lista.text(fila, 7), QStringLiteral("4"));
    EXPECT_EQ(lista.current(), fila);
    // No row has this number: the call must neither add one nor fail, and the five rows of the
    // fixture plus 40000 remain.
    ventana.ActualizarLista(99999, 5, 5, {}, {});
    EXPECT_EQ(lista.count(), 6);
}

// With no row the commands on rows are off in buttons and menu; a search that finds rows turns them on.
TEST_F(NoConformidadesListaTest, CommandsFollowTheRows) {
    NoConformidades& ventana = abrir();
    // Checks each command in both places where it is offered, so a button and its menu item cannot
    // drift apart.
    const auto encendidas = [&ventana](bool estado) {
        for (const char* boton : {"botAccion", "BotImprimir", "BotExportar"}) {
            EXPECT_EQ(ventana.comandos().button(QLatin1String(boton))->isEnabled(), estado) << boton;
        }
        for (const char* item : {"mnuAccion", "mnuImprimir", "mnuExportar"}) {
            EXPECT_EQ(ventana.comandos().item(QLatin1String(item))->isEnabled(), estado) << item;
        }
    };
    encendidas(true);
    ventana.dtpFDesde->setDate(QDate(2030, 1, 1));
    buscar(ventana);
    EXPECT_EQ(ventana.lista().count(), 0);
    encendidas(false);
    ventana.dtpFDesde->setDate({});
    // This time the search is started from the menu, which must refresh the list and the commands
    // just as the button does.
    ventana.comandos().item(QStringLiteral("mnuBuscar"))->trigger();
    encendidas(true);
    QTest::keyClick(&ventana, Qt::Key_Escape);
    // Pending deferred deletions are run first, so that cargado() is asked once the closed window
    // is really gone.
    test::flushDeferredDeletes();
    EXPECT_EQ(NoConformidades::cargado(), nullptr) << "Esc closes";
}

// The catalogue row under the quality group after the evaluation list, the dispatcher's one list, F1.
TEST_F(NoConformidadesListaTest, CatalogueDispatcherAndHelp) {
    EXPECT_EQ(
        valueOf(QStringLiteral("SELECT FUNCDES || '|' || FUNCAYU FROM ACCFUN WHERE FUN1COD = 'RCA_NAC'"))
            .toString(),
        QStringLiteral("No conformidades y acciones correctivas|RCA_NAC.rtf"));
    EXPECT_GT(valueOf(QStringLiteral("SELECT FUNNORD FROM ACCFUN WHERE FUN1COD = 'RCA_NAC'")).toInt(),
              valueOf(QStringLiteral("SELECT FUNNORD FROM ACCFUN WHERE FUN1COD = 'RCA_VAL'")).toInt());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT FYFBHAB FROM PLAFYF WHERE FUP3COD = 4")).toString(),
              QStringLiteral("T"));
    // Registration has to come first: the function looked up below is called through the pointer
    // returned.
    nonconformities::registrarNoConformidades();
    // The second round asks for the list while it is already open.
    for (int vez = 0; vez < 2; ++vez) {
        (*funcionalidadRegistrada(QStringLiteral("RCA_NAC")))(session);
    }
    NoConformidades* ventana = NoConformidades::cargado();
    ASSERT_NE(ventana, nullptr);
    test::AyudaRegistrada ayuda;
    QTest::keyClick(ventana, Qt::Key_F1);
    // One key press must ask for exactly one page, under the same key as the catalogue row.
    EXPECT_EQ(ayuda.claves, (QStringList{"RCA_NAC"}));
}

} // namespace
