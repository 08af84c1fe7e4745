// The training plan over 10,000 courses, 30,000 teacher rows and 300,000 attendee rows: opening it, a
// search by attendee, teacher and evaluator, a sort of each column; saving a course of 500 attendees; the
// plain and the template export of 10,000 courses; deleting 1,000 planned courses. The targets are 1 s for
// opening and each search, 0.3 s for a sort, 200 ms for the save, 10 s for each export and 5 s for the
// delete.
#include <training/cursos.h>
#include <training/detalle_curso.h>

#include <bench/before_timing.h>
#include <bench/generated_database.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>
#include <support/scripted_responder.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace dovra;

namespace {

constexpr int kCursos = 10000;
constexpr int kEmpleados = 600;

// The empty template with the administrator, the employees and the courses of this year, each with three
// teachers and thirty attendees.
struct GeneratedPlan : bench::GeneratedDatabase {
    // The base constructor has already copied the template and added admin; this adds e1 to e600.
    // Every tenth course is 'P', 1,000 in all, the ones borrar deletes. The multipliers spread
    // people without repeating one within a course's teachers or attendees: course 1 has teachers
    // e2, e9 and e16, attendees e4, e15 and so on up to e323, and evaluator e2. The last INSERT
    // stores the highest course code, 10000, for ACCCUR.
    GeneratedPlan() {
        generate(
            QStringLiteral(
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM) SELECT 'e' || I, 'Empleado ' || I, "
                "'F', '2020-01-01' FROM N;"
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                "INSERT INTO ACCCUR (CUR1COD, CURCDES, CURCEST, CURCOBS, CURDPRE, CURDINI, CURDFIN, CURNHOR, "
                "CURNDIA, CURBINT, CURBEXT, CURCEXT) SELECT I, 'Curso de formación número ' || I, "
                "CASE WHEN I % 10 = 0 THEN 'P' ELSE 'R' END, 'Observaciones del curso', "
                "date('%3-01-01', '+' || (I % 365) || ' days'), date('%3-01-01', '+' || (I % 365) || ' "
                "days'), "
                "date('%3-01-02', '+' || (I % 365) || ' days'), I % 40 + 0.5, 10, 'T', 'F', '' FROM N;"
                "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 2) "
                "INSERT INTO ACCPRO (CUR3COD, USU3COD) SELECT CUR1COD, 'e' || ((CUR1COD + I * 7) % %2 + 1) "
                "FROM ACCCUR, N;"
                "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 29) "
                "INSERT INTO ACCALU (CUR3COD, USU3COD, USU2COD, ALUNEVA, ALUBADE, ALUBNAS) SELECT CUR1COD, "
                "'e' || ((CUR1COD * 3 + I * 11) % %2 + 1), 'e' || (CUR1COD % %2 + 1), I % 6, 'F', 'F' "
                "FROM ACCCUR, N;"
                "INSERT OR REPLACE INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCCUR', %1);")
                .arg(kCursos)
                .arg(kEmpleados)
                .arg(QDate::currentDate().year()));
    }
};

// Built on the first call and then shared by the benchmarks here, so what one of them writes is
// still there for the next.
GeneratedPlan& database() {
    static GeneratedPlan generated;
    return generated;
}

// repaint() paints the list at once instead of leaving it to the event loop, so a caller that
// times this also times the first paint. The caller owns the window.
std::unique_ptr<Cursos> abrir() {
    auto ventana = std::make_unique<Cursos>(database().session);
    ventana->Cargar();
    ventana->show();
    ventana->lista().activeView()->viewport()->repaint();
    return ventana;
}

// The temporary window dies at the end of the statement, so closing it is timed along with opening
// it.
void abrirPlan(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(abrir()->lista().count());
    }
}

// 0: attendee, 1: teacher, 2: evaluator.
void buscar(benchmark::State& state) {
    auto ventana = abrir();
    QComboBox* combo =
        std::array{ventana->cmbRecibido, ventana->cmbImpartido, ventana->cmbEvaluado}[state.range(0)];
    // In the generated rows e7 attends 500 courses, teaches 49 and evaluates 17, the last being
    // courses 6, 606 and so on up to 9606. The choice is made once, and each round repeats the
    // same search.
    combo->setCurrentIndex(combo->findData(QStringLiteral("e7")));
    for (auto _ : state) {
        ventana->BuscarCursos();
        ventana->lista().activeView()->viewport()->repaint();
    }
    state.counters["filas"] = ventana->lista().count();
}

