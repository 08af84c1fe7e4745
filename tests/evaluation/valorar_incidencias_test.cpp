/*
 * Exercises the list of incidences to be valued: which rows a role may see, how the filter narrows
 * them, how they sort, and what the report and the exports take from them. The list exists at most
 * once; Mostrar opens it and cargado finds it, so the tests reach it through that pair. Changing a
 * filter control does nothing until the search button is pressed, and the tests lean on that
 * difference throughout. The last tests open an evaluation window from the list and check that its
 * save refreshes the right row, or nothing when the list is gone.
 */
#include "valoracion_fixture.h"

#include <excel_templates.h>

#include <evaluation/datos_valoracion.h>
#include <evaluation/funcionalidades_evaluation.h>
#include <evaluation/valorar_incidencia.h>
#include <evaluation/valorar_incidencias.h>

#include <foundation/database_texts.h>
#include <foundation/funcionalidades.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/ayuda_registrada.h>
#include <support/libreoffice.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace dovra;

namespace {

// Opens the one list, presses its search button and adds incidences to the sample. Only the list
// is closed at the end; a test that opens evaluation windows closes them itself.
class ValorarIncidenciasTest : public test::ValoracionTest {
protected:
    // cargado gives null when the test has already closed the list. The list goes before the base
    // class takes down the session it works on.
    void TearDown() override {
        if (ValorarIncidencias* lista = ValorarIncidencias::cargado()) {
            lista->close();
        }
        test::ValoracionTest::TearDown();
    }
    // The reference holds until the list closes, after which it must not be used; the tests that
    // close the list ask cargado again.
    ValorarIncidencias& abrir() {
        ValorarIncidencias::Mostrar(session);
        ValorarIncidencias* lista = ValorarIncidencias::cargado();
        EXPECT_NE(lista, nullptr);
        return *lista;
    }
    // The codes in the order shown, so one comparison checks both which rows are listed and how
    // they are sorted.
    static QStringList codigos(ValorarIncidencias& ventana) {
        QStringList lista;
        for (int i = 0; i < ventana.lista().count(); ++i) {
            lista << ventana.lista().code(i);
        }
        return lista;
    }
    static void buscar(ValorarIncidencias& ventana) {
        test::control<QPushButton>(&ventana, QStringLiteral("BotBuscar"))->click();
    }
    // Stores an incidence without origin, class or valuations. Call it before abrir, since the
    // list reads its rows on opening. The description is taken as UTF-8 so that accents survive.
    void incidencia(qint32 numero, int tipo, const char* descripcion) {
        run(QStringLiteral(
                "INSERT INTO KALINC (INC1COD, INCDFEC, INCNTIP, INCNGRA, USU2COD, DET2USU, INCCDES) "
                "VALUES (?, '2025-10-01', ?, 2, 'mgarcia', 'mgarcia', ?)"),
            {numero, tipo, QString::fromUtf8(descripcion)});
    }
};

// The sample incidences newest first, padded to the width of the next number, with their names and
// valuations; the kind's picture key in the last column.
TEST_F(ValorarIncidenciasTest, ListsTheIncidencesNewestFirst) {
    ValorarIncidencias& ventana = abrir();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Valorar y calificar incidencias"));
    EXPECT_EQ(codigos(ventana), (QStringList{"7", "6", "5", "4", "3", "2", "1"}));
    RegisterList& lista = ventana.lista();
    // Rows are found by code, not by a fixed index, so these checks do not depend on the order
    // tested above. Columns 4, 5 and 7 hold the gravity, the V.R. and the V.G.
    const int cuarta = lista.position(QStringLiteral("4"));
    EXPECT_EQ(lista.text(cuarta, 2), QStringLiteral("Elena Ortiz Blasco"));
    EXPECT_EQ(lista.text(cuarta, 3), QStringLiteral("María García Pérez"));
    EXPECT_EQ(lista.text(cuarta, 4), QStringLiteral("2"));
    EXPECT_EQ(lista.text(cuarta, 5), QStringLiteral("5"));
    EXPECT_EQ(lista.text(cuarta, 7), QStringLiteral("4"));
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("3")), 5), QString()) << "not rated: empty";
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("5")), 9), QString()) << "no kind, no picture";
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("2")), 9), QStringLiteral("2"));
}

