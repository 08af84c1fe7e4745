/*
 * Drives the training plan's list window against the fixture's database: what it shows on opening,
 * its filters and sorting, its commands, and its printed and exported forms. A typical case
 * changes the stored courses with SQL, opens the list, sets a filter or runs a command, and
 * compares the course codes in row order. The window comes up filtered to the current year, so
 * many cases first move the planned dates into it. Answers to dialogs are queued in the responder
 * before the command that shows them.
 */
#include "formacion_fixture.h"

#include <excel_templates.h>

#include <training/cursos.h>
#include <training/detalle_curso.h>

#include <db/values.h>
#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>
#include <support/deferred_deletes.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace dovra;

namespace {

// Turns a date into the form the database keeps, for use as a query parameter.
QVariant iso(const QDate& dia) {
    return db::toStoredDate(dia);
}

class CursosTest : public test::FormacionTest {
protected:
    // Opens the list with the fixture's session as it stands, so data and grants a case needs on
    // opening must be changed before this call. The window is reached through cargado and is not
    // owned by the caller.
    Cursos& abrir() {
        Cursos::Mostrar(session);
        Cursos* lista = Cursos::cargado();
        EXPECT_NE(lista, nullptr);
        return *lista;
    }
    // Gives the codes in row order, so one comparison checks both which courses are listed and how
    // they are sorted.
    static QStringList codigos(Cursos& ventana) {
        QStringList lista;
        for (int i = 0; i < ventana.lista().count(); ++i) {
            lista << ventana.lista().code(i);
        }
        return lista;
    }
    // Chooses by the code kept as item data, not by the visible name, since two employees can
    // share a name. An unknown code gives index -1, which leaves nothing chosen.
    static void elegir(QComboBox* combo, const QString& codigo) {
        combo->setCurrentIndex(combo->findData(codigo));
    }
    // Sets every row one way or the other, so an earlier selection does not remain.
    static void seleccionar(Cursos& ventana, const QStringList& cursos) {
        for (int i = 0; i < ventana.lista().count(); ++i) {
            ventana.lista().setSelected(i, cursos.contains(ventana.lista().code(i)));
        }
    }
    void buscar(Cursos& ventana) {
        test::control<QPushButton>(&ventana, QStringLiteral("BotBuscar"))->click();
    }
    // Dates are built around the current year because the filter presets follow it; fixed years
    // would stop matching.
    const int anio = QDate::currentDate().year();
};

// At opening: the courses planned in the current year, bounds included, by planned date then code; the
// filter presets; the cells as the list shows them.
TEST_F(CursosTest, OpensOnThisYearsPlan) {
    run(QStringLiteral("DELETE FROM ACCCUR"));
    // Courses 10, 11 and 15 stand on the bounds of the year, 12 and 13 one day outside them, and
    // 14 has no planned date.
    anadirCurso(10, "P", iso(QDate(anio, 12, 31)), {}, {}, 12, 0);
    anadirCurso(11, "R", iso(QDate(anio, 1, 1)), iso(QDate(anio, 1, 2)), iso(QDate(anio, 1, 3)), 2.5, 0.5,
                false, true);
    anadirCurso(12, "P", iso(QDate(anio - 1, 12, 31)));
    anadirCurso(13, "P", iso(QDate(anio + 1, 1, 1)));
    anadirCurso(14, "P", {});
    anadirCurso(15, "C", iso(QDate(anio, 1, 1)), {}, {}, 0, 0, false, false);
    Cursos& ventana = abrir();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Plan de formación"));
    EXPECT_EQ(ventana.labTitulo->text(), QStringLiteral("Listado de formación"));
    // Courses 11 and 15 share 1 January, so the code decides between them; 10 follows on 31
    // December.
    EXPECT_EQ(codigos(ventana), (QStringList{"11", "15", "10"}));
    EXPECT_EQ(ventana.cmbEstado->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(ventana.cmbFormacion->currentText(), QStringLiteral("Todas"));
    for (QComboBox* combo : {ventana.cmbRecibido, ventana.cmbImpartido, ventana.cmbEvaluado}) {
        EXPECT_EQ(combo->currentText(), QStringLiteral("Todos"));
    }
    EXPECT_EQ(ventana.dtpPrevistaDesde->date(), QDate(anio, 1, 1));
    EXPECT_EQ(ventana.dtpPrevistaHasta->date(), QDate(anio, 12, 31));
    for (OptionalDateEdit* fecha :
         {ventana.dtpInicioDesde, ventana.dtpInicioHasta, ventana.dtpFinDesde, ventana.dtpFinHasta}) {
        EXPECT_FALSE(fecha->date().isValid());
        EXPECT_EQ(fecha->editor()->date(), QDate::currentDate()) << "a ticked picker starts at today";
    }
    RegisterList& lista = ventana.lista();
    // Row 0 is course 11, row 1 is 15 and row 2 is 10. Column 1 is the planned date, 4 the hours,
    // 5 the days and 6 the kind of training.
    EXPECT_EQ(lista.text(0, 1), General::shortDateText(QDate(anio, 1, 1)));
    EXPECT_EQ(lista.text(0, 4), QStringLiteral("       2,5"));
    EXPECT_EQ(lista.text(0, 5), QStringLiteral("       0,5")) << "a fraction below one is shown";
    EXPECT_EQ(lista.text(0, 6), QStringLiteral("Externa"));
    // Hours of 0 leave the cell empty.
    EXPECT_EQ(lista.text(1, 4), QString());
    EXPECT_EQ(lista.text(1, 6), QString()) << "neither kind";
    EXPECT_EQ(lista.text(2, 4), QStringLiteral("        12"));

    // An invalid date takes the bound away, and with both gone the course without a date and those
    // of the neighbouring years appear.
    ventana.dtpPrevistaDesde->setDate({});
    ventana.dtpPrevistaHasta->setDate({});
    buscar(ventana);
    EXPECT_EQ(codigos(ventana), (QStringList{"14", "12", "11", "15", "10", "13"})) << "no planned date first";
}

// The employee filters keep codes: two employees of one name stay apart; "Externa" sets the teacher filter
// back to "Todos" and greys it; each search reads the plan again.
TEST_F(CursosTest, FiltersByEmployeeCodeAndKind) {
    // A second employee with the same name as mgarcia and a code of her own.
    run(QStringLiteral("INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, CAR2COD, PER2COD, USUBCON) VALUES "
                       "('mgarcia2', 'María García Pérez', 'F', 0, 0, 'F')"));
    // Moves the first five courses into the current year, so that the preset range lets them
    // through.
    run(QStringLiteral("UPDATE ACCCUR SET CURDPRE = ? WHERE CUR1COD <= 5"), {iso(QDate(anio, 6, 1))});
    // One row makes her both attendee and evaluator of course 3, which two of the cases below rely
    // on.
    run(QStringLiteral("INSERT INTO ACCALU (CUR3COD, USU3COD, USU2COD, ALUNEVA, ALUBADE, ALUBNAS) VALUES "
                       "(3, 'mgarcia2', 'mgarcia2', 0, 'F', 'F')"));
    Cursos& ventana = abrir();
    // Finds the first of the two equal names; the next item must be the other, so equal names are
    // ordered by code.
    const int primera = ventana.cmbRecibido->findText(QStringLiteral("María García Pérez"));
    EXPECT_EQ(ventana.cmbRecibido->itemData(primera).toString(), QStringLiteral("mgarcia"));
    EXPECT_EQ(ventana.cmbRecibido->itemData(primera + 1).toString(), QStringLiteral("mgarcia2"));
    EXPECT_EQ(ventana.cmbRecibido->itemText(1), QStringLiteral("Administrador del sistema")) << "by name";
    // The combo and the code are chosen per case; the last column is the list expected after a
    // search.
    const auto casos = std::vector<std::tuple<const char*, QComboBox*, const char*, QStringList>>{
        {"attendee of one name", ventana.cmbRecibido, "mgarcia2", {"3"}},
        {"attendee of the same name", ventana.cmbRecibido, "mgarcia", {"2"}},
        {"teacher", ventana.cmbImpartido, "mgarcia", {"1", "3", "4"}},
        {"evaluator", ventana.cmbEvaluado, "mgarcia", {"1", "2"}},
        {"evaluator of one name", ventana.cmbEvaluado, "mgarcia2", {"3"}},
        {"nobody teaches", ventana.cmbImpartido, "admin", {}},
    };
    for (const auto& [nombre, combo, codigo, esperados] : casos) {
        for (QComboBox* todos : {ventana.cmbRecibido, ventana.cmbImpartido, ventana.cmbEvaluado}) {
            // The filters work together, so a choice left from the case before would narrow this
            // one.
            todos->setCurrentIndex(0);
        }
        elegir(combo, QLatin1String(codigo));
        buscar(ventana);
        EXPECT_EQ(codigos(ventana), esperados) << nombre;
    }
    // A teacher is chosen first, so that there is something for "Externa" to set back.
    elegir(ventana.cmbImpartido, QStringLiteral("mgarcia"));
    ventana.cmbFormacion->setCurrentText(QStringLiteral("Externa"));
    EXPECT_EQ(ventana.cmbImpartido->currentText(), QStringLiteral("Todos"));
    EXPECT_FALSE(ventana.cmbImpartido->isEnabled());
    EXPECT_FALSE(ventana.imgLImpartido->isEnabled());
    ventana.cmbRecibido->setCurrentIndex(0);
    ventana.cmbEvaluado->setCurrentIndex(0);
    buscar(ventana);
    EXPECT_EQ(codigos(ventana), (QStringList{"2", "5"}));
    ventana.cmbFormacion->setCurrentText(QStringLiteral("Interna"));
    EXPECT_TRUE(ventana.cmbImpartido->isEnabled());
    // Going back to internal training enables the box but does not bring back the teacher chosen
    // earlier.
    EXPECT_EQ(ventana.cmbImpartido->currentText(), QStringLiteral("Todos"));

    ventana.cmbEstado->setCurrentText(QStringLiteral("Realizado"));
    EXPECT_FALSE(ventana.imgEstado->pixmap().isNull());
    ventana.cmbFormacion->setCurrentIndex(0);
    buscar(ventana);
    EXPECT_EQ(codigos(ventana), (QStringList{"2"}));
    // Changes the stored state while the window stays open and its filter stays the same, so
    // course 3 can come only from a new read.
    run(QStringLiteral("UPDATE ACCCUR SET CURCEST = 'R' WHERE CUR1COD = 3"));
    buscar(ventana);
    EXPECT_EQ(codigos(ventana), (QStringList{"2", "3"})) << "a search reads the plan again";
}

// The deadline alert lists a given course from the day its days to evaluate run out.
TEST_F(CursosTest, TheDeadlineAlertFallsOnItsDay) {
    run(QStringLiteral("DELETE FROM ACCCUR"));
    const QDate hoy = QDate::currentDate();
    // Ended ten days ago with ten days to evaluate, so the deadline is today and the course is
    // listed.
    anadirCurso(1, "R", iso(hoy), iso(hoy.addDays(-20)), iso(hoy.addDays(-10)), 0, 10);
    // Ended nine days ago, so its deadline is tomorrow.
    anadirCurso(2, "R", iso(hoy), iso(hoy.addDays(-20)), iso(hoy.addDays(-9)), 0, 10);
    // Well past its days, but in another state than given.
    anadirCurso(3, "E", iso(hoy), iso(hoy.addDays(-20)), iso(hoy.addDays(-30)), 0, 10);
    // Zero days to evaluate means no deadline, however long ago the course ended.
    anadirCurso(4, "R", iso(hoy), iso(hoy.addDays(-20)), iso(hoy.addDays(-30)), 0, 0);
    Cursos& ventana = abrir();
    ventana.dtpPrevistaDesde->setDate({});
    ventana.dtpPrevistaHasta->setDate({});
    ventana.chkEval->setChecked(true);
    buscar(ventana);
    EXPECT_EQ(codigos(ventana), (QStringList{"1"}));
    // The alert takes courses in state R and this filter asks for planned ones, so no course can
    // meet both.
    ventana.cmbEstado->setCurrentText(QStringLiteral("Previsto"));
    buscar(ventana);
    EXPECT_TRUE(codigos(ventana).isEmpty());
}

// Date columns sort by date across years, padded hours as numbers; a second click turns the order.
TEST_F(CursosTest, SortsDatesAndPaddedHours) {
    run(QStringLiteral("DELETE FROM ACCCUR"));
    // Written day first, these dates would sort as text in the order 2, 1, 4, 3, so a comparison
    // of the cell texts cannot pass for a sort by date.
    anadirCurso(1, "P", iso(QDate(anio, 3, 2)), {}, {}, 100);
    anadirCurso(2, "P", iso(QDate(anio, 12, 1)), {}, {}, 9);
    anadirCurso(3, "P", iso(QDate(anio, 1, 20)), {}, {}, 0);
    anadirCurso(4, "P", iso(QDate(anio, 2, 10)), {}, {}, 10);
    Cursos& ventana = abrir();
    RegisterList& lista = ventana.lista();
    lista.sortByColumn(1);
    EXPECT_EQ(codigos(ventana), (QStringList{"3", "4", "1", "2"}));
    lista.sortByColumn(1);
    EXPECT_EQ(codigos(ventana), (QStringList{"2", "1", "4", "3"}));
    lista.sortByColumn(4);
    // The empty cell of course 3 comes first, then 9, 10 and 100; the padding is what puts 9
    // before 10.
    EXPECT_EQ(codigos(ventana), (QStringList{"3", "2", "4", "1"}));
    lista.sortByColumn(4);
    EXPECT_EQ(codigos(ventana), (QStringList{"1", "4", "2", "3"})) << "empty cells last";
}

// A delete with a course that is no longer planned selected: the planned ones go with their people, the
// other stays with the selection message, whatever the list showed of its state.
TEST_F(CursosTest, DeletesOnlyWhatTheDatabaseHoldsPlanned) {
    // Brings all six courses into the range the window opens with, as the count asserted below
    // requires.
    run(QStringLiteral("UPDATE ACCCUR SET CURDPRE = ?"), {iso(QDate(anio, 5, 5))});
    // Makes course 4 a planned one, the single course of the selection that may go.
    run(QStringLiteral("UPDATE ACCCUR SET CURCEST = 'P' WHERE CUR1COD = 4"));
    Cursos& ventana = abrir();
    ASSERT_EQ(ventana.lista().count(), 6);
    // Another workstation moves course 3 on after the search.
    run(QStringLiteral("UPDATE ACCCUR SET CURCEST = 'R' WHERE CUR1COD = 3"));
    // Course 3 is still shown as planned but no longer is, 4 is planned, and 1 was in another
    // state from the start.
    seleccionar(ventana, {"3", "4", "1"});
    // Queued before the command runs: the yes to the question, then one accept for each course
    // that stays.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    ventana.comandos().run(QStringLiteral("mnuBorrar"));
    // Six courses less the one deleted.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCCUR")), 5);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPRO WHERE CUR3COD = 4")), 0);
    EXPECT_FALSE(codigos(ventana).contains(QStringLiteral("4")));
    EXPECT_TRUE(codigos(ventana).contains(QStringLiteral("3")));
    EXPECT_TRUE(codigos(ventana).contains(QStringLiteral("1")));
    int mensajes = 0;
    // Counts by the beginning of the text, so the question and other messages are left out.
    for (const auto& mostrado : responder.shown()) {
        mensajes +=
            mostrado.text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Error de selección."));
    }
    EXPECT_EQ(mensajes, 2) << "one message per course that stays";
}

// Without the write grant there is no new or delete, and their keys do nothing.
TEST_F(CursosTest, ReadOnlyHasNoChangingCommands) {
    // Takes the write grant from the profile before the window is opened, so that it opens
    // read-only.
    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 2 AND FUN3COD = 'GRH_PAF'"));
    Cursos& ventana = abrir();
    EXPECT_FALSE(ventana.accesoEscritura());
    EXPECT_FALSE(ventana.comandos().button(QStringLiteral("botNuevo"))->isVisible());
    EXPECT_FALSE(ventana.comandos().button(QStringLiteral("BotBorrar"))->isVisible());
    EXPECT_FALSE(ventana.comandos().item(QStringLiteral("mnuBorrar"))->isVisible());
    const int antes = cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCCUR"));
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Delete);
    // Not even the question appears, so the key stops before the delete begins; the count below
    // shows that no course went.
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCCUR")), antes);
}

// The plan does not close on Esc, as the other register lists do.
TEST_F(CursosTest, EscLeavesThePlanOpen) {
    Cursos& ventana = abrir();
    ventana.show();
    QTest::keyClick(&ventana, Qt::Key_Escape);
    // The key goes to the list's view as well, because that is where it arrives when the list has
    // the focus.
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Escape);
    EXPECT_TRUE(ventana.isVisible());
    // Being visible is not enough: the loaded list must also be the same window.
    EXPECT_EQ(Cursos::cargado(), &ventana);
}

