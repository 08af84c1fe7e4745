// The non-conformity list over 50,000 non-conformities (one in ten an audit) with 150,000 corrective actions
// and 300,000 realisations: opening it, the searches "Cumplimentada", "Sin cumplimentar" and "Alerta cierre",
// and the template export of 5,000 rows. The targets are 1.5 s, 1 s each and 5 s. The first paint against a
// plain model's and the slowest column sort are goals (bench/goals).
#include <bench/before_timing.h>
#include <bench/generated_database.h>
#include <bench/list_paint.h>
#include <nonconformities/datos_no_conformidades.h>
#include <nonconformities/no_conformidades.h>

#include <foundation/optional_date_edit.h>
#include <foundation/register_list.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace dovra;

namespace {

// Times the list window over a generated database that all the benchmarks share through
// database(). abrir() gives them a loaded and painted window: abrirLista times that call itself,
// while buscar and exportarPlantilla make it before their loops and time only the search or the
// export. The paint and sort benchmarks hand the same session or connection to the helpers of
// bench. The BeforeTiming object at the end prepares the surroundings and the rows.
constexpr int kNoConformidades = 50000;
constexpr int kPersonas = 2000;

// Non-conformity I has I % 7 actions (3 on average), each with two realisations; actions are open one time
// in three, and realisations verified over a span around today, some not at all. Generated once and kept:
// the closing alert's figures move with the date the data was made.
struct Generada : bench::GeneratedDatabase {
    // One row in ten is an audit, with its number in NOC1COD and 0 in INC1COD; the others have it
    // the other way round. Non-conformity 12 has 12 % 7 = 5 actions, keys 120 to 124, of which 120
    // and 123 stay open because (I + J) % 3 is 0. Action 120 has realisations 240, without a
    // verification date, and 241, dated 121 % 200 - 100 = 21 days from now. Action keys are I * 10
    // + J, so they stay unique only while there are at most ten actions each.
    Generada()
        : GeneratedDatabase(
              QStringLiteral("no_conformidades"),
              employees(kPersonas) +
                  QStringLiteral(
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                      "INSERT INTO KALCLI (CLI1COD, CLICNOM) SELECT I, 'Cliente ' || I FROM N;"
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                      "INSERT INTO KALPRO (PRO1COD, PROCNOM) SELECT I, 'Proveedor ' || I FROM N;"
                      "INSERT INTO KALCIN (CIN1COD, CINCDES) VALUES ('A', 'Clase A'), ('B', 'Clase B');"
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                      "INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, CLI2COD, "
                      "PRO2COD, "
                      "USU2COD, DET2USU, INCCDES, INCCSOL, CIN2COD, INCNVAR, INCNVAG, INCDVAR, INCDVAG, "
                      "INCCAUD, "
                      "INCCDET, REG2USU) "
                      "SELECT CASE WHEN I % 10 = 0 THEN 0 ELSE I END, CASE WHEN I % 10 = 0 THEN I ELSE 0 "
                      "END, I, "
                      "date('2015-01-01', '+' || (I % 4000) || ' days'), CASE WHEN I % 10 = 0 THEN 4 ELSE I "
                      "% 4 "
                      "END, "
                      "I % 5 + 1, CASE WHEN I % 4 = 1 THEN (I % %2) + 1 END, CASE WHEN I % 4 = 2 THEN (I % "
                      "%2) + 1 "
                      "END, CASE WHEN I % 4 = 3 THEN printf('E%06d', I % %2) END, printf('E%06d', I * 7 % "
                      "%2), "
                      "'No conformidad número ' || I || ' en la recepción del material', 'Se revisó el "
                      "lote', "
                      "CASE WHEN I % 3 = 0 THEN 'A' END, 4 + I % 2, I % 4, date('2015-02-01', '+' || (I % "
                      "4000) || "
                      "' days'), NULL, CASE WHEN I % 10 = 0 THEN 'Auditoría ' || I END, "
                      "CASE WHEN I % 10 = 0 THEN 'Auditor ' || I END, 'admin' FROM N;"
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1), "
                      "K(J) AS (SELECT 0 UNION ALL SELECT J + 1 FROM K WHERE J < 5) "
                      "INSERT INTO KALACC (INC2COD, NOC2COD, ACC1COD, ACCDFEA, ACCDFEC, ACCCRES, ACCCACC) "
                      "SELECT CASE WHEN I % 10 = 0 THEN 0 ELSE I END, CASE WHEN I % 10 = 0 THEN I ELSE 0 "
                      "END, "
                      "I * 10 + J, '2024-01-01', CASE WHEN (I + J) % 3 > 0 THEN '2024-06-01' END, "
                      "'Causa ' || J, 'Acción ' || J FROM N, K WHERE J < I % 7;"
                      "INSERT INTO KALRAC (INC2COD, NOC2COD, ACC2COD, RAC1COD, REA2USU, RACDFEV) "
                      "SELECT INC2COD, NOC2COD, ACC1COD, ACC1COD * 2 + R.V, 'E000001', "
                      "CASE WHEN (ACC1COD + R.V) % 5 > 0 THEN date('now', ((ACC1COD + R.V) % 200 - 100) || ' "
                      "days') "
                      "END FROM KALACC, (SELECT 0 AS V UNION ALL SELECT 1) R;"
                      "INSERT INTO KALDEC (INC3COD, USU3COD) SELECT INC1COD, printf('E%06d', INC1COD % %2) "
                      "FROM KALINC WHERE INC1COD > 0 AND INC1COD % 2 = 0;"
                      "ANALYZE;")
                      .arg(kNoConformidades)
                      .arg(kPersonas)) {}
};