// The role decides the rows at load and at every "Buscar": a decider his groups' incidences, a user whose
// grant cannot be read (or has none) nothing at all, and the commands on rows follow. A grant that cannot
// be read is told, with the search's failure.
TEST_F(ValorarIncidenciasTest, TheRoleDecidesTheRowsAtEverySearch) {
    // This user heads one group and holds the job position that heads another, so the incidences
    // of both are listed: 4, 3 and 1 out of seven.
    comoUsuario("dnavarro", 4);
    ValorarIncidencias& ventana = abrir();
    EXPECT_EQ(ventana.intEspecial(), 4);
    EXPECT_EQ(codigos(ventana), (QStringList{"4", "3", "1"}));

    // The grant changes in the database while the list stays open; the next search has to pick it
    // up.
    rol("dnavarro", 0);
    buscar(ventana);
    EXPECT_EQ(codigos(ventana).size(), 7) << "the grant is asked again";

    // Removes the grant altogether. The role then reads as -1, which must not be taken for role 0,
    // the one that sees every row.
    rol("dnavarro", -1);
    buscar(ventana);
    EXPECT_EQ(ventana.intEspecial(), -1);
    EXPECT_TRUE(codigos(ventana).isEmpty());
    // With no row listed there is nothing to value, print or export, so these buttons must be off.
    for (const char* boton : {"botValorar", "BotImprimir", "BotExportar"}) {
        EXPECT_FALSE(ventana.comandos().button(QLatin1String(boton))->isEnabled()) << boton;
    }

    EXPECT_TRUE(responder.messages().isEmpty()) << "no grant is no failure";

    // A full grant is put back before the table is dropped, so the user would be entitled to all
    // seven rows and only the failed query can account for the empty list.
    rol("dnavarro", 0);
    // A missing table makes the query itself fail, unlike a missing grant, which is an ordinary
    // empty answer. Both show no rows, but only the failure may bring up a message.
    run(QStringLiteral("DROP TABLE ACCPYF"));
    buscar(ventana);
    EXPECT_TRUE(codigos(ventana).isEmpty()) << "a failed question shows nothing";
    EXPECT_EQ(
        responder.messages(),
        QStringList{QStringLiteral("Error inesperado. Se ha producido un error al procesar la búsqueda.")});
}

// A grant that cannot be read when the list opens: nothing listed, and the load's failure told.
TEST_F(ValorarIncidenciasTest, AGrantThatCannotBeReadAtLoadIsTold) {
    // Renaming the table before the list opens makes the very first reading of the grant fail.
    // Comparing the whole list of messages also proves that the failure is told once and not
    // repeated.
    run(QStringLiteral("ALTER TABLE ACCPYF RENAME TO ACCPYF_FUERA"));
    ValorarIncidencias& ventana = abrir();
    EXPECT_TRUE(codigos(ventana).isEmpty());
    EXPECT_EQ(responder.messages(), QStringList{DatabaseTexts::formLoadFailure()});
}