// The button column: the search button level with the filter's first row, the others from the list's top
// down; without write access the print, export and close buttons close the gap. No button lies over a date
// box or any other control of the filter.
TEST_F(CursosTest, TheButtonsStandBesideTheDateBoxes) {
    // The order matters: the positions in the table below belong to these names by index.
    const QStringList nombres{"BotBuscar",   "botDetalle",  "botNuevo",   "BotBorrar",
                              "BotImprimir", "BotExportar", "BotCancelar"};
    const struct {
        bool escritura;
        QList<int> arribas; // twips, in the order of nombres; 0 for a hidden button
    } casos[] = {{true, {840, 2280, 2760, 3240, 3720, 4200, 4680}},
                 {false, {840, 2280, 0, 0, 2760, 3240, 3720}}};
    // The write grant is set before the window opens, once with it and once without.
    for (const auto& caso : casos) {
        run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = ? WHERE PER3COD = 2 AND FUN3COD = 'GRH_PAF'"),
            {caso.escritura ? QStringLiteral("T") : QStringLiteral("F")});
        Cursos& ventana = abrir();
        ventana.show();
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            QPushButton* boton = ventana.comandos().button(nombres[i]);
            ASSERT_NE(boton, nullptr) << nombres[i].toStdString();
            // A position of 0 stands for a button that must be hidden.
            EXPECT_EQ(boton->isVisible(), caso.arribas[i] > 0) << nombres[i].toStdString();
            if (caso.arribas[i] > 0) {
                // The left edge is the same for all. In the read-only case print stands at 2760,
                // the place new has otherwise, and export and close follow in steps of 480.
                EXPECT_EQ(boton->geometry().topLeft(), QPoint(twips(10740), twips(caso.arribas[i])))
                    << nombres[i].toStdString() << (caso.escritura ? "" : " read-only");
            }
        }
        // Direct children share one parent, so their geometries use the same coordinates and can
        // be compared.
        const QList<QWidget*> filtro = ventana.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QPushButton* boton : ventana.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            for (QWidget* otro : filtro) {
                // Of the children, the date boxes, combos and check boxes are compared; labels and
                // frames may touch a button.
                const bool caja = qobject_cast<OptionalDateEdit*>(otro) || qobject_cast<QComboBox*>(otro) ||
                                  qobject_cast<QCheckBox*>(otro);
                if (boton->isVisible() && caja && otro->isVisible()) {
                    EXPECT_FALSE(boton->geometry().intersects(otro->geometry()))
                        << boton->objectName().toStdString() << " over " << otro->objectName().toStdString();
                }
            }
        }
        ventana.close();
        // Carries out deletes still waiting after the close, so the next round does not meet the
        // window of this one.
        test::flushDeferredDeletes();
    }
}

