// The incidence import and the class import over generated data (10,000 customers and suppliers, 5,000
// employees, 500 classes): 10,000 sheet rows read into the import list (target 3 s), the same rows with two
// deciders each accepted (target 3 s), and 10,000 classes imported from a workbook (target 2 s).
#include <bench/before_timing.h>
#include <bench/generated_database.h>
#include <foundation/register_list.h>
#include <incidences/clases_incidencias.h>
#include <incidences/funcionalidades_incidences.h>
#include <incidences/hoja_clases.h>
#include <incidences/hoja_incidencias.h>
#include <incidences/importar_incidencias.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/scripted_responder.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

// kRegistros counts the customers, the suppliers and also the rows of the class workbook, so
// changing it resizes two of the three benchmarks. The incidence workbook takes its names and
// codes modulo these counts, which keeps them within the ranges inserted by SQL even if kFilas
// grows.
constexpr int kRegistros = 10000;
constexpr int kEmpleados = 5000;
constexpr int kClases = 500;
constexpr int kFilas = 10000;

// A workbook that can't be written ends the process with status 1, so no benchmark goes on to time
// an import without its input.
void guardar(spreadsheet::Workbook& libro, const QString& ruta) {
    if (!libro.save(ruta).ok()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
        std::exit(1);
    }
}

// The constructor inserts the records first, then writes two workbooks whose cells refer to them
// by name or code. Both paths have to be set before the writers run, as these save to them.
struct Empresa : bench::GeneratedDatabase {
    QString incidencias;
    QString clases;

    Empresa() {
        // The arg() calls bind to the literal alone, before the +, so the text from employees() is
        // never searched for markers. %1 is filled at both its places with kRegistros and %2 with
        // kClases; the "% 4" stays SQL's modulo because a space follows the sign.
        generate(employees(kEmpleados) +
                 QStringLiteral(
                     "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                     "INSERT INTO KALCLI (CLI1COD, CLICNOM) SELECT I, 'Cliente número ' || I FROM N;"
                     "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                     "INSERT INTO KALPRO (PRO1COD, PROCNOM) SELECT I, 'Proveedor número ' || I FROM N;"
                     "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                     "INSERT INTO KALCIN (CIN1COD, CINCDES, CINNTIP) SELECT 'C' || I, 'Clase ' || I, I % 4 "
                     "FROM N;")
                     .arg(kRegistros)
                     .arg(kClases));
        incidencias = QDir(folder.path()).filePath(QStringLiteral("incidencias.xlsx"));
        clases = QDir(folder.path()).filePath(QStringLiteral("clases.xlsx"));
        escribirIncidencias();
        escribirClases();
        incidences::registrarIncidences();
    }

    // Every kind in turn, names of the generated records, a V.R. of 4 in one row of three, two deciders.
    void escribirIncidencias() {
        static const QStringList tipos{QStringLiteral("Reclamaciones de clientes"),
                                       QStringLiteral("Incidencias de proveedores"),
                                       QStringLiteral("Incidencias de procesos internos")};
        // 7919 shares no factor with 5,000, so different values of i below kEmpleados give
        // different employees, in scattered order: 1 gives 2919, 2 gives 838, 3 gives 3757.
        const auto empleado = [](int i) {
            return QStringLiteral("Núñez Álvarez, empleado %1").arg((i * 7919) % kEmpleados);
        };
        spreadsheet::Workbook libro = spreadsheet::Workbook::create();
        spreadsheet::Worksheet* hoja = libro.sheet(0);
        for (int c = 0; c < HojaIncidencias::kColumnas; ++c) {
            static_cast<void>(hoja->setText({1, c + 1}, HojaIncidencias::Cabeceras()[c]));
        }
        for (int i = 0; i < kFilas; ++i) {
            // Sheet rows and columns count from 1 and row 1 holds the headings, so i = 0 goes to
            // row 2.
            const int fila = i + 2;
            const int tipo = i % 3;
            // The origin has to agree with the kind written in column 10, as both hang on tipo: i
            // = 0 is a claim from "Cliente número 1", i = 1 an incidence of "Proveedor número 2",
            // i = 2 an internal one of employee 838.
            const QString origen = tipo == 0   ? QStringLiteral("Cliente número %1").arg(1 + i % kRegistros)
                                   : tipo == 1 ? QStringLiteral("Proveedor número %1").arg(1 + i % kRegistros)
                                               : empleado(i % kEmpleados);
            // Pairs of column and text. Columns 4 and 15 take the employees for i + 1, i + 2 and i
            // + 3, so no employee repeats within a row. The V.R. falls on the same rows as the
            // customer claims, both being i % 3 == 0. Column 13 starts with a code from C1 to
            // C500, then round again: i = 500 gives C1. In column 15 the ", " between the two
            // deciders also occurs inside each name, so splitting on it would give four pieces.
            const std::pair<int, QString> textos[] = {
                {2, QStringLiteral("14/02/2025")},
                {3, origen},
                {4, empleado((i + 1) % kEmpleados)},
                {5, QString::number(1 + i % 5)},
                {6, i % 3 == 0 ? QStringLiteral("4") : QString()},
                {10, tipos[tipo]},
                {11, QStringLiteral("Descripción de la incidencia %1").arg(i)},
                {12, QStringLiteral("Solución inmediata")},
                {13, QStringLiteral("C%1 Clase").arg(1 + i % kClases)},
                {15, empleado((i + 2) % kEmpleados) + QStringLiteral(", ") + empleado((i + 3) % kEmpleados)}};
            for (const auto& [columna, texto] : textos) {
                // An empty V.R. leaves its cell unwritten instead of storing an empty text.
                if (!texto.isEmpty()) {
                    static_cast<void>(hoja->setText({fila, columna}, texto));
                }
            }
        }
        guardar(libro, incidencias);
    }

