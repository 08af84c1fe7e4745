// The corrective-action editor on a non-conformity of 200 actions with 10 realisations each (generated, with
// 1,000 employees): the editor opened and read (target 0.5 s), and a save that renews every key (target
// 1 s). A save that fails stops the benchmark, whose figures would mean nothing.
#include <bench/before_timing.h>
#include <bench/generated_database.h>
#include <nonconformities/accion_correctiva.h>

#include <foundation/editing_controller.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

// Times opening the editor on non-conformity 1 and saving it after a change, over one generated
// database. empresa() builds that database on its first call, and the BeforeTiming object makes
// that call ahead of the benchmarks. Both benchmarks then work on the same rows, so what one save
// stores is what the next opening reads. Checks and closing are done with the timer paused.
constexpr int kAcciones = 200;
constexpr int kRealizaciones = 10;
constexpr int kEmpleados = 1000;

struct Empresa : bench::GeneratedDatabase {
    Empresa() {
        generate(employees(kEmpleados));
        // QString::arg fills %1 to %4 and reads the %06 of '%06d' as marker 6, so a sixth argument
        // would spoil the employee codes. A realisation's key is its action's times 100 plus 0 to
        // 9: action 200 has 20000 to 20009. Keys stay unique while an action has at most 100.
        // ACCCLT gets 200 and 20010, not below the highest keys used.
        generate(
            QStringLiteral(
                "INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (1, 'RCA_NAC', "
                "'T', NULL);"
                "INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, USU2COD, DET2USU, "
                "INCCDES, INCCSOL, INCNVAR) VALUES (1, 0, 1, '2025-01-10', 3, 4, 'E000001', 'E000002', "
                "'Descripción', 'Solución', 4);"
                "INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (1, 'E000003');"
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                "INSERT INTO KALACC (INC2COD, NOC2COD, ACC1COD, ACCDFEA, ACCCRES, ACCCACC) "
                "SELECT 1, 0, I, '2025-01-15', 'Resultado de la investigación ' || I, 'Acción ' || I FROM N;"
                "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                "INSERT INTO KALRAC (INC2COD, NOC2COD, ACC2COD, RAC1COD, REA2USU, VER2USU, RACDFPF, RACDFEV, "
                "RACCREV) SELECT 1, 0, A.ACC1COD, A.ACC1COD * 100 + N.I, printf('E%06d', (A.ACC1COD * 7 + "
                "N.I) % %3), "
                "printf('E%06d', (A.ACC1COD + N.I) % %3), '2025-01-20', '2025-01-25', 'Verificada ' || N.I "
                "FROM KALACC A, N;"
                "INSERT OR REPLACE INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALACC', %1), ('KALRAC', %4);")
                .arg(kAcciones)
                .arg(kRealizaciones - 1)
                .arg(kEmpleados)
                .arg(kAcciones * 100 + kRealizaciones));
    }
};

Empresa& empresa() {
    static Empresa generada;
    return generada;
}

const bench::BeforeTiming generated([] { static_cast<void>(empresa()); });

// The modified flag is cleared first, so that closing finds no pending changes. No event loop runs
// between iterations, so deferred deletes are sent by hand; otherwise closed windows waiting for
// theirs would pile up.
void cerrar(QPointer<AccionCorrectiva>& ventana) {
    ventana->controlador().setModified(false);
    ventana->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_AbrirEditor(benchmark::State& state) {
    for (auto _ : state) {
        QPointer<AccionCorrectiva> ventana = AccionCorrectiva::Abrir(empresa().session, 1, nullptr);
        state.PauseTiming();
        if (!ventana || ventana->acciones().size() != kAcciones) {
            std::fprintf(stderr, "the editor did not read the %d actions\n", kAcciones);
            std::exit(1);
        }
        cerrar(ventana);
        state.ResumeTiming();
    }
    state.counters["actions"] = kAcciones;
    state.counters["realisations"] = kAcciones * kRealizaciones;
}
BENCHMARK(BM_AbrirEditor)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GrabarEditor(benchmark::State& state) {
    int vuelta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<AccionCorrectiva> ventana = AccionCorrectiva::Abrir(empresa().session, 1, nullptr);
        // The number makes each text differ from the one the last save stored, so every round has
        // a change to write.
        ventana->txtSolucion->setPlainText(QStringLiteral("Solución %1").arg(++vuelta));
        state.ResumeTiming();
        // True means that the save failed.
        const bool fallida = ventana->controlador().save();
        state.PauseTiming();
        if (fallida) {
            std::fprintf(stderr, "the save failed\n");
            std::exit(1);
        }
        cerrar(ventana);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GrabarEditor)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