// The filter table: each control, applied only by "Buscar", compared by codes and on the right column.
TEST_F(ValorarIncidenciasTest, FiltersApplyAtSearch) {
    ValorarIncidencias& ventana = abrir();
    // The function sets the controls as a user would, and the codes are those expected after the
    // search, newest first.
    struct Caso {
        const char* nombre;
        std::function<void(ValorarIncidencias&)> filtrar;
        QStringList codigos;
    };
    // Chooses an origin by the code stored with the entry. The kind must be set before this,
    // because the origin list is filled from it and findData would otherwise find nothing.
    const auto origen = [](ValorarIncidencias& v, const char* codigo) {
        v.txtOrigen->setCurrentIndex(v.txtOrigen->findData(QLatin1String(codigo)));
    };
    const QList<Caso> casos{
        {"every control at its start", [](auto&) {}, {"7", "6", "5", "4", "3", "2", "1"}},
        {"kind", [](auto& v) { v.txtTipo->setCurrentIndex(3); }, {"6", "4", "3"}},
        {"kind and origin by code",
         [&origen](auto& v) {
             // The entries of the kind list follow the kind codes, with 0 standing for all, so
             // index 3 is the internal processes.
             v.txtTipo->setCurrentIndex(3);
             origen(v, "eortiz");
         },
         {"4"}},
        {"gravity 4 or more on G., not on VR", [](auto& v) { v.txtGra->setCurrentIndex(4); }, {"3", "1"}},
        {"gravity = 2",
         [](auto& v) {
             // Choosing a gravity sets the operator to ">=". The first click turns it to "<=" and
             // the second to "=", leaving the incidences of gravity exactly 2.
             v.txtGra->setCurrentIndex(2);
             QTest::mouseClick(v.LabCompara, Qt::LeftButton);
             QTest::mouseClick(v.LabCompara, Qt::LeftButton);
         },
         {"7", "4"}},
        {"V.R. rated", [](auto& v) { v.OptValRes1->setChecked(true); }, {"7", "4", "2", "1"}},
        {"V.R. not rated", [](auto& v) { v.OptValRes2->setChecked(true); }, {"6", "5", "3"}},
        {"both rated",
         [](auto& v) {
             // The two groups of options are independent and must both hold: 7 has a V.R. but no
             // V.G., so it drops out of the rows that the V.R. test alone would keep.
             v.OptValRes1->setChecked(true);
             v.OptValGer1->setChecked(true);
         },
         {"4", "2", "1"}},
        {"V.G. not rated", [](auto& v) { v.OptValGer2->setChecked(true); }, {"7", "6", "5", "3"}},
        {"class",
         [](auto& v) { v.txtClase->setCurrentIndex(v.txtClase->findData(QStringLiteral("PRC"))); },
         {"6", "4"}},
        {"one day",
         [](auto& v) {
             // The same day in both bounds still finds the incidence of that day, so both ends are
             // included.
             v.dtpFDesde->setDate(QDate(2025, 6, 23));
             v.dtpFHasta->setDate(QDate(2025, 6, 23));
         },
         {"4"}},
        {"from after to",
         [](auto& v) {
             // Bounds the wrong way round match no date, and the result is an empty list.
             v.dtpFDesde->setDate(QDate(2025, 7, 1));
             v.dtpFHasta->setDate(QDate(2025, 6, 1));
         },
         {}},
    };
    for (const Caso& caso : casos) {
        // One window serves all the entries, so every control goes back to its start before the
        // next filter is set. A null date lifts its bound, and setting the kind to all also
        // empties the origin list.
        ventana.txtTipo->setCurrentIndex(0);
        ventana.txtGra->setCurrentIndex(0);
        ventana.txtClase->setCurrentIndex(0);
        ventana.OptValRes3->setChecked(true);
        ventana.OptValGer3->setChecked(true);
        ventana.dtpFDesde->setDate({});
        ventana.dtpFHasta->setDate({});
        caso.filtrar(ventana);
        buscar(ventana);
        EXPECT_EQ(codigos(ventana), caso.codigos) << caso.nombre;
    }
    // The kind is changed without a search; the rows must stay as the last search left them.
    const QStringList listadas = codigos(ventana);
    ventana.txtTipo->setCurrentIndex(1);
    EXPECT_EQ(codigos(ventana), listadas) << "no search, no change";
}

// The operator starts at ">=" after "Todas", turns round on each click, and goes with "Todas"; the origin
// list follows the kind.
TEST_F(ValorarIncidenciasTest, OperatorAndOriginControls) {
    ValorarIncidencias& ventana = abrir();
    // With every gravity accepted there is nothing to compare, so the operator cannot be clicked.
    EXPECT_FALSE(ventana.LabCompara->isEnabled());
    ventana.txtGra->setCurrentIndex(4);
    EXPECT_EQ(ventana.LabCompara->text(), QStringLiteral(">="));
    QStringList vistos;
    // Three clicks go through all the operators and come back to the first.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(ventana.LabCompara, Qt::LeftButton);
        vistos << ventana.LabCompara->text();
    }
    EXPECT_EQ(vistos, (QStringList{"<=", "=", ">="}));
    // Going back to all gravities clears the operator, and the next choice starts at ">=" again
    // rather than at the last one used.
    ventana.txtGra->setCurrentIndex(0);
    EXPECT_EQ(ventana.LabCompara->text(), QString());
    ventana.txtGra->setCurrentIndex(2);
    EXPECT_EQ(ventana.LabCompara->text(), QStringLiteral(">="));

    EXPECT_FALSE(ventana.txtOrigen->isEnabled());
    // Kind 2 fills the origins with suppliers, shown as code and name after the entry for all of
    // them. Going back to every kind below empties the list and turns its button off.
    ventana.txtTipo->setCurrentIndex(2);
    EXPECT_TRUE(ventana.txtOrigen->isEnabled());
    EXPECT_EQ(ventana.txtOrigen->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(ventana.txtOrigen->itemText(1), QStringLiteral("1 - Aceros del Norte, S.A."));
    ventana.txtTipo->setCurrentIndex(0);
    EXPECT_EQ(ventana.txtOrigen->count(), 0);
    EXPECT_FALSE(ventana.imgListado->isEnabled());
}