// A search whose read fails says so as the search's failure and keeps the rows listed.
TEST_F(CursosTest, AFailedSearchKeepsTheListedRows) {
    Cursos& ventana = abrir();
    const QStringList antes = codigos(ventana);
    // Renaming the table under the open window makes the next read fail, while the rows already
    // listed remain in memory.
    run(QStringLiteral("ALTER TABLE ACCCUR RENAME TO ACCCUR_FUERA"));
    buscar(ventana);
    EXPECT_EQ(
        responder.messages(),
        QStringList{QStringLiteral("Error inesperado. Se ha producido un error al procesar la búsqueda.")});
    EXPECT_EQ(codigos(ventana), antes);
}

// A saved course's row: refreshed where it stands, appended when it now passes, dropped when it no longer
// does.
TEST_F(CursosTest, ActualizarKeepsAppendsOrDrops) {
    run(QStringLiteral("UPDATE ACCCUR SET CURDPRE = ?"), {iso(QDate(anio, 5, 5))});
    Cursos& ventana = abrir();
    ventana.cmbEstado->setCurrentText(QStringLiteral("Previsto"));
    buscar(ventana);
    // Course 3 is the one planned course among the stored ones, so what happens to its row is easy
    // to follow.
    ASSERT_EQ(codigos(ventana), (QStringList{"3"}));
    // Built by hand and not saved: the new description can reach the row only through the object
    // passed in.
    Curso curso;
    curso.codigo = 3;
    curso.estado = QStringLiteral("P");
    curso.descripcion = QStringLiteral("Carretillas");
    curso.prevista = QDate(anio, 5, 5);
    curso.horas = 2.5;
    ventana.Actualizar(curso, {}, {}, {});
    EXPECT_EQ(ventana.lista().text(0, 0), QStringLiteral("Carretillas"));
    EXPECT_EQ(ventana.lista().text(0, 4), QStringLiteral("       2,5"));
    // Course 4 is not listed, and as passed here it is planned and in range, so it gains a row at
    // the end, which becomes the current one.
    curso.codigo = 4;
    ventana.Actualizar(curso, {}, {}, {});
    EXPECT_EQ(codigos(ventana), (QStringList{"3", "4"}));
    EXPECT_EQ(ventana.lista().current(), 1);
    curso.codigo = 3;
    // A given course fails the filter on planned ones, so its row goes while that of course 4
    // stays.
    curso.estado = QStringLiteral("R");
    ventana.Actualizar(curso, {}, {}, {});
    EXPECT_EQ(codigos(ventana), (QStringList{"4"}));
}

