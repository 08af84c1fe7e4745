// The training plan "Cursos" over 100,000 courses, all planned this year so that the list opens with every
// one of them: its first paint against the same query in a plain model and table, and the slowest sort of
// a column (bench/list_paint.h).
#include <training/cursos.h>
#include <training/datos_cursos.h>

#include <bench/before_timing.h>
#include <bench/generated_database.h>
#include <bench/list_paint.h>
#include <foundation/register_list.h>

#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

using namespace dovra;

namespace {

constexpr int kCursos = 100000;
constexpr int kEmpleados = 600;

// The empty template with the administrator, the employees and the courses, each with a teacher and two
// attendees; every course is planned in the current year, which names the kept database.
struct GeneratedPlan : bench::GeneratedDatabase {
    GeneratedPlan()
        : GeneratedDatabase(
              QStringLiteral("plan-%1").arg(QDate::currentDate().year()),
              employees(kEmpleados) +
                  QStringLiteral(
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                      "INSERT INTO ACCCUR (CUR1COD, CURCDES, CURCEST, CURCOBS, CURDPRE, CURDINI, CURDFIN, "
                      "CURNHOR, CURNDIA, CURBINT, CURBEXT, CURCEXT) SELECT I, "
                      "'Formación en prevención número ' || ((I * 7919) % %1), "
                      "substr('PRESC', 1 + I % 5, 1), 'Observaciones del curso ' || (I % 977), "
                      "date('%2-01-01', '+' || ((I * 37) % 365) || ' days'), "
                      "CASE WHEN I % 5 <> 0 THEN date('%2-01-01', '+' || ((I * 37) % 365) || ' days') END, "
                      "CASE WHEN I % 5 <> 0 THEN date('%2-01-02', '+' || ((I * 37) % 365) || ' days') END, "
                      "I % 40 + 0.5, I % 30, CASE WHEN I % 3 = 0 THEN 'F' ELSE 'T' END, "
                      "CASE WHEN I % 3 = 0 THEN 'T' ELSE 'F' END, '' FROM N;"
                      "INSERT INTO ACCPRO (CUR3COD, USU3COD) SELECT CUR1COD, printf('E%06d', CUR1COD % %3) "
                      "FROM ACCCUR;"
                      "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 1) "
                      "INSERT INTO ACCALU (CUR3COD, USU3COD, USU2COD, ALUNEVA, ALUBADE, ALUBNAS) SELECT "
                      "CUR1COD, printf('E%06d', (CUR1COD * 3 + I * 11) % %3), printf('E%06d', CUR1COD % %3), "
                      "I % 6, 'F', 'F' FROM ACCCUR, N;"
                      "INSERT OR REPLACE INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCCUR', %1);")
                      .arg(kCursos)
                      .arg(QDate::currentDate().year())
                      .arg(kEmpleados)) {}
};

GeneratedPlan& database() {
    static GeneratedPlan generated;
    return generated;
}

void firstPaint(benchmark::State& state) {
    bench::firstPaint(
        state,
        [] {
            auto ventana = std::make_unique<Cursos>(database().session);
            static_cast<void>(ventana->Cargar());
            ventana->show();
            return ventana;
        },
        [](QWidget& ventana) -> RegisterList& { return static_cast<Cursos&>(ventana).lista(); });
}
BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

void floorPaint(benchmark::State& state) {
    bench::floorPaint(state, database().session.cnnConexion, DatosCursos::ConsultaLista());
}
BENCHMARK(floorPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

void sortEveryColumn(benchmark::State& state) {
    Cursos ventana(database().session);
    static_cast<void>(ventana.Cargar());
    bench::sortEveryColumn(state, ventana.lista());
}
BENCHMARK(sortEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

// The courses are generated before anything is timed.
const bench::BeforeTiming generated([] { database(); });

} // namespace