// Sorting by number is numeric past the padding and past 16 bits; the pad width is the next number's.
TEST_F(ValorarIncidenciasTest, TheNumberColumnSortsAsNumbers) {
    // 40000 does not fit in a signed 16-bit integer, whose largest value is 32767, and 100 is
    // wider than the padding. Sorted as plain text, 100 would come before 2.
    incidencia(40000, 3, "Grande");
    incidencia(100, 3, "Media");
    ValorarIncidencias& ventana = abrir();
    // The width comes from the next number to be given, not from the largest one stored, so rows
    // inserted past the counter are wider than the padding.
    EXPECT_EQ(ventana.anchoRelleno(), 1);
    RegisterList& lista = ventana.lista();
    EXPECT_EQ(codigos(ventana).first(), QStringLiteral("40000"));
    // The list opens newest first, so the first sort on this column turns it to ascending and the
    // second one back to descending, marked "D".
    lista.sortByColumn(0);
    EXPECT_EQ(codigos(ventana), (QStringList{"1", "2", "3", "4", "5", "6", "7", "100", "40000"}));
    lista.sortByColumn(0);
    EXPECT_EQ(codigos(ventana).first(), QStringLiteral("40000"));
    EXPECT_EQ(lista.sortMark(0), QStringLiteral("D"));
}

// What the report and the exports read of a listed row is the incidence as read, for every row (no kind,
// not rated, without dates, past 16 bits, a gravity of two digits), in any order the list shows; after a
// save, the new valuations, their dates and class, the rest as read.
TEST_F(ValorarIncidenciasTest, TheListedRowsGiveTheIncidencesAsRead) {
    incidencia(40000, 3, "Grande");
    // A gravity of two digits and a negative valuation are values that a row keeping only its
    // displayed text could easily lose.
    run(QStringLiteral("UPDATE KALINC SET INCNGRA = 12, INCNVAG = -1 WHERE INC1COD = 40000"));
    std::vector<IncidenciaValorada> leidas;
    // The reference rows are read straight from the database before the list opens, so they do not
    // pass through the list at all.
    ASSERT_TRUE(DatosValoracion::CargarIncidencias(session.cnnConexion, 0, {}, leidas).ok());
    // Turns a row into texts so that one comparison covers its fields and a failure prints them
    // readably. A null date becomes an empty text, so missing dates are compared too.
    const auto comoLeida = [](const IncidenciaValorada& f) {
        return QStringList{QString::number(f.numero),
                           f.fecha.toString(Qt::ISODate),
                           QString::number(f.tipo),
                           f.origenNombre,
                           f.detectorNombre,
                           QString::number(f.gravedad),
                           QString::number(f.valoracionResponsable),
                           f.fechaResponsable.toString(Qt::ISODate),
                           QString::number(f.valoracionGerente),
                           f.fechaGerente.toString(Qt::ISODate),
                           f.descripcion,
                           f.solucion,
                           f.claseCodigo,
                           f.claseDescripcion,
                           f.registradorNombre};
    };
    ValorarIncidencias& ventana = abrir();
    RegisterList& lista = ventana.lista();
    ASSERT_EQ(lista.count(), int(leidas.size()));
    // -1 stands for the order in which the list opened. The second round sorts by column 1, which
    // moves the rows about and would expose a link between row and incidence based on the original
    // position.
    for (const int columna : {-1, 1}) {
        if (columna >= 0) {
            lista.sortByColumn(columna);
        }
        for (const IncidenciaValorada& leida : leidas) {
            const int posicion = lista.position(QString::number(leida.numero));
            EXPECT_EQ(comoLeida(ventana.filaMostrada(posicion)), comoLeida(leida)) << leida.numero;
        }
    }

    // Refreshes the row as a save does: V.R. 3 with its date, no V.G. and no date for it, and a
    // new class. The remaining fields are not passed, so they must stay as they were read.
    ventana.ActualizarLista(40000, 3, 0, QDate(2026, 1, 2), {}, QStringLiteral("PRC"),
                            QStringLiteral("Otra clase"));
    // The expected row is a copy of the one read, changed only in what the refresh passes. The
    // search cannot miss, as 40000 was inserted at the start.
    IncidenciaValorada esperada = *std::find_if(
        leidas.begin(), leidas.end(), [](const IncidenciaValorada& f) { return f.numero == 40000; });
    esperada.valoracionResponsable = 3;
    esperada.fechaResponsable = QDate(2026, 1, 2);
    esperada.valoracionGerente = 0;
    esperada.claseCodigo = QStringLiteral("PRC");
    esperada.claseDescripcion = QStringLiteral("Otra clase");
    const int posicion = lista.position(QStringLiteral("40000"));
    EXPECT_EQ(comoLeida(ventana.filaMostrada(posicion)), comoLeida(esperada));
    // The gravity keeps both digits after the refresh, and a valuation of 0 is shown as an empty
    // cell rather than as a zero.
    EXPECT_EQ(lista.text(posicion, 4), QStringLiteral("12"));
    EXPECT_EQ(lista.text(posicion, 5), QStringLiteral("3"));
    EXPECT_EQ(lista.text(posicion, 7), QString());
}