// "PLAN DE FORMACIÓN": the rows in the list's order, the padded hours with their comma.
TEST_F(CursosTest, PrintsThePlan) {
    run(QStringLiteral("UPDATE ACCCUR SET CURDPRE = ?"), {iso(QDate(anio, 5, 5))});
    Cursos& ventana = abrir();
    // Sorted by description, an order different from the one on opening, so the print must follow
    // the list as it stands.
    ventana.lista().sortByColumn(0);
    // The command runs inside the helper, which returns the pages it printed.
    const QList<test::PaginaPdf> paginas =
        imprimir([&] { ventana.comandos().run(QStringLiteral("mnuImprimir")); });
    ASSERT_EQ(paginas.size(), 1);
    const test::PaginaPdf& pagina = paginas.first();
    ASSERT_NE(pagina.buscar(QStringLiteral("PLAN DE FORMACIÓN")), nullptr);
    ASSERT_NE(pagina.buscar(QStringLiteral("Descripción")), nullptr);
    const test::LineaPdf* auditorias = pagina.buscar(QStringLiteral("Auditorías internas"));
    const test::LineaPdf* carretillas = pagina.buscar(QStringLiteral("Manejo seguro"));
    ASSERT_NE(auditorias, nullptr);
    ASSERT_NE(carretillas, nullptr);
    // A smaller distance from the top means higher on the page.
    EXPECT_LT(auditorias->arriba(), carretillas->arriba()) << "in the list's order";
    EXPECT_TRUE(auditorias->texto().contains(QStringLiteral("16,5"))) << auditorias->texto().toStdString();
    EXPECT_TRUE(auditorias->texto().contains(QStringLiteral("Externa")));
}

