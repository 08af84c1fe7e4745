// The customer register on 100,000 generated customers: opening "Clientes", sorting a column either way,
// filling the picker, importing 10,000 rows, exporting 10,000 rows (plain sheet and template) and retiring
// 1,000 selected customers. The targets are 2 s, 0.5 s, 1.5 s, 10 s, 10 s and 5 s.
#include <bench/before_timing.h>
#include <bench/cached_database.h>
#include <bench/list_paint.h>
#include <customers/clientes.h>
#include <customers/clientes_sel.h>
#include <customers/datos_clientes.h>
#include <customers/importar_clientes.h>
#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace dovra;

namespace {

// The generated codes run from 1000 to 100999: the script counts from 1000 up to 1000 + 100000 -
// 1.
constexpr int kClientes = 100000;

// A copy of the sample database with 100,000 more customers, its session logged in as the administrator.
// The customers are generated once into the benchmarks' data folder (bench/cached_database.h).
struct Empresa {
    // Declared before the session and so destroyed after it: the folder is removed only once the
    // session that has a file open in it is gone.
    QTemporaryDir carpeta;
    Session session;
    db::ConnectionOptions opciones;

    // Two copies in a row: sample to cached file, where the customers are added once, then cached
    // file to a temporary one. The benchmarks write only to the last, so the cached file keeps its
    // 100,000 customers for the next run.
    Empresa() {
        const QString muestra =
            QDir(QStringLiteral(DOVRA_RUNTIME_DIR)).filePath(QStringLiteral("Prueba.dat"));
        const QString generada = bench::cachedDatabase(
            bench::cachedName(QStringLiteral("clientes"), muestra), [&](const QString& ruta) {
                db::ConnectionOptions destino = opcionesDe(ruta);
                db::Connection conexion;
                // The steps stop at the first that fails, and the result tells the cache whether
                // the file was made. QFile::copy carries the source's permissions over, so a
                // read-only sample would otherwise give a file the script cannot write to.
                return QFile::copy(muestra, ruta) &&
                       QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner) &&
                       conexion.open(destino).ok() && conexion.executeScript(kClientesGenerados).ok();
            });
        opciones = opcionesDe(QDir(carpeta.path()).filePath(QStringLiteral("bench.dat")));
        // Short of a full disk nothing here fails, and the figures would show an empty list if it did.
        static_cast<void>(QFile::copy(generada, opciones.path));
        QFile::setPermissions(opciones.path, QFile::ReadOwner | QFile::WriteOwner);
        static_cast<void>(session.cnnConexion.open(opciones));
        session.strUsuario = QStringLiteral("admin");
        session.pool.IniciarPoolConexiones(opciones);
        // Stands in for the real opener and reports success, so that no spreadsheet program starts
        // while an export is being timed.
        spreadsheet::setDocumentOpener([](const QString&) { return true; });
    }

    static db::ConnectionOptions opcionesDe(const QString& ruta) {
        db::ConnectionOptions elegidas;
        elegidas.path = ruta;
        elegidas.password = build::kDefaultDatabasePassword;
        return elegidas;
    }

    // For I = 1000 this gives 'Calle 0', 'Población 30', a CLIDALT of '2020-05-15' and CLI2COD
    // '1000'. The CASE has no ELSE, so nine rows in ten have a null CLIDBAJ. The single arg()
    // fills only the lowest marker, %1; a second one would take the %02 of printf for a marker
    // too.
    static inline const QString kClientesGenerados =
        QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 1000 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
            "INSERT INTO KALCLI (CLI1COD, CLICNOM, CLICDIR, CLICPRO, CLICPOB, CLICOBS, CLIDALT, "
            "CLIDBAJ, CLI2COD) SELECT CAST(I AS TEXT), 'Cliente Núñez ' || I, 'Calle ' || (I % 500), "
            "'Provincia ' || (I % 50), 'Población ' || (I % 97), 'Línea 1' || char(13, 10) || "
            "'Línea 2', printf('20%02d-%02d-15', 10 + I % 15, 1 + I % 12), "
            "CASE WHEN I % 10 = 0 THEN '2024-11-30' END, CAST(1000 + I % 100 AS TEXT) FROM N;")
            .arg(1000 + kClientes - 1);
};

