// The employees and job positions over generated data: the employee list of 100,000 employees opened and
// sorted (targets 2 s and 0.5 s), and a qualification record and a requirements sheet saved while ACCTIT,
// ACCHDC and ACCTAR hold 500,000 rows each (target 100 ms a save).
#include <access/datos_usuarios.h>
#include <bench/before_timing.h>
#include <bench/generated_database.h>
#include <bench/list_paint.h>
#include <foundation/register_list.h>
#include <personnel/detalle_cargo.h>
#include <personnel/detalle_empleado.h>
#include <personnel/empleados.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

using namespace dovra;

namespace {

constexpr int kEmployees = 100000;
constexpr int kRows = 500000;

// The empty template with the administrator, 100 positions, the employees, and five titles, five history
// lines and five tasks for every employee or position in turn.
struct GeneratedCompany : bench::GeneratedDatabase {
    GeneratedCompany()
        : GeneratedDatabase(
              QStringLiteral("personal"),
              QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100) "
                             "INSERT INTO ACCCAR (CAR1COD, CARCDES) SELECT I, 'Cargo ' || I FROM N;") +
                  employees(kEmployees, 1, true, 100) +
                  QStringLiteral(
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                      "INSERT INTO ACCTIT (TIT1COD, USU2COD, TITCDES, TITBADE, TITBANT, TITDINI) "
                      "SELECT I, printf('E%06d', I % %1), 'Título ' || I, 'F', 'T', '2020-01-01' FROM N;"
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                      "INSERT INTO ACCHDC (HDC1COD, USU2COD, CAR2COD, HDCDINI) "
                      "SELECT I, printf('E%06d', I % %1), 1 + I % 100, '2020-01-01' FROM N;"
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                      "INSERT INTO ACCTAR (TAR1COD, TARCDES, CAR2COD) SELECT I, 'Tarea ' || I, 1 + I % %1 "
                      "FROM N;"
                      "INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCTIT', %2), ('ACCHDC', %2), "
                      "('ACCTAR', "
                      "%2);")
                      .arg(kEmployees)
                      .arg(kRows)) {}
};

GeneratedCompany& company() {
    static GeneratedCompany generated;
    return generated;
}

// Until the window has shown its first rows.
void openEmployeeList(benchmark::State& state) {
    for (auto _ : state) {
        Empleados::Mostrar(company().session);
        QApplication::processEvents();
        benchmark::DoNotOptimize(Empleados::cargado()->lista().count());
        state.PauseTiming();
        Empleados::cargado()->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void sortEmployeeList(benchmark::State& state) {
    Empleados::Mostrar(company().session);
    RegisterList& list = Empleados::cargado()->lista();
    for (auto _ : state) {
        list.sortByColumn(int(state.range(0)));
    }
    Empleados::cargado()->close();
    QApplication::processEvents();
}

// The first paint of the list against the same query in a plain model and table (bench/list_paint.h).
void firstPaint(benchmark::State& state) {
    bench::firstPaint(
        state,
        [] {
            auto window = std::make_unique<Empleados>(company().session);
            static_cast<void>(window->Cargar());
            window->show();
            return window;
        },
        [](QWidget& window) -> RegisterList& { return static_cast<Empleados&>(window).lista(); });
}

void floorPaint(benchmark::State& state) {
    bench::floorPaint(state, company().session.cnnConexion, DatosUsuarios::ConsultaListado());
}

void sortEveryColumn(benchmark::State& state) {
    Empleados window(company().session);
    static_cast<void>(window.Cargar());
    bench::sortEveryColumn(state, window.lista());
}

// A change and a save of the record of one employee who has five titles and five history lines.
void saveRecord(benchmark::State& state) {
    DetalleEmpleado* record = DetalleEmpleado::Abrir(company().session, QStringLiteral("E012345"), QString());
    record->show();
    QApplication::processEvents();
    auto* phone = record->findChild<QLineEdit*>(QStringLiteral("txtMovil"));
    auto* save = record->findChild<QPushButton*>(QStringLiteral("BotGrabar"));
    int change = 0;
    for (auto _ : state) {
        phone->setText(QString::number(++change));
        save->click();
    }
    record->close();
    QApplication::processEvents();
}

// A change and a save of the sheet of one position with its tasks.
void saveSheet(benchmark::State& state) {
    DetalleCargo* sheet = DetalleCargo::Abrir(company().session, 42, QString());
    sheet->show();
    QApplication::processEvents();
    auto* name = sheet->findChild<QLineEdit*>(QStringLiteral("txtCargo"));
    auto* save = sheet->findChild<QPushButton*>(QStringLiteral("BotGrabar"));
    int change = 0;
    for (auto _ : state) {
        name->setText(QStringLiteral("Cargo %1").arg(++change));
        save->click();
    }
    state.counters["tasks"] = double(sheet->tareas().count());
    sheet->close();
    QApplication::processEvents();
}

} // namespace

BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(floorPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(sortEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(openEmployeeList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(sortEmployeeList)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(saveRecord)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(saveSheet)->Unit(benchmark::kMillisecond)->Iterations(10);

// The company is generated before anything is timed.
const bench::BeforeTiming generated([] { company(); });
