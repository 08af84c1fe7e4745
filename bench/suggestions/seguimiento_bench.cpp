// The suggestion follow-up list over 100,000 suggestions: opening it, a search, a sort of each column; the
// list report of 10,000 rows up to its first preview page; the plain and the template export of 10,000
// rows. The targets are 1.5 s, 1 s, 0.5 s, 3 s, 2 s and 10 s. The first paint against a plain model's and
// the slowest column sort are goals (bench/goals).
#include <bench/before_timing.h>
#include <bench/generated_database.h>
#include <bench/list_paint.h>
#include <suggestions/datos_sugerencias.h>
#include <suggestions/seguimiento_sugerencias.h>

#include <foundation/optional_date_edit.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <reports/exportar_progreso.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>

#include <QAbstractItemView>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace dovra;

namespace {

// Times the suggestion window against one generated database that the benchmarks share through
// database(). abrir() builds, loads, shows and paints a window, and diezMil() narrows one to the
// rows used by the report and the exports. Benchmarks that measure work on an open window prepare
// it before their timing loop, while abrirLista keeps the opening inside. Only exportar changes
// rows itself, so it sets the template table to the state it needs on each call.
constexpr int kSugerencias = 100000;

// The empty template with the administrator, 40 authors and the suggestions, generated once and kept.
struct GeneratedSuggestions : bench::GeneratedDatabase {
    // Both %1 marks take the same number, so the stored counter for KALSUG equals the highest
    // SUG1COD inserted. The space after each modulo sign matters: written as %40, arg() would read
    // it as a place mark. Authors run from e1 to e40, as I % 40 + 1 turns 40 into e1 and 39 into
    // e40. Dates repeat every 4000 rows, which gives 25 suggestions for each of 4000 days.
    GeneratedSuggestions()
        : GeneratedDatabase(
              QStringLiteral("seguimiento"),
              QStringLiteral(
                  "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 40) "
                  "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM) SELECT 'e' || I, "
                  "'Empleado ' || I, 'F', "
                  "'2020-01-01' FROM N;"
                  "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                  "INSERT INTO KALSUG (SUG1COD, USU2COD, SUGDFEC, SUGCDES, SUGCDE1, SUGBCON, "
                  "SUGDCON, SUGCCOP, SUGBENT, "
                  "SUGDENT, REG2USU) SELECT I, 'e' || (I % 40 + 1), date('2015-01-01', '+' || (I % "
                  "4000) || ' days'), "
                  "'Sugerencia número ' || I || ' sobre la mejora del puesto de trabajo y el orden "
                  "del almacén', "
                  "'Dirección', CASE WHEN I % 3 = 0 THEN 'T' ELSE '' END, CASE WHEN I % 3 = 0 THEN "
                  "date('2015-02-01', '+' || (I % 4000) || ' days') END, 'Comité', CASE WHEN I % 5 "
                  "= 0 THEN 'T' END, "
                  "CASE WHEN I % 5 = 0 THEN date('2015-03-01', '+' || (I % 4000) || ' days') END, "
                  "'admin' FROM N;"
                  "INSERT OR REPLACE INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALSUG', %1);")
                  .arg(kSugerencias)) {}
};

// The first call generates or opens the database and later calls return the same object, so
// changes made through its session are seen by the benchmarks that follow.
GeneratedSuggestions& database() {
    static GeneratedSuggestions generated;
    return generated;
}

std::unique_ptr<SeguimientoSugerencias> abrir() {
    auto ventana = std::make_unique<SeguimientoSugerencias>(database().session);
    ventana->Cargar();
    ventana->show();
    // repaint() draws at once, where update() would only queue the paint for an event loop that
    // does not run here, leaving it out of the figure.
    ventana->lista().activeView()->viewport()->repaint();
    return ventana;
}

// The list narrowed to 10,000 suggestions, for the report and the exports.
std::unique_ptr<SeguimientoSugerencias> diezMil() {
    auto ventana = abrir();
    // The last day is offset 399 from 1 January 2015, so offsets 0 to 399 make 400 days, and 400
    // times 25 suggestions is 10,000 rows.
    ventana->dtpFHasta->setDate(QDate(2015, 1, 1).addDays(399));
    ventana->BuscarSugerencias();
    return ventana;
}

void abrirLista(benchmark::State& state) {
    for (auto _ : state) {
        // The temporary window is destroyed at the end of this statement, so its closing is timed
        // along with its opening.
        benchmark::DoNotOptimize(abrir()->lista().count());
    }
}

void buscar(benchmark::State& state) {
    auto ventana = abrir();
    for (auto _ : state) {
        ventana->BuscarSugerencias();
        ventana->lista().activeView()->viewport()->repaint();
    }
    state.counters["filas"] = ventana->lista().count();
}

void ordenar(benchmark::State& state) {
    auto ventana = abrir();
    for (auto _ : state) {
        // The argument is the column number. One window serves all the iterations, so a later sort
        // starts from the order the previous one left.
        ventana->lista().sortByColumn(int(state.range(0)));
        ventana->lista().activeView()->viewport()->repaint();
    }
}

void informe(benchmark::State& state) {
    auto ventana = diezMil();
    reports::Imprimir& imp = reports::motor();
    imp.booVistaPreliminar = true;
    imp.intImpresora = reports::Imprimir::kSinImpresora;
    for (auto _ : state) {
        // Set again for each report, so that every iteration asks for the first page whatever the
        // previous one left here.
        imp.intPaginaMostrar = 1;
        ventana->ImprimirInforme();
        imp.CerrarVistaPreliminar();
    }
    state.counters["filas"] = ventana->lista().count();
}

// The first paint of the list against the same query in a plain model and table (bench/list_paint.h).
void firstPaint(benchmark::State& state) {
    bench::windowFirstPaint<SeguimientoSugerencias>(state, database().session);
}

void floorPaint(benchmark::State& state) {
    bench::floorPaint(state, database().session.cnnConexion, DatosSugerencias::ConsultaSeguimiento());
}

void sortEveryColumn(benchmark::State& state) {
    bench::windowSortEveryColumn<SeguimientoSugerencias>(state, database().session);
}

void exportar(benchmark::State& state) {
    // Argument 1 stores a template before the window opens and 0 removes them, both outside the
    // timed loop.
    if (state.range(0) == 1) {
        spreadsheet::Workbook plantilla = spreadsheet::Workbook::create();
        for (const auto& [celda, texto] : {std::pair{"A1", "[CÓDIGO]"},
                                           {"B1", "[AUTOR]"},
                                           {"C1", "[FECHA]"},
                                           {"D1", "[CONTESTADA]"},
                                           {"E1", "[DESCRIPCIÓN]"},
                                           {"A2", "Fin"}}) {
            static_cast<void>(plantilla.sheet(0)->setText(
                *spreadsheet::CellPosition::parse(QLatin1String(celda)), QString::fromUtf8(texto)));
        }
        const QByteArray datos = plantilla.toData().value();
        // The fixed key with OR REPLACE lets this run again when the library repeats the function
        // to settle its iteration count. The two bound values are the workbook's size in bytes and
        // its contents, in that order.
        static_cast<void>(database().session.cnnConexion.execute(
            QStringLiteral(
                "INSERT OR REPLACE INTO PLAPLA (PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLABPRE, PLANLON, "
                "PLACFIC, FUP2COD) VALUES (1, 'Seguimiento', 'seguimiento', 'E', 'T', ?, ?, 6)"),
            {qint64(datos.size()), datos}));
    } else {
        // The database is shared, so a template stored by an earlier run would otherwise still be
        // there for the plain export.
        static_cast<void>(database().session.cnnConexion.execute(QStringLiteral("DELETE FROM PLAPLA")));
    }
    auto ventana = diezMil();
    for (auto _ : state) {
        ventana->ExportarExcel();
    }
    state.counters["filas"] = ventana->lista().count();
}

} // namespace

BENCHMARK(abrirLista)->Unit(benchmark::kMillisecond);
BENCHMARK(buscar)->Unit(benchmark::kMillisecond);
// Both ends are included: columns 0 to 4, five separate figures.
BENCHMARK(ordenar)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(informe)->Unit(benchmark::kMillisecond);
BENCHMARK(exportar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(floorPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(sortEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rows are generated before any figure is taken, with a home folder of the benchmark's own and no
// workbook shown.
const bench::BeforeTiming generated([] {
    static QTemporaryDir casa;
    // The home folder is changed before database() is first called, so generation already sees the
    // temporary one. The folder is static because its destructor deletes it, and the benchmarks
    // still need it after this function returns.
    qputenv("HOME", casa.path().toUtf8());
    // Answers true without opening anything, so an export's figure does not include starting
    // another program.
    spreadsheet::setDocumentOpener([](const QString&) { return true; });
    database();
});
