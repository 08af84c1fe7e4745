/*
 * Drives the follow-up window of the suggestions as a user does: opens it, sets its filter
 * controls, presses its buttons and compares the rows listed, the printed pages and the exported
 * workbooks. There is one window at a time: Mostrar creates it or brings it forward, and cargado()
 * hands it over. Neither a changed control nor a changed table shows in the list until a search
 * runs, so the tests search after each change they want to see, or leave the search out to prove
 * that nothing moved. Printing and exporting start from the rows listed at that moment.
 */
#include "sugerencias_fixture.h"

#include <suggestions/seguimiento_sugerencias.h>

#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picker_base.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <support/libreoffice.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace dovra;

namespace {

QDate dia(const char* iso) {
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

// Adds to the suggestions fixture the opening and closing of the window and short ways to read its
// rows, add suggestions and choose an author.
class SeguimientoTest : public test::SugerenciasTest {
protected:
    // Closes the window before the base fixture takes down what the window works on. cargado() is
    // null when no window is open, as after a test that closed it itself.
    void TearDown() override {
        if (SeguimientoSugerencias* lista = SeguimientoSugerencias::cargado()) {
            lista->close();
        }
        test::SugerenciasTest::TearDown();
    }
    // Called again while the window is open, it returns the same window without a new load. It
    // uses EXPECT because an ASSERT cannot stand in a function that returns a value.
    SeguimientoSugerencias& abrir() {
        SeguimientoSugerencias::Mostrar(session);
        SeguimientoSugerencias* lista = SeguimientoSugerencias::cargado();
        EXPECT_NE(lista, nullptr);
        return *lista;
    }
    // The codes in the order the rows stand now, so it follows the last sort as well as the last
    // search. The cast is needed only because lista() is not const; nothing is changed through it.
    static QStringList codigos(const SeguimientoSugerencias& ventana) {
        QStringList lista;
        auto& filas = const_cast<SeguimientoSugerencias&>(ventana);
        for (int i = 0; i < filas.lista().count(); ++i) {
            lista << filas.lista().code(i);
        }
        return lista;
    }
    // Writes straight to the table: an open window does not notice the row until it searches, and
    // the next number kept in ACCCLT does not move.
    void anadir(qint32 numero, const char* autor, const char* fecha) {
        run(QStringLiteral(
                "INSERT INTO KALSUG (SUG1COD, USU2COD, SUGDFEC, SUGCDES, SUGCDE1) VALUES (?, ?, ?, ?, 'x')"),
            {numero, QLatin1String(autor), QLatin1String(fecha),
             QStringLiteral("Sugerencia %1").arg(numero)});
    }
    // Chooses by the code stored with each entry, not by the name shown, since two employees may
    // share a name. A code that is not in the list gives index -1, which leaves no entry chosen.
    static void autor(SeguimientoSugerencias& ventana, const char* codigo) {
        ventana.cmbAutor->setCurrentIndex(ventana.cmbAutor->findData(QLatin1String(codigo)));
    }
};

// Every suggestion, newest first: the number padded to the width of the next number, the description on
// one line, the state cells; a second opening only brings the list forward.
TEST_F(SeguimientoTest, ListsEverySuggestionNewestFirst) {
    SeguimientoSugerencias& ventana = abrir();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Sugerencias"));
    EXPECT_EQ(ventana.labTitulo->text(), QStringLiteral("Seguimiento de sugerencias"));
    EXPECT_EQ(codigos(ventana), (QStringList{"5", "4", "3", "2", "1"}));
    RegisterList& lista = ventana.lista();
    // The row is looked up by its code, so the cell checks do not depend on where suggestion 1
    // stands.
    const int primera = lista.position(QStringLiteral("1"));
    EXPECT_EQ(lista.text(primera, 0), QStringLiteral("1"));
    // The line break in the stored text is removed with nothing put in its place, hence
    // "hidráulica.El" without a space.
    EXPECT_EQ(lista.text(primera, 1),
              QStringLiteral("Colocar un segundo extintor junto a la prensa hidráulica.El "
                             "actual queda lejos del puesto de trabajo."));
    EXPECT_EQ(lista.text(primera, 2), General::shortDateText(QDate(2024, 3, 11)));
    EXPECT_EQ(lista.text(primera, 3), QStringLiteral("Contestada"));
    EXPECT_EQ(lista.text(primera, 4), QStringLiteral("Entregado"));
    // Suggestion 2 has not been delivered: its cell stays empty instead of saying so.
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("2")), 4), QString());
    EXPECT_EQ(ventana.cmbAutor->currentText(), QStringLiteral("Todos"));
    // Counted from the table instead of written as a number, so the sample employees can change
    // without breaking the test.
    EXPECT_EQ(ventana.cmbAutor->count(),
              1 + valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USUDBAJ IS NULL")).toInt())
        << "Todos and the active employees";

    // Suggestion 6 is added behind the open window. Two more calls of Mostrar, one of them inside
    // abrir(), must leave the five rows as they were; only the search brings in the sixth.
    anadir(6, "jlopez", "2026-01-20");
    SeguimientoSugerencias::Mostrar(session);
    EXPECT_EQ(&abrir(), &ventana);
    EXPECT_EQ(lista.count(), 5) << "no new load";
    test::control<QPushButton>(&ventana, QStringLiteral("BotBuscar"))->click();
    EXPECT_EQ(lista.count(), 6);
    EXPECT_EQ(lista.code(0), QStringLiteral("6"));
}