// The report prints the filter of the last "Buscar" and the listed rows, not the controls changed since.
TEST_F(ValorarIncidenciasTest, TheReportPrintsTheAppliedFilter) {
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    ValorarIncidencias& ventana = abrir();
    // These two controls are set and searched, so they are the filter in force; the operator is
    // the ">=" that comes with choosing a gravity.
    ventana.txtTipo->setCurrentIndex(3);
    ventana.txtGra->setCurrentIndex(2);
    buscar(ventana);
    // Changed without a search. A report that read the controls would print another kind and no
    // gravity test.
    ventana.txtTipo->setCurrentIndex(1);
    ventana.txtGra->setCurrentIndex(0);
    const QList<test::PaginaPdf> paginas =
        imprimir(test::control<QPushButton>(&ventana, QStringLiteral("BotImprimir")));
    ASSERT_EQ(paginas.size(), 1);
    const test::PaginaPdf& pagina = paginas.first();
    ASSERT_NE(pagina.buscar(QStringLiteral("INCIDENCIAS")), nullptr);
    const test::LineaPdf* tipo = pagina.buscar(QStringLiteral("Tipo de incidencia:"));
    ASSERT_NE(tipo, nullptr);
    EXPECT_TRUE(tipo->texto().contains(QStringLiteral("Incidencias de procesos internos")))
        << tipo->texto().toStdString();
    const test::LineaPdf* gravedad = pagina.buscar(QStringLiteral("Gravedad:"));
    ASSERT_NE(gravedad, nullptr);
    EXPECT_TRUE(gravedad->texto().contains(QStringLiteral(">= 2"))) << gravedad->texto().toStdString();
    EXPECT_NE(pagina.buscar(QStringLiteral("Elena Ortiz Blasco")), nullptr);
    // buscar gives null when no line holds the text. The name belongs to a customer claim, which a
    // search for internal processes leaves out.
    EXPECT_EQ(pagina.buscar(QStringLiteral("Ferreterías")), nullptr) << "a row the search left out";
}

