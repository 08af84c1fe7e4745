// The users register over 100,000 generated employees: retiring 1,000 selected rows with "Dar de baja"
// (the command's transaction and the rows shown again), the next run reinstating them. The target is 5 s.
#include <access/usuarios.h>
#include <bench/generated_database.h>
#include <foundation/register_list.h>

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

constexpr int kEmployees = 100000;
constexpr int kSelected = 1000;

// The empty template with the administrator and the generated employees: two in three are application
// users, one in ten has left.
struct GeneratedCompany : bench::GeneratedDatabase {
    GeneratedCompany() {
        generate(
            QStringLiteral(
                "INSERT INTO ACCCAR (CAR1COD, CARCDES) VALUES (1, 'Operario');"
                "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUCEMA, USUCPOB, USUBUSU, USUDADM, USUDBAJ, CAR2COD, "
                "PER2COD) SELECT printf('E%06d', I), 'Núñez Álvarez, empleado ' || ((I * 7919) % %2), "
                "printf('e%06d@ejemplo.example', I), 'Población ' || (I % 97), CASE WHEN I % 3 = 0 THEN 'F' "
                "ELSE "
                "'T' END, printf('20%02d-%02d-15', 10 + I % 15, 1 + I % 12), CASE WHEN I % 10 = 9 THEN "
                "'2025-06-30' END, 1, 0 FROM N;")
                .arg(kEmployees - 1)
                .arg(kEmployees));
    }
};

void retireSelected(benchmark::State& state) {
    GeneratedCompany company;
    Usuarios::Mostrar(company.session);
    Usuarios* window = Usuarios::cargado();
    RegisterList& list = window->lista();
    auto* retire = window->findChild<QPushButton*>(QStringLiteral("botBaja"));
    // Every hundredth row, across the whole list.
    const auto select = [&list] {
        list.select(0);
        list.setSelected(0, false);
        for (int chosen = 0; chosen < kSelected; ++chosen) {
            list.setSelected(chosen * (kEmployees / kSelected) + 1, true);
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        select();
        state.ResumeTiming();
        retire->click();
        benchmark::DoNotOptimize(list.selectedCodes().size());
    }
    state.counters["rows"] = double(list.count());
    window->close();
    QApplication::processEvents();
}

} // namespace

BENCHMARK(retireSelected)->Unit(benchmark::kMillisecond)->Iterations(4);