// The plain sheet: the list's cells, row by row, in its order.
TEST_F(CursosTest, ExportsThePlainSheet) {
    run(QStringLiteral("UPDATE ACCCUR SET CURDPRE = ?"), {iso(QDate(anio, 5, 5))});
    // A description that a spreadsheet would take for a formula.
    run(QStringLiteral("UPDATE ACCCUR SET CURCDES = '=1+1' WHERE CUR1COD = 1"));
    Cursos& ventana = abrir();
    ventana.comandos().run(QStringLiteral("mnuExportar"));
    spreadsheet::Workbook libro = ultimoLibro();
    // Refers into the workbook, which must stay alive while the cells are read.
    const spreadsheet::Worksheet& hoja = *libro.sheet(0);
    EXPECT_EQ(celda(hoja, "A1"), QStringLiteral("Descripción"));
    EXPECT_EQ(celda(hoja, "G1"), QStringLiteral("Tipo formación"));
    EXPECT_EQ(celda(hoja, "A2"), QStringLiteral("=1+1")) << "text stays text";
    // The padded text of the list goes into the sheet unchanged; list column 4 is sheet column E.
    EXPECT_EQ(celda(hoja, "E2"), QStringLiteral("        20"));
    EXPECT_EQ(celda(hoja, "A3"), QStringLiteral("Auditorías internas ISO 9001:2015"));
    EXPECT_EQ(celda(hoja, "E3"), QStringLiteral("      16,5"));
    EXPECT_EQ(celda(hoja, "G3"), QStringLiteral("Externa"));
    // The heading and six courses fill rows 1 to 7, so row 8 must be empty.
    EXPECT_EQ(celda(hoja, "A8"), QString());
}