// With no rows there is nothing to answer, print or export, so those commands go off, while the
// search stays on as the way to get rows back.
TEST_F(SeguimientoTest, AnEmptyTableDisablesTheCommandsOnTheRows) {
    run(QStringLiteral("DELETE FROM KALSUG"));
    SeguimientoSugerencias& ventana = abrir();
    EXPECT_EQ(ventana.lista().count(), 0);
    // Buttons and menu items are checked apart, because each command can be reached both ways.
    for (const char* boton : {"BotContestar", "BotImprimir", "BotExportar"}) {
        EXPECT_FALSE(ventana.comandos().button(QLatin1String(boton))->isEnabled()) << boton;
    }
    for (const char* item : {"mnuContestar", "mnuImprimir", "mnuExcel"}) {
        EXPECT_FALSE(ventana.comandos().item(QLatin1String(item))->isEnabled()) << item;
    }
    EXPECT_TRUE(ventana.comandos().button(QStringLiteral("BotBuscar"))->isEnabled());
    EXPECT_TRUE(ventana.comandos().item(QStringLiteral("mnuBuscar"))->isEnabled());
    // The key goes to the list itself, past the disabled buttons, and must still bring up no
    // dialog.
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Space);
    EXPECT_TRUE(responder.shown().isEmpty());

    // The commands come back with the first row found by a search, without opening the window
    // again.
    anadir(1, "jlopez", "2026-01-20");
    ventana.comandos().item(QStringLiteral("mnuBuscar"))->trigger();
    EXPECT_TRUE(ventana.comandos().button(QStringLiteral("BotContestar"))->isEnabled());
}

