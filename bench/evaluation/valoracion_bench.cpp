// The evaluation list over 100,000 incidences of 10,000 customers, suppliers and employees: opening it, a
// search, a sort of each column; an evaluation window opened, saved and closed; the plain and the template
// export of 10,000 rows. The targets are 1.5 s, 1 s, 0.5 s, 0.3 s, 2 s and 5 s. The first paint against a
// plain model's and the slowest column sort are goals (bench/goals).
#include <bench/before_timing.h>
#include <bench/generated_database.h>
#include <bench/list_paint.h>
#include <evaluation/datos_valoracion.h>
#include <evaluation/valorar_incidencia.h>
#include <evaluation/valorar_incidencias.h>

#include <foundation/editing_controller.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_list.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace dovra;

namespace {

constexpr int kIncidencias = 100000;
constexpr int kRegistros = 10000;

// Incidences of every kind over the generated customers, suppliers and employees (E000000 upwards), a
// third of them classed, most of them valued, every second one with a decider; generated once and kept.
struct IncidenciasGeneradas : bench::GeneratedDatabase {
    IncidenciasGeneradas()
        : GeneratedDatabase(
              QStringLiteral("valoracion"),
              employees(kRegistros) +
                  QStringLiteral(
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                      "INSERT INTO KALCLI (CLI1COD, CLICNOM) SELECT I, 'Cliente ' || I FROM N;"
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                      "INSERT INTO KALPRO (PRO1COD, PROCNOM) SELECT I, 'Proveedor ' || I FROM N;"
                      "INSERT INTO KALCIN (CIN1COD, CINCDES, CINNTIP) VALUES ('A', 'Clase A', 0), "
                      "('B', 'Clase B', 1), ('C', 'Clase C', 2), ('D', 'Clase D', 3);"
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                      "INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, CLI2COD, "
                      "PRO2COD, "
                      "USU2COD, DET2USU, INCCDES, INCCSOL, CIN2COD, INCNVAR, INCNVAG, INCDVAR, INCDVAG, "
                      "REG2USU) "
                      "SELECT I, 0, 0, date('2015-01-01', '+' || (I % 4000) || ' days'), I % 4, I % 5 + 1, "
                      "CASE WHEN I % 4 = 1 THEN (I % %2) + 1 END, CASE WHEN I % 4 = 2 THEN (I % %2) + 1 END, "
                      "CASE WHEN I % 4 = 3 THEN printf('E%06d', I % %2) END, printf('E%06d', I * 7 % %2), "
                      "'Incidencia número ' || I || ' en la recepción del material del almacén', "
                      "'Se revisó el lote', CASE WHEN I % 3 = 0 THEN 'A' END, I % 6, I % 4, "
                      "CASE WHEN I % 6 > 0 THEN date('2015-02-01', '+' || (I % 4000) || ' days') END, "
                      "CASE WHEN I % 4 > 0 THEN date('2015-03-01', '+' || (I % 4000) || ' days') END, "
                      "'admin' "
                      "FROM N;"
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                      "INSERT INTO KALDEC (INC3COD, USU3COD) SELECT I, printf('E%06d', I % %2) FROM N "
                      "WHERE I % 2 = 0;"
                      "INSERT OR REPLACE INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC', %1);")
                      .arg(kIncidencias)
                      .arg(kRegistros)) {}
};

IncidenciasGeneradas& database() {
    static IncidenciasGeneradas generated;
    return generated;
}

std::unique_ptr<ValorarIncidencias> abrir() {
    auto ventana = std::make_unique<ValorarIncidencias>(database().session);
    ventana->Cargar();
    ventana->show();
    ventana->lista().activeView()->viewport()->repaint();
    return ventana;
}

// The list narrowed to 10,000 incidences, for the exports.
std::unique_ptr<ValorarIncidencias> diezMil() {
    auto ventana = abrir();
    ventana->dtpFHasta->setDate(QDate(2015, 1, 1).addDays(399));
    ventana->BuscarIncidencias();
    return ventana;
}

void abrirLista(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(abrir()->lista().count());
    }
}

void buscar(benchmark::State& state) {
    auto ventana = abrir();
    for (auto _ : state) {
        ventana->BuscarIncidencias();
        ventana->lista().activeView()->viewport()->repaint();
    }
    state.counters["filas"] = ventana->lista().count();
}

void ordenar(benchmark::State& state) {
    auto ventana = abrir();
    for (auto _ : state) {
        ventana->lista().sortByColumn(int(state.range(0)));
        ventana->lista().activeView()->viewport()->repaint();
    }
}

void valorar(benchmark::State& state) {
    int vez = 0;
    for (auto _ : state) {
        ValorarIncidencia* ventana = ValorarIncidencia::Abrir(database().session, 50000, nullptr);
        // It reads its incidence once its show has been handled.
        QCoreApplication::processEvents();
        ventana->txtCoste->setText(QString::number(++vez));
        ventana->BotGrabar->click();
        ventana->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The first paint of the list against the same query in a plain model and table (bench/list_paint.h).
void firstPaint(benchmark::State& state) {
    bench::windowFirstPaint<ValorarIncidencias>(state, database().session);
}

void floorPaint(benchmark::State& state) {
    bench::floorPaint(state, database().session.cnnConexion, DatosValoracion::ConsultaIncidencias());
}

void sortEveryColumn(benchmark::State& state) {
    bench::windowSortEveryColumn<ValorarIncidencias>(state, database().session);
}

void exportar(benchmark::State& state) {
    if (state.range(0) == 1) {
        spreadsheet::Workbook plantilla = spreadsheet::Workbook::create();
        for (const auto& [celda, texto] : {std::pair{"A1", "[CÓDIGO]"},
                                           {"B1", "[FECHA]"},
                                           {"C1", "[CTIPO]"},
                                           {"D1", "[ORIGEN]"},
                                           {"E1", "[DECISORES]"},
                                           {"F1", "[DESCRIPCIÓN]"},
                                           {"A2", "Fin"}}) {
            static_cast<void>(plantilla.sheet(0)->setText(
                *spreadsheet::CellPosition::parse(QLatin1String(celda)), QString::fromUtf8(texto)));
        }
        const QByteArray datos = plantilla.toData().value();
        static_cast<void>(database().session.cnnConexion.execute(
            QStringLiteral(
                "INSERT OR REPLACE INTO PLAPLA (PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLABPRE, PLANLON, "
                "PLACFIC, FUP2COD) VALUES (1, 'Valoración', 'valoracion', 'E', 'T', ?, ?, 3)"),
            {qint64(datos.size()), datos}));
    } else {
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
BENCHMARK(ordenar)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);
BENCHMARK(valorar)->Unit(benchmark::kMillisecond);
BENCHMARK(exportar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(floorPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(sortEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rows are generated before any figure is taken, with a home folder of the benchmark's own and no
// workbook shown.
const bench::BeforeTiming generated([] {
    static QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());
    spreadsheet::setDocumentOpener([](const QString&) { return true; });
    database();
});