    void escribirClases() {
        spreadsheet::Workbook libro = spreadsheet::Workbook::create();
        spreadsheet::Worksheet* hoja = libro.sheet(0);
        for (int c = 0; c < HojaClases::kColumnas; ++c) {
            static_cast<void>(hoja->setText({1, c + 1}, HojaClases::Cabeceras()[c]));
        }
        for (int i = 0; i < kRegistros; ++i) {
            // Padded to four digits, K0000 to K9999. The K keeps them apart from the generated
            // classes, whose codes start with C, and importClasses relies on that to delete only
            // what it imported.
            static_cast<void>(
                hoja->setText({i + 2, 1}, QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'))));
            static_cast<void>(hoja->setText({i + 2, 2}, QStringLiteral("Clase importada %1").arg(i)));
            static_cast<void>(hoja->setText({i + 2, 3}, QStringLiteral("Incidencias de proveedores")));
        }
        guardar(libro, clases);
    }
};

Empresa& empresa() {
    static Empresa generada;
    return generada;
}

// The import window with the workbook read into its list.
ImportarIncidencias& leida(ScriptedResponder& responder) {
    ImportarIncidencias::Mostrar(empresa().session);
    ImportarIncidencias& ventana = *ImportarIncidencias::cargado();
    // The file answer has to be in place before the click, because click() runs the button's slots
    // before it returns.
    responder.answerFile(empresa().incidencias);
    ventana.findChild<QPushButton*>(QStringLiteral("botImportar"))->click();
    return ventana;
}

// Takes a null window, which acceptList passes when accepting has already destroyed it. The BotNo
// answer is set before close() so that it is there for a question raised while closing. Deferred
// deletions wait for an event loop, and none turns between passes, so they are delivered here by
// hand.
void cerrar(QWidget* ventana, ScriptedResponder& responder) {
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    if (ventana) {
        ventana->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void readSheetIntoList(benchmark::State& state) {
    ScriptedResponder responder;
    for (auto _ : state) {
        state.PauseTiming();
        ImportarIncidencias::Mostrar(empresa().session);
        QPointer<ImportarIncidencias> ventana = ImportarIncidencias::cargado();
        responder.answerFile(empresa().incidencias);
        state.ResumeTiming();
        // Only this statement is timed; opening and closing the window fall in the paused
        // stretches.
        ventana->findChild<QPushButton*>(QStringLiteral("botImportar"))->click();
        state.PauseTiming();
        // Overwritten on each pass, so the report shows the last one's count.
        state.counters["rows"] = double(ventana->lista().count());
        cerrar(ventana, responder);
        state.ResumeTiming();
    }
}

void acceptList(benchmark::State& state) {
    ScriptedResponder responder;
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<ImportarIncidencias> ventana = &leida(responder);
        // Looked up while the clock is stopped, leaving the click alone in the timing.
        auto* aceptar = ventana->findChild<QPushButton*>(QStringLiteral("BotAceptar"));
        state.ResumeTiming();
        aceptar->click();
        state.PauseTiming();
        // Lets a window that closed itself be destroyed now, which clears the QPointer. The next
        // line reads that: "written" is 1 only if the window has gone and the responder recorded
        // nothing shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.counters["written"] = double(!ventana && responder.shown().isEmpty());
        cerrar(ventana, responder);
        // The deciders go before the incidences they belong to. With both tables emptied, the next
        // pass doesn't insert on top of this one's rows.
        empresa().generate(QStringLiteral("DELETE FROM KALDEC; DELETE FROM KALINC;"));
        state.ResumeTiming();
    }
}

void importClasses(benchmark::State& state) {
    ScriptedResponder responder;
    ClasesIncidencias::Mostrar(empresa().session);
    QPointer<ClasesIncidencias> ventana = ClasesIncidencias::cargado();
    auto* importar = ventana->findChild<QPushButton*>(QStringLiteral("BotImportar"));
    for (auto _ : state) {
        state.PauseTiming();
        responder.answerFile(empresa().clases);
        state.ResumeTiming();
        importar->click();
        state.PauseTiming();
        state.counters["rows"] = double(ventana->lista().count());
        // Without this the next pass would import codes that already exist. The rows go from the
        // database behind the window's back, so the window is closed and a new one opened for the
        // next pass.
        empresa().generate(QStringLiteral("DELETE FROM KALCIN WHERE CIN1COD LIKE 'K%';"));
        ventana->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClasesIncidencias::Mostrar(empresa().session);
        ventana = ClasesIncidencias::cargado();
        // The button belongs to the window just replaced, so the pointer has to be fetched again
        // with it.
        importar = ventana->findChild<QPushButton*>(QStringLiteral("BotImportar"));
        state.ResumeTiming();
    }
    ventana->close();
}

// The call is made for its side effect, building the static inside empresa(); later calls return
// that same object.
const bench::BeforeTiming generada([] { static_cast<void>(empresa()); });

} // namespace

// The count is fixed at three: left to choose, the library would repeat until it had enough timed
// run, and each repeat brings its untimed window work along.
BENCHMARK(readSheetIntoList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(acceptList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(importClasses)->Unit(benchmark::kMillisecond)->Iterations(3);