// The pad width is fixed at load by the next number; the number column sorts as numbers, also past that
// width and past 16 bits.
TEST_F(SeguimientoTest, TheNumberColumnSortsAsNumbers) {
    for (qint32 numero = 6; numero <= 12; ++numero) {
        anadir(numero, "jlopez", "2026-01-20");
    }
    // Must come before the window opens, because the width is taken at load: a next number of 12
    // has two digits, so 9 is shown as " 9".
    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = 12 WHERE CLTCTAB = 'KALSUG'"));
    SeguimientoSugerencias& ventana = abrir();
    EXPECT_EQ(ventana.anchoRelleno(), 2);
    RegisterList& lista = ventana.lista();
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("9")), 0), QStringLiteral(" 9"));
    // Both numbers are wider than the two places of the padding, and 40000 is also beyond 32767,
    // the largest signed 16-bit value.
    anadir(40000, "jlopez", "2026-01-21");
    anadir(100, "jlopez", "2026-01-21");
    ventana.BuscarSugerencias();
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("40000")), 0), QStringLiteral("40000"));
    lista.sortByColumn(0);
    // The list has 14 rows: 1 to 12, 100 and 40000. Compared as text, "100" would come before
    // "11"; as numbers it comes after 12.
    QStringList orden = codigos(ventana);
    EXPECT_EQ(orden.mid(0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(orden.mid(orden.size() - 4), (QStringList{"11", "12", "100", "40000"}));
    // A second sort on the same column turns the order round, so the largest number comes first
    // and the mark reads "D".
    lista.sortByColumn(0);
    EXPECT_EQ(codigos(ventana).first(), QStringLiteral("40000"));
    EXPECT_EQ(lista.sortMark(0), QStringLiteral("D"));
}

// The filter the search applies: author by code, three date ranges with inclusive bounds; changing the
// controls without a search changes nothing.
TEST_F(SeguimientoTest, FiltersByAuthorAndDates) {
    // A second employee with the very name of jlopez: only the code can tell their suggestions 6
    // and 7 apart.
    run(QStringLiteral(
        "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM) VALUES ('jlopez2', 'José López Martín', "
        "'F', '2026-01-01')"));
    anadir(6, "jlopez2", "2026-01-20");
    anadir(7, "jlopez", "2026-01-21");
    SeguimientoSugerencias& ventana = abrir();
    struct Caso {
        const char* nombre;
        std::function<void(SeguimientoSugerencias&)> filtrar;
        QStringList codigos;
    };
    // Expected codes are newest first, as the list shows them. Several bounds sit on a row's own
    // date to prove that they are inclusive: suggestion 1 was answered on 2024-03-25 and
    // suggestion 2 entered on 2024-06-20. Suggestion 2 was answered on 2024-07-01, so "answered up
    // to" 30 June leaves only 1.
    const QList<Caso> casos{
        {"every author", [](auto&) {}, {"7", "6", "5", "4", "3", "2", "1"}},
        {"one author", [](auto& v) { autor(v, "jlopez"); }, {"7"}},
        {"of two of one name, the one chosen", [](auto& v) { autor(v, "jlopez2"); }, {"6"}},
        {"entry from", [](auto& v) { v.dtpFDesde->setDate(dia("2025-02-04")); }, {"7", "6", "5", "4"}},
        {"entry on one day",
         [](auto& v) {
             v.dtpFDesde->setDate(dia("2024-06-20"));
             v.dtpFHasta->setDate(dia("2024-06-20"));
         },
         {"2"}},
        {"entry from after up to",
         [](auto& v) {
             v.dtpFDesde->setDate(dia("2025-01-02"));
             v.dtpFHasta->setDate(dia("2025-01-01"));
         },
         {}},
        {"answered from: the unanswered go",
         [](auto& v) { v.dtpFDesdeC->setDate(dia("2024-03-25")); },
         {"2", "1"}},
        {"answered up to", [](auto& v) { v.dtpFHastaC->setDate(dia("2024-06-30")); }, {"1"}},
        {"delivered", [](auto& v) { v.dtpFDesdeE->setDate(dia("2024-01-01")); }, {"1"}},
        {"author and answer",
         [](auto& v) {
             // This code is not among the choices, so no author is applied and the answer date
             // alone picks suggestions 2 and 1.
             autor(v, "rmartin");
             v.dtpFDesdeC->setDate(dia("2024-01-01"));
         },
         {"2", "1"}},
    };
    for (const Caso& caso : casos) {
        ventana.cmbAutor->setCurrentIndex(0);
        for (OptionalDateEdit* fecha : {ventana.dtpFDesde, ventana.dtpFHasta, ventana.dtpFDesdeC,
                                        ventana.dtpFHastaC, ventana.dtpFDesdeE, ventana.dtpFHastaE}) {
            fecha->setDate(QDate());
        }
        caso.filtrar(ventana);
        test::control<QPushButton>(&ventana, QStringLiteral("BotBuscar"))->click();
        EXPECT_EQ(codigos(ventana), caso.codigos) << caso.nombre;
    }
    // The retired author is no choice: "Todos" stays and lists everyone.
    EXPECT_EQ(ventana.cmbAutor->findData(QStringLiteral("rmartin")), -1);

    // The rows are still those of the last case, 2 and 1. The author and date set below would
    // leave only suggestion 7 if they were applied at once.
    const QStringList listadas = codigos(ventana);
    autor(ventana, "jlopez");
    ventana.dtpFDesde->setDate(dia("2000-01-01"));
    EXPECT_EQ(codigos(ventana), listadas) << "no search, no change";
}

// The picker's employee filters by his code, also one added after the list opened.
TEST_F(SeguimientoTest, ThePickedAuthorFiltersByHisCode) {
    SeguimientoSugerencias& ventana = abrir();
    // Inserted after the window filled its authors, so the new employee can be reached only
    // through the picker. The doubled apostrophe is how SQL writes a single one inside a text.
    run(QStringLiteral(
        "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM) VALUES ('poneil2', 'Patricia O''Neil "
        "Ruiz', 'F', '2026-01-01')"));
    anadir(6, "poneil2", "2026-01-20");
    // Set up before the click, because it has to be ready when the picker appears. It selects the
    // row by code and accepts; the cast relies on the dialog being a PickerBase.
    responder.answer([](QDialog& dialogo) {
        auto& selector = static_cast<PickerBase&>(dialogo);
        selector.lista().select(selector.lista().position(QStringLiteral("poneil2")));
        test::control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
    });
    QTest::mouseClick(ventana.imgListado, Qt::LeftButton);
    EXPECT_EQ(ventana.cmbAutor->currentText(), QStringLiteral("Patricia O'Neil Ruiz"));
    EXPECT_EQ(ventana.cmbAutor->currentIndex(), ventana.cmbAutor->count() - 1) << "appended";
    // Picking an author only sets the control; the list follows once the search runs.
    ventana.BuscarSugerencias();
    EXPECT_EQ(codigos(ventana), QStringList{"6"});
}

// The popup holds the list's commands, "Detalle ..." its default; the view buttons switch the views.
TEST_F(SeguimientoTest, PopupAndViews) {
    SeguimientoSugerencias& ventana = abrir();
    // Separators are written as "-", so the comparison covers the grouping of the commands as well
    // as their order.
    QStringList entradas;
    for (QAction* accion : ventana.comandos().popup()->actions()) {
        entradas << (accion->isSeparator() ? QStringLiteral("-") : accion->text());
    }
    EXPECT_EQ(entradas, (QStringList{"Detalle ...", "-", "Buscar", "-", "Imprimir ...", "Exportar", "-",
                                     "Ver", "Alinear"}));
    EXPECT_EQ(ventana.comandos().popup()->defaultAction(),
              ventana.comandos().item(QStringLiteral("mnuContestar")));
    test::control<QPushButton>(&ventana, QStringLiteral("botVista(1)"))->click();
    EXPECT_EQ(ventana.lista().view(), RegisterList::View::Icons);
    test::control<QPushButton>(&ventana, QStringLiteral("botVista(0)"))->click();
    EXPECT_EQ(ventana.lista().view(), RegisterList::View::Report);
}

// Esc closes nothing, from the window or from its list: the list closes by "Salir" or the close box.
TEST_F(SeguimientoTest, EscLeavesTheListOpen) {
    // A QPointer becomes null when its object is destroyed, which is how the test tells a closed
    // window from an open one.
    QPointer<SeguimientoSugerencias> ventana = &abrir();
    QTest::keyClick(ventana.data(), Qt::Key_Escape);
    QTest::keyClick(ventana->lista().activeView(), Qt::Key_Escape);
    // Deferred deletions wait for the event loop, which does not run here. Without this call a
    // window closed by Esc would still exist and the check below would pass wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(ventana.isNull());
    EXPECT_TRUE(ventana->isVisible());
    // The same steps with the button do destroy the window, which proves that the check above can
    // notice a closing.
    test::control<QPushButton>(ventana.data(), QStringLiteral("BotCancelar"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull());
}

// The report lists the rows shown, in their order, under the filter they follow: the last search's, not
// what the controls show since.
TEST_F(SeguimientoTest, PrintsTheListUnderTheAppliedFilter) {
    // The report is checked through the text of its PDF, so without the tool the test is skipped,
    // not failed.
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    SeguimientoSugerencias& ventana = abrir();
    ventana.dtpFDesde->setDate(dia("2025-01-01"));
    ventana.BuscarSugerencias();
    autor(ventana, "jlopez");
    ventana.dtpFHasta->setDate(dia("2025-12-31"));
    const QList<test::PaginaPdf> paginas = imprimir(ventana.comandos().button(QStringLiteral("BotImprimir")));
    ASSERT_EQ(paginas.size(), 1);
    const test::PaginaPdf& pagina = paginas.first();
    EXPECT_NE(pagina.buscar(QStringLiteral("LISTADO DE SUGERENCIAS")), nullptr);
    EXPECT_NE(pagina.buscar(QStringLiteral("Autor: Todos")), nullptr);
    const test::LineaPdf* alta = pagina.buscar(QStringLiteral("Fecha de alta:"));
    ASSERT_NE(alta, nullptr);
    EXPECT_EQ(alta->texto(), QStringLiteral("Fecha de alta: ") + General::shortDateText(QDate(2025, 1, 1)))
        << "no Hasta: it was not searched";
    EXPECT_NE(pagina.buscar(QStringLiteral("Número Descripción Fecha Alta Fecha Ent. Fecha Cont.")), nullptr);
    // Finds the two rows by the start of their descriptions; the pointers are asserted because
    // their positions are compared next.
    const test::LineaPdf* cinco = pagina.buscar(QStringLiteral("Poner el"));
    const test::LineaPdf* cuatro = pagina.buscar(QStringLiteral("Sustituir los formularios"));
    ASSERT_NE(cinco, nullptr);
    ASSERT_NE(cuatro, nullptr);
    // A smaller arriba() is higher on the page, so suggestion 5 is printed above 4.
    EXPECT_LT(cinco->arriba(), cuatro->arriba()) << "newest first, as listed";
    EXPECT_TRUE(cinco->texto().startsWith(QStringLiteral("5 "))) << cinco->texto().toStdString();
    // The entry date ends the line only if the delivery and answer columns to its right were left
    // blank.
    EXPECT_TRUE(cinco->texto().endsWith(General::shortDateText(QDate(2026, 1, 12))))
        << "no answer nor delivery dates";
    EXPECT_EQ(pagina.buscar(QStringLiteral("Colocar un segundo")), nullptr);
    EXPECT_NE(pagina.buscar(QStringLiteral("Página 1 de 1")), nullptr);
}

// The plain sheet: one row per listed suggestion in the list's order, dates as dates, user text as text;
// LibreOffice reads it back.
TEST_F(SeguimientoTest, ExportsThePlainSheet) {
    // Gives suggestion 2 a description that a sheet would take for a formula, and a name with a
    // line break in it; the break must be gone in the cell, giving "DirecciónGeneral".
    run(QStringLiteral(
        "UPDATE KALSUG SET SUGCDES = '=1+1', SUGCCOP = 'Dirección' || char(13) || char(10) || 'General' "
        "WHERE SUG1COD = 2"));
    SeguimientoSugerencias& ventana = abrir();
    // Keeps suggestions 2, of 20 June, and 1, of 11 March: sheet rows 2 and 3 below the headings,
    // with row 4 empty.
    ventana.dtpFHasta->setDate(dia("2024-06-30"));
    ventana.BuscarSugerencias();
    ventana.comandos().button(QStringLiteral("BotExportar"))->click();
    spreadsheet::Workbook libro = ultimoLibro();
    const spreadsheet::Worksheet& hoja = *libro.sheet(0);
    const QStringList cabeceras{
        "Código",  "Autor",           "Destinatario 1", "Destinatario 2", "Destinatario 3",     "Descripción",
        "F. alta", "F. contestación", "F. entrega",     "Contestada por", "Usuario registrador"};
    EXPECT_EQ(rowTexts(hoja, 1, 11), cabeceras);
    const auto fila = [&hoja](int numero) { return rowTexts(hoja, numero, 11); };
    EXPECT_EQ(fila(2), (QStringList{"2", "Ramón Martín Gil", "Calidad", "", "", "=1+1", "20/06/2024",
                                    "01/07/2024", "", "DirecciónGeneral", "María García Pérez"}));
    EXPECT_EQ(fila(3).mid(0, 3), (QStringList{"1", "Ramón Martín Gil", "Dirección"}));
    EXPECT_EQ(fila(4).join(QString()), QString());
    // The texts compared above cannot tell a date from a text that looks like one, so the kind of
    // the cell is checked too. Positions are row and column from 1: column 6 is the description, 7
    // the entry date and 9 the delivery.
    EXPECT_EQ(hoja.value({2, 6}).kind, spreadsheet::CellKind::Text);
    EXPECT_EQ(hoja.value({2, 7}).kind, spreadsheet::CellKind::Date);
    EXPECT_EQ(hoja.value({2, 9}).kind, spreadsheet::CellKind::Empty) << "no delivery: nothing written";

    test::LibreOffice calc;
    if (calc.installed()) {
        const auto lineas = calc.csvLines(abiertos.last());
        ASSERT_TRUE(lineas.has_value());
        EXPECT_EQ(lineas->value(1), QStringLiteral("2,Ramón Martín Gil,Calidad,,,=1+1,20/06/2024,01/07/2024,,"
                                                   "DirecciónGeneral,María García Pérez"));
    }
}

// The template of point 6 gets one band per listed row, in the list's order, each suggestion read again:
// one deleted meanwhile is left out.
TEST_F(SeguimientoTest, FillsTheTemplateOfItsPoint) {
    // Row 2 holds the fields and is repeated for each suggestion; the fixed texts in rows 1 and 3
    // show what happens around it.
    anadirPlantilla(1, 6,
                    {{QStringLiteral("A1"), QStringLiteral("Seguimiento")},
                     {QStringLiteral("A2"), QStringLiteral("[CÓDIGO]")},
                     {QStringLiteral("B2"), QStringLiteral("[AUTOR]")},
                     {QStringLiteral("C2"), QStringLiteral("[CONTESTADA] el [FECHA CONTESTACIÓN]")},
                     {QStringLiteral("D2"), QStringLiteral("[ENTREGADA]")},
                     {QStringLiteral("E2"), QStringLiteral("[DESCRIPCIÓN]")},
                     {QStringLiteral("F2"), QStringLiteral("[REGISTRADOR]")},
                     {QStringLiteral("A3"), QStringLiteral("Fin")}});
    SeguimientoSugerencias& ventana = abrir();
    ventana.dtpFHastaC->setDate(dia("2025-01-01"));
    ventana.BuscarSugerencias();
    // The cells below are tied to this order, suggestion 2 in sheet row 2 and suggestion 1 in row
    // 3, so the test stops if the list differs.
    ASSERT_EQ(codigos(ventana), (QStringList{"2", "1"}));
    ventana.comandos().button(QStringLiteral("BotExportar"))->click();
    spreadsheet::Workbook libro = ultimoLibro();
    const spreadsheet::Worksheet& hoja = *libro.sheet(0);
    EXPECT_EQ(celda(hoja, "A2"), QStringLiteral("2"));
    EXPECT_EQ(celda(hoja, "B2"), QStringLiteral("Ramón Martín Gil"));
    // A date inside a longer text is written day first with its zeros.
    EXPECT_EQ(celda(hoja, "C2"), QStringLiteral("Sí el 01/07/2024"));
    EXPECT_EQ(celda(hoja, "D2"), QStringLiteral("No"));
    EXPECT_EQ(celda(hoja, "A3"), QStringLiteral("1"));
    EXPECT_EQ(celda(hoja, "D3"), QStringLiteral("Sí"));
    EXPECT_TRUE(celda(hoja, "E3").startsWith(QStringLiteral("Colocar un segundo extintor"))) << "one line";
    EXPECT_EQ(celda(hoja, "F3"), QStringLiteral("María García Pérez"));
    // Two suggestions take one row more than the template had, so "Fin" moves down from A3 to A4.
    EXPECT_EQ(celda(hoja, "A4"), QStringLiteral("Fin"));

    // Deleted without a new search: the window still lists 2 and 1, but the export reads them
    // again and finds only 1, which moves up to row 2.
    run(QStringLiteral("DELETE FROM KALSUG WHERE SUG1COD = 2"));
    ventana.comandos().button(QStringLiteral("BotExportar"))->click();
    // Makes sure that the second export opened a workbook of its own; otherwise ultimoLibro()
    // would hand back the first.
    ASSERT_EQ(abiertos.size(), 2);
    spreadsheet::Workbook segundo = ultimoLibro();
    EXPECT_EQ(celda(*segundo.sheet(0), "A2"), QStringLiteral("1"));
    // Looks down the first column past the end of the filled part, so a band left over for the
    // deleted suggestion would be found.
    for (int fila = 1; fila <= 5; ++fila) {
        EXPECT_NE(segundo.sheet(0)->text({fila, 1}), QStringLiteral("2")) << fila;
    }
}

} // namespace