// The plain sheet: the list's rows as the list shows them, kind 0 named "Sin tipo", user text as text
// (a formula-like description stays a text); read back through LibreOffice.
TEST_F(ValorarIncidenciasTest, ThePlainSheetExportsTheListedRows) {
    run(QStringLiteral("UPDATE PLAFYF SET FYFBHAB = 'F' WHERE FUP3COD = 3"));
    // The description begins like a formula and holds a line break, quotes and a word in brackets
    // like a template marker. The cell expected below keeps all of it as text except the line
    // break, which is dropped.
    run(QStringLiteral("UPDATE KALINC SET INCCDES = ? WHERE INC1COD = 5"),
        {QStringLiteral("=cmd|' /C calc'!A0\r\n[DESCRIPCIÓN] \"comillas\"")});
    ValorarIncidencias& ventana = abrir();
    test::control<QPushButton>(&ventana, QStringLiteral("BotExportar"))->click();
    ASSERT_EQ(abiertos.size(), 1);
    spreadsheet::Workbook libro = ultimoLibro();
    const spreadsheet::Worksheet& hoja = *libro.sheet(0);
    const auto celda = [&hoja](const char* direccion) { return ReportsEnvironment::celda(hoja, direccion); };
    EXPECT_EQ(celda("A1"), QStringLiteral("Código"));
    EXPECT_EQ(celda("J1"), QStringLiteral("Tipo incidencia"));
    // The heading is row 1 and the incidences follow newest first, so 7, 6 and 5 take rows 2, 3
    // and 4, and incidence 1 ends at row 8. That is why A9 must be empty.
    EXPECT_EQ(celda("A4"), QStringLiteral("5"));
    EXPECT_EQ(celda("J4"), QStringLiteral("Sin tipo"));
    EXPECT_EQ(celda("K4"), QStringLiteral("=cmd|' /C calc'!A0[DESCRIPCIÓN] \"comillas\""));
    EXPECT_EQ(celda("J5"), QStringLiteral("Incidencias de procesos internos"));
    EXPECT_EQ(celda("M5"), QStringLiteral("PRC Proceso fuera de control"));
    EXPECT_EQ(celda("A9"), QString());

    // The checks that need LibreOffice come last, so a machine without it has still run all those
    // above before the test is skipped.
    test::LibreOffice office;
    if (!office.installed()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    const std::optional<QStringList> lineas = office.csvLines(abiertos.first());
    ASSERT_TRUE(lineas);
    ASSERT_GE(lineas->size(), 8);
    // Lines count from 0, so index 3 is sheet row 4. Finding the formula text itself in the CSV
    // shows that LibreOffice took the cell as text and did not evaluate it.
    EXPECT_TRUE(lineas->at(3).contains(QStringLiteral("=cmd|"))) << lineas->at(3).toStdString();
    EXPECT_TRUE(lineas->at(3).contains(QStringLiteral("Sin tipo")));
}

// The template: the incidences as stored at export time, every marker; kind 0 is "Sin tipo".
TEST_F(ValorarIncidenciasTest, TheTemplateExportReadsTheStoredIncidences) {
    // The markers go along row 2 of the template, and each incidence takes one row from there
    // down. The position in this list is also the column in which the value is expected.
    const QStringList marcas{"[CÓDIGO]", "[CTIPO]", "[VALR]",       "[DECISORES]",
                             "[CLASE]",  "[COSTE]", "[DESCRIPCIÓN]"};
    test::storeExcelTemplate(session.cnnConexion,
                             {.numero = 1,
                              .punto = 3,
                              .nombre = QStringLiteral("Valoración"),
                              .fichero = QStringLiteral("valoracion")},
                             test::workbookWith(test::alongRow(2, marcas)));
    ValorarIncidencias& ventana = abrir();
    // The cost changes in the database after the list has read its rows, so only an export that
    // reads the incidences again can show the new text.
    run(QStringLiteral("UPDATE KALINC SET INCCCOS = 'cambiado' WHERE INC1COD = 1"));
    test::control<QPushButton>(&ventana, QStringLiteral("BotExportar"))->click();
    ASSERT_EQ(abiertos.size(), 1);
    spreadsheet::Workbook libro = ultimoLibro();
    const spreadsheet::Worksheet& hoja = *libro.sheet(0);
    const auto fila = [&hoja](int numero) { return rowTexts(hoja, numero, 7); };
    EXPECT_EQ(fila(4),
              (QStringList{"5", "Sin tipo", "", "", "", "", "Incidencia sin tipo recibida por teléfono."}));
    // Incidence 1 is the last of seven, hence row 8. Its two deciders share one cell, separated by
    // a comma, and its missing class leaves the cell empty.
    EXPECT_EQ(fila(8), (QStringList{"1", "Reclamaciones de clientes", "4",
                                    "David Navarro Lasheras, Elena Ortiz Blasco", "", "cambiado",
                                    "El pedido 2025/118 llegó con diez días de retraso."}));
}

// F1 opens the page, Esc closes the window; the dispatcher opens the one list.
TEST_F(ValorarIncidenciasTest, HelpAndDispatcher) {
    // The list's function must be registered before it can be looked up by its key.
    evaluation::registrarEvaluation();
    // Run twice on purpose: the second call must find the list already open. One Esc below is then
    // enough to leave none.
    for (int vez = 0; vez < 2; ++vez) {
        (*funcionalidadRegistrada(QStringLiteral("RCA_VAL")))(session);
    }
    ValorarIncidencias* ventana = ValorarIncidencias::cargado();
    ASSERT_NE(ventana, nullptr);
    // Created before the key is pressed, because it has to be in place to record the help page
    // asked for.
    test::AyudaRegistrada ayuda;
    QTest::keyClick(ventana, Qt::Key_F1);
    EXPECT_EQ(ayuda.claves, (QStringList{"RCA_VAL"}));
    QTest::keyClick(ventana, Qt::Key_Escape);
    // Closing only schedules the deletion, so it is carried out here before asking whether the
    // list is gone.
    test::flushDeferredDeletes();
    EXPECT_EQ(ValorarIncidencias::cargado(), nullptr) << "Esc is the cancel button's";
}

// A number past 16 bits refreshes its row like any other after the evaluation window saved.
TEST_F(ValorarIncidenciasTest, ARowPast16BitsIsRefreshed) {
    incidencia(40000, 3, "Grande");
    const qint32 siguiente =
        valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'KALINC_NOC'")).toInt() + 1;
    ValorarIncidencias& ventana = abrir();
    RegisterList& lista = ventana.lista();
    lista.select(lista.position(QStringLiteral("40000")));
    // Space on the selected row opens its evaluation window, so the number goes from the list to
    // the window by the same path a user takes.
    QTest::keyClick(lista.activeView(), Qt::Key_Space);
    // The evaluation window reads its incidence once its show has been handled.
    QCoreApplication::processEvents();
    QPointer<ValorarIncidencia> valoracion;
    // The key press returns nothing, so the new window is looked for among the application's
    // top-level ones by its incidence number.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* v = qobject_cast<ValorarIncidencia*>(w); v && v->numero() == 40000) {
            valoracion = v;
        }
    }
    ASSERT_TRUE(valoracion);
    // Index 4 is valuation 5, above 3, so this save also takes the next non-conformity number. The
    // signal is sent by hand because setting the index from code does not emit it.
    valoracion->cmbValRes->setCurrentIndex(4);
    emit valoracion->cmbValRes->activated(4);
    // This button saves and then closes, which is why the pointer is expected to be null after the
    // pending deletions.
    valoracion->BotAceptar->click();
    test::flushDeferredDeletes();
    EXPECT_FALSE(valoracion) << "saved and closed";
    const int fila = lista.position(QStringLiteral("40000"));
    EXPECT_EQ(lista.text(fila, 5), QStringLiteral("5"));
    // Refreshing the row must not move the selection, or the user would lose their place in the
    // list after each valuation.
    EXPECT_EQ(lista.current(), fila);
    EXPECT_EQ(columna(40000, "NOC1NUM").toInt(), siguiente);
}

// An evaluation window that outlives its list saves without refreshing anything.
TEST_F(ValorarIncidenciasTest, ASaveAfterTheListClosedRefreshesNothing) {
    ValorarIncidencias& ventana = abrir();
    ventana.lista().select(ventana.lista().position(QStringLiteral("3")));
    ventana.AbrirValoracion();
    QCoreApplication::processEvents();
    QPointer<ValorarIncidencia> valoracion;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* v = qobject_cast<ValorarIncidencia*>(w); v && v->numero() == 3) {
            valoracion = v;
        }
    }
    ASSERT_TRUE(valoracion);
    // The list is closed and really deleted while the window opened from it is still up. A save
    // that reached for the list through a plain pointer would now touch freed memory.
    ventana.close();
    test::flushDeferredDeletes();
    ASSERT_EQ(ValorarIncidencias::cargado(), nullptr);
    valoracion->txtCoste->setText(QStringLiteral("90 €"));
    valoracion->BotGrabar->click();
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(columna(3, "INCCCOS").toString(), QStringLiteral("90 €"));
    // The teardown of this fixture closes only the list, so the evaluation window has to be closed
    // here. It has just been saved, so there is no change left to ask about.
    valoracion->close();
}

} // namespace