// Built at the first call and shared by every benchmark here, so what one writes the later ones
// find.
Empresa& empresa() {
    static Empresa generada;
    return generada;
}

// The query alone: what opening spends before the list.
void BM_LeerClientes(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<ClienteFila> filas;
        benchmark::DoNotOptimize(DatosClientes::CargarClientes(empresa().session.cnnConexion, filas).ok());
    }
}
BENCHMARK(BM_LeerClientes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AbrirClientes(benchmark::State& state) {
    // The window is made and destroyed inside the loop, so both count in the figure. show() leaves
    // work to the event loop, and processEvents() brings it into the timing.
    for (auto _ : state) {
        Clientes ventana(empresa().session);
        benchmark::DoNotOptimize(ventana.Cargar());
        ventana.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AbrirClientes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first paint of the list against the same query in a plain model and table (bench/list_paint.h).
void firstPaint(benchmark::State& state) {
    // The first function loads the rows before showing, so there is something to paint. The cast
    // in the second is valid only for the Clientes that the first one makes.
    bench::firstPaint(
        state,
        [] {
            auto ventana = std::make_unique<Clientes>(empresa().session);
            ventana->Cargar();
            ventana->show();
            return ventana;
        },
        [](QWidget& ventana) -> RegisterList& { return static_cast<Clientes&>(ventana).lista(); });
}
BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

void floorPaint(benchmark::State& state) {
    bench::floorPaint(state, empresa().session.cnnConexion, DatosClientes::ConsultaLista());
}
BENCHMARK(floorPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

void sortEveryColumn(benchmark::State& state) {
    Clientes ventana(empresa().session);
    static_cast<void>(ventana.Cargar());
    bench::sortEveryColumn(state, ventana.lista());
}
BENCHMARK(sortEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OrdenarColumna(benchmark::State& state) {
    Clientes ventana(empresa().session);
    static_cast<void>(ventana.Cargar());
    const int columna = int(state.range(0));
    // One iteration is two sorts of the same column, so the figure is for the pair: 600 ms means
    // 300 ms a sort on average.
    for (auto _ : state) {
        ventana.lista().sortByColumn(columna);
        ventana.lista().sortByColumn(columna);
    }
}
BENCHMARK(BM_OrdenarColumna)->Arg(0)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LlenarSelector(benchmark::State& state) {
    for (auto _ : state) {
        // Nothing is called to load the list: the constructor alone is what gets timed, with its
        // last argument false for 0 and true for 1.
        ClientesSel selector(empresa().session, nullptr, state.range(0) != 0);
        benchmark::DoNotOptimize(selector.lista().count());
    }
}
BENCHMARK(BM_LlenarSelector)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Importar(benchmark::State& state) {
    int vuelta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<reports::FilaHoja> filas;
        for (int i = 0; i < 10000; ++i) {
            // Rows are numbered from 2 to 10001. Every cell first gets a filler text; cells 0, 13
            // and 15 are then overwritten, so kColumnas must be at least 16.
            reports::FilaHoja fila{i + 2, {}};
            for (int columna = 0; columna < ImportacionClientes::kColumnas; ++columna) {
                fila.celdas << spreadsheet::CellValue{spreadsheet::CellKind::Text,
                                                      QStringLiteral("x%1").arg(i), 0};
            }
            // The round is part of the code, I0-0 and then I1-0, so the second iteration repeats
            // none of the first's. The letter keeps them apart from the generated codes, which are
            // all digits.
            fila.celdas[0].text = QStringLiteral("I%1-%2").arg(vuelta).arg(i);
            // Names a generated customer: row 0 gives 'Cliente Núñez 1000', row 9999 'Cliente
            // Núñez 10999'.
            fila.celdas[13].text = QStringLiteral("Cliente Núñez %1").arg(1000 + i);
            fila.celdas[15].text = QStringLiteral("2020-01-15");
            filas.push_back(std::move(fila));
        }
        ++vuelta;
        // Opened while the clock is stopped, but destroyed at the end of the iteration with the
        // clock running, as the row vectors are.
        db::Connection conexion;
        static_cast<void>(conexion.open(empresa().opciones));
        state.ResumeTiming();
        std::vector<ClienteFila> nuevos;
        benchmark::DoNotOptimize(
            ImportacionClientes::Importar(empresa().session, conexion, filas, nuevos).ok());
    }
}
BENCHMARK(BM_Importar)->Unit(benchmark::kMillisecond)->Iterations(2);

// Exports the first 10,000 rows of the register: the others are taken out of its list first.
void BM_Exportar(benchmark::State& state) {
    Empresa& datos = empresa();
    // Leaves the plain case without templates, and frees PLA1COD 1 for the insert of the other
    // case.
    static_cast<void>(datos.session.cnnConexion.execute(QStringLiteral("DELETE FROM PLAPLA")));
    if (state.range(0) != 0) {
        spreadsheet::Workbook plantilla = spreadsheet::Workbook::create();
        const char* marcas[] = {"[CÓDIGO]",     "[NOMBRE]",     "[DIRECCIÓN]",
                                "[PROVINCIA]",  "[POBLACIÓN]",  "[OBSERVACIONES]",
                                "[FECHA ALTA]", "[FECHA BAJA]", "[PRINCIPAL]"};
        // The nine marks go to positions {2, 1} to {2, 9}, counted from 1 while the array counts
        // from 0.
        for (int i = 0; i < 9; ++i) {
            static_cast<void>(plantilla.sheet(0)->setText({2, i + 1}, QString::fromUtf8(marcas[i])));
        }
        const QByteArray contenido = plantilla.toData().value();
        static_cast<void>(datos.session.cnnConexion.execute(
            QStringLiteral(
                "INSERT INTO PLAPLA (PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLABPRE, PLANLON, PLACFIC, FUP2COD) "
                "VALUES (1, 'Clientes', 'Clientes', 'E', 'T', ?, ?, 9)"),
            {qint64(contenido.size()), contenido}));
    }
    Clientes ventana(datos.session);
    static_cast<void>(ventana.Cargar());
    RegisterList& lista = ventana.lista();
    std::vector<ListRow> primeras;
    // The rows are collected apart because load() then replaces the list they are read from. The
    // database keeps all its customers; only this window's list is cut.
    for (int i = 0; i < 10000; ++i) {
        primeras.push_back(lista.model().row(i));
    }
    lista.load(std::move(primeras));
    for (auto _ : state) {
        ventana.ExportarExcel();
    }
}
BENCHMARK(BM_Exportar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Retirar(benchmark::State& state) {
    Clientes ventana(empresa().session);
    static_cast<void>(ventana.Cargar());
    RegisterList& lista = ventana.lista();
    for (auto _ : state) {
        state.PauseTiming();
        // Row 0 and then rows 1 to 999 make 1,000, chosen by position with the clock stopped. The
        // second iteration picks from the list as the first DarDeBaja() left it.
        lista.select(0);
        for (int i = 1; i < 1000; ++i) {
            lista.setSelected(i, true);
        }
        state.ResumeTiming();
        ventana.DarDeBaja();
    }
}
// With no fixed count the library would repeat until its minimum time was reached, retiring
// another selection at each pass.
BENCHMARK(BM_Retirar)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// The customers are generated before anything is timed.
const bench::BeforeTiming generated([] { static_cast<void>(empresa()); });