// range(0) is the column to sort by. Opening the window is not timed, but the repaint after each
// sort is.
void ordenar(benchmark::State& state) {
    auto ventana = abrir();
    for (auto _ : state) {
        ventana->lista().sortByColumn(int(state.range(0)));
        ventana->lista().activeView()->viewport()->repaint();
    }
}

void grabarCurso(benchmark::State& state) {
    Session& session = database().session;
    // Course 1 swaps its attendees for 500 of the users. Deleting first lets the library call this
    // function again and still start from 500.
    static_cast<void>(session.cnnConexion.executeScript(
        QStringLiteral("DELETE FROM ACCALU WHERE CUR3COD = 1;"
                       "INSERT INTO ACCALU (CUR3COD, USU3COD, USU2COD, ALUNEVA, ALUBADE, ALUBNAS) "
                       "SELECT 1, USU1COD, '', 0, 'F', 'F' FROM ACCUSU LIMIT 500;")));
    std::unique_ptr<DetalleCurso> ventana(DetalleCurso::Abrir(session, 1, QStringLiteral("Curso"), nullptr));
    // It reads its course once its show has been handled.
    QCoreApplication::processEvents();
    int vuelta = 0;
    for (auto _ : state) {
        // The number gives each round a description different from that of the round before.
        ventana->txtDescripcion->setText(QStringLiteral("Curso %1").arg(++vuelta));
        ventana->BotGrabar->click();
    }
    state.counters["alumnos"] = double(ventana->alumnos().size());
}

void exportar(benchmark::State& state) {
    Session& session = database().session;
    // Emptied first, so variant 0 exports with no template stored and variant 1 can insert its row
    // with code 1.
    static_cast<void>(session.cnnConexion.execute(QStringLiteral("DELETE FROM PLAPLA")));
    if (state.range(0) == 1) {
        spreadsheet::Workbook plantilla = spreadsheet::Workbook::create();
        // The first element spells out std::pair because the bare braces after it take their type
        // from it. The result is a row of bracketed fields with a fixed text below.
        for (const auto& [celda, texto] : {std::pair{"A1", "[DESCRIPCIÓN]"},
                                           {"B1", "[FECHA INICIO]"},
                                           {"C1", "[HORAS]"},
                                           {"D1", "[PROFESORES]"},
                                           {"E1", "[ALUMNOS]"},
                                           {"A2", "Fin"}}) {
            static_cast<void>(plantilla.sheet(0)->setText(
                *spreadsheet::CellPosition::parse(QLatin1String(celda)), QString::fromUtf8(texto)));
        }
        const QByteArray datos = plantilla.toData().value();
        static_cast<void>(session.cnnConexion.execute(
            QStringLiteral(
                "INSERT INTO PLAPLA (PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLABPRE, PLANLON, PLACFIC, "
                "FUP2COD) VALUES (1, 'Plan', 'plan', 'E', 'T', ?, ?, 8)"),
            {qint64(datos.size()), datos}));
    }
    auto ventana = abrir();
    for (auto _ : state) {
        ventana->ExportarExcel();
    }
    state.counters["filas"] = ventana->lista().count();
}

void borrar(benchmark::State& state) {
    for (auto _ : state) {
        // Opening, filtering and selecting stay off the clock, and the click on BotSi is set up
        // before BorrarCursos is called. Destroying the window at the end of the round is timed.
        state.PauseTiming();
        auto ventana = abrir();
        ventana->cmbEstado->setCurrentText(QStringLiteral("Previsto"));
        ventana->BuscarCursos();
        ventana->lista().selectAll();
        ScriptedResponder responder;
        responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        state.ResumeTiming();
        ventana->BorrarCursos();
        // Rows still listed count as not deleted: an empty list gives 1000, and 40 rows left would
        // give 960.
        state.counters["borrados"] = double(1000 - ventana->lista().count());
    }
}

// The rows are generated before any figure is taken, with a home folder of the benchmark's own and no
// workbook shown.
const bench::BeforeTiming generated([] {
    static QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());
    spreadsheet::setDocumentOpener([](const QString&) { return true; });
    database();
});

} // namespace

BENCHMARK(abrirPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(buscar)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(ordenar)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(grabarCurso)->Unit(benchmark::kMillisecond);
BENCHMARK(exportar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
// Benchmarks run in the order registered, and this one has to stay last: it removes planned
// courses from the shared database. It runs one iteration because a second would find none left to
// delete.
BENCHMARK(borrar)->Unit(benchmark::kMillisecond)->Iterations(1);