// Built on the first call and kept until the program ends, so every benchmark reads the same rows.
Generada& database() {
    static Generada generated;
    return generated;
}

// repaint() draws at once instead of queueing a paint event, so the cost of drawing the first rows
// falls inside the call. The window belongs to the caller and goes when its pointer does.
std::unique_ptr<NoConformidades> abrir() {
    auto ventana = std::make_unique<NoConformidades>(database().session);
    ventana->Cargar();
    ventana->show();
    ventana->lista().activeView()->viewport()->repaint();
    return ventana;
}

void abrirLista(benchmark::State& state) {
    int filas = 0;
    for (auto _ : state) {
        // The window is a temporary that dies at the end of this statement, so its destruction is
        // timed along with its opening.
        filas = abrir()->lista().count();
    }
    state.counters["filas"] = filas;
}

// 0 "Cumplimentada", 1 "Sin cumplimentar", 2 "Alerta cierre".
void buscar(benchmark::State& state) {
    auto ventana = abrir();
    const int caso = int(state.range(0));
    (caso == 0 ? ventana->OptTrata1 : caso == 1 ? ventana->OptTrata2 : ventana->OptTrata3)->setChecked(true);
    // Case 2 sets both its option and this box; the other two cases clear the box, so that the
    // alert does not narrow their searches.
    ventana->chkAlertaCierre->setChecked(caso == 2);
    for (auto _ : state) {
        // The repaint belongs to the measure: a search counts as done when its rows are drawn, not
        // when the query returns.
        ventana->BuscarNoConformidades();
        ventana->lista().activeView()->viewport()->repaint();
    }
    state.counters["filas"] = ventana->lista().count();
}

// The first paint of the list against the same query in a plain model and table (bench/list_paint.h).
void firstPaint(benchmark::State& state) {
    bench::windowFirstPaint<NoConformidades>(state, database().session);
}

void floorPaint(benchmark::State& state) {
    // An empty argument asks for the query without any search values, on the connection the
    // window's own paint uses.
    bench::floorPaint(state, database().session.cnnConexion, DatosNoConformidades::ConsultaLista({}));
}

void sortEveryColumn(benchmark::State& state) {
    bench::windowSortEveryColumn<NoConformidades>(state, database().session);
}

void exportarPlantilla(benchmark::State& state) {
    spreadsheet::Workbook plantilla = spreadsheet::Workbook::create();
    const QStringList marcas{"[CÓDIGO]",     "[FECHA]",     "[CTIPO]",         "[ORIGEN]",
                             "[DETECTOR]",   "[ACCIÓN1]",   "[FECHA CIERRE1]", "[ACCIÓN2]",
                             "[RESULTADO3]", "[DECISORES]", "[CLASE]",         "[DESCRIPCIÓN]"};
    for (int i = 0; i < marcas.size(); ++i) {
        // Cells count from 1, so the twelve markers fill columns 1 to 12 of the first row.
        static_cast<void>(plantilla.sheet(0)->setText({1, i + 1}, marcas[i]));
    }
    const QByteArray datos = plantilla.toData().value();
    // Replacing the row lets the benchmark run again on a database that already holds template 1.
    // The two bound values follow the order of the columns: the size in bytes, then the file
    // itself.
    static_cast<void>(database().session.cnnConexion.execute(
        QStringLiteral("INSERT OR REPLACE INTO PLAPLA (PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLABPRE, PLANLON, "
                       "PLACFIC, FUP2COD) VALUES (1, 'No conformidades', 'nc', 'E', 'T', ?, ?, 4)"),
        {qint64(datos.size()), datos}));
    auto ventana = abrir();
    // Rows are dated 2015-01-01 plus I % 4000 days, so this limit takes in remainders 0 to 399.
    // Over 50,000 rows, remainder 0 comes up 12 times and the other 399 come up 13 times: 5,199
    // rows, close to the target's 5,000. Changing the number of rows or the 4000 in the script
    // changes the size of the export.
    ventana->dtpFHasta->setDate(QDate(2015, 1, 1).addDays(399));
    ventana->BuscarNoConformidades();
    for (auto _ : state) {
        ventana->ExportarExcel();
    }
    state.counters["filas"] = ventana->lista().count();
}

} // namespace

BENCHMARK(abrirLista)->Unit(benchmark::kMillisecond);
// The range is inclusive: it runs cases 0, 1 and 2, each reported on its own.
BENCHMARK(buscar)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(exportarPlantilla)->Unit(benchmark::kMillisecond);
BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(floorPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(sortEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rows are generated before any figure is taken, with a home folder of the benchmark's own and no
// workbook shown.
const bench::BeforeTiming generated([] {
    // Static, because the folder is removed when its object is destroyed: a local one would be
    // gone before the first benchmark ran.
    static QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());
    // Answers that the document was opened without starting a spreadsheet program, so
    // exportarPlantilla times the export alone.
    spreadsheet::setDocumentOpener([](const QString&) { return true; });
    database();
});