// The template of point 8: one band per listed course with its markers, teachers and every attendee.
TEST_F(CursosTest, ExportsThroughTheTemplate) {
    run(QStringLiteral("UPDATE ACCCUR SET CURDPRE = ?"), {iso(QDate(anio, 5, 5))});
    // Gives course 5 zero hours, to see how the template writes them.
    run(QStringLiteral("UPDATE ACCCUR SET CURNHOR = 0 WHERE CUR1COD = 5"));
    // Placed along row 2 from column A, so the hours are in D, the kind in F, the teachers in G
    // and the attendees in H.
    const QStringList marcas{"[DESCRIPCIÓN]", "[ESTADO]",     "[FECHA FIN]", "[HORAS]",        "[DÍAS]",
                             "[FORMACIÓN]",   "[PROFESORES]", "[ALUMNOS]",   "[OBSERVACIONES]"};
    // Stored before the export for point 8. The word in A3, just below the band, shows whether the
    // rows beneath it are moved.
    test::storeExcelTemplate(
        session.cnnConexion,
        {.numero = 1, .punto = 8, .nombre = QStringLiteral("Plan"), .fichero = QStringLiteral("plan")},
        test::workbookWith(test::alongRow(2, marcas)
                           << std::pair(QStringLiteral("A3"), QStringLiteral("Fin"))));
    Cursos& ventana = abrir();
    ventana.lista().sortByColumn(0);
    // The same command as for the plain sheet; a stored template makes it fill that instead.
    ventana.comandos().run(QStringLiteral("mnuExportar"));
    spreadsheet::Workbook libro = ultimoLibro();
    const spreadsheet::Worksheet& hoja = *libro.sheet(0);
    // In name order: Auditorías (2), Control (4), Inglés (5), Manejo (3), Prevención (1), Primeros (6).
    EXPECT_EQ(celda(hoja, "A2"), QStringLiteral("Auditorías internas ISO 9001:2015"));
    EXPECT_EQ(celda(hoja, "B2"), QStringLiteral("Realizado"));
    EXPECT_EQ(celda(hoja, "C2"), QStringLiteral("17/04/") + QString::number(2026));
    // Here the hours come without the padding of the list's cells.
    EXPECT_EQ(celda(hoja, "D2"), QStringLiteral("16,5"));
    EXPECT_EQ(celda(hoja, "F2"), QStringLiteral("Externa"));
    EXPECT_EQ(celda(hoja, "H2"), QStringLiteral("Administrador del sistema, María García Pérez"));
    // Row 4 is the third course by name, the one whose hours were set to 0; the list would leave
    // its cell empty.
    EXPECT_EQ(celda(hoja, "D4"), QStringLiteral("0")) << "hours of 0 give 0";
    EXPECT_EQ(celda(hoja, "G6"), QStringLiteral("María García Pérez"));
    EXPECT_EQ(celda(hoja, "H7"), QStringLiteral("Ramón Martín Gil, María García Pérez")) << "absent ones too";
    // Six courses take rows 2 to 7, so the text from row 3 moves five rows down.
    EXPECT_EQ(celda(hoja, "A8"), QStringLiteral("Fin")) << "the rows below move down";
}

} // namespace
