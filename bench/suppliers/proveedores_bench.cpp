// The suppliers register on generated data: the list of 100,000 suppliers opened and sorted by "Código"
// and by "Fecha de alta" (targets 2 s and 0.5 s), 10,000 suppliers imported from a sheet, read and
// committed (3 s), and 10,000 written to the plain sheet (2 s).
#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/register_list.h>
#include <spreadsheet/sheet_stream.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/hoja_proveedores.h>
#include <suppliers/lista_proveedores.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

constexpr int kLista = 100000;
constexpr int kHoja = 10000;

// Holds a database that lives as long as the object. Member order counts: conexion is destroyed
// before carpeta, so the connection goes before the folder that holds bench.dat.
struct BaseGenerada {
    QTemporaryDir carpeta;
    db::Connection conexion;

    explicit BaseGenerada(int proveedores) {
        db::ConnectionOptions opciones;
        opciones.path = QDir(carpeta.path()).filePath(QStringLiteral("bench.dat"));
        opciones.password = build::kDefaultDatabasePassword;
        opciones.createIfMissing = true;
        // This script creates the tables, so it has to run before the INSERTs below.
        QFile tablas(QStringLiteral(DOVRA_SUPPLIER_TABLES));
        // Generated in a folder of its own: short of a full disk nothing here fails, and the figures
        // would show an empty list if it did.
        static_cast<void>(tablas.open(QIODevice::ReadOnly));
        static_cast<void>(conexion.open(opciones));
        static_cast<void>(conexion.executeScript(QString::fromUtf8(tablas.readAll())));
        // With 100,000 suppliers, 7919 shares no factor with the count, so the name numbers are
        // all different but out of code order: supplier 13 gets 13 * 7919 % 100000 = 2947, town
        // 13, date 2023-02-15 and type 1. Dates repeat every 60 rows, so a sort by date meets many
        // equal values. Types run from 0 to 3, and 0 has no row in KALTIE.
        static_cast<void>(conexion.executeScript(
            QStringLiteral(
                "INSERT INTO KALTIE VALUES (1, 'Homologado'), (2, 'Histórico'), (3, 'Auditoría');"
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                "INSERT INTO KALPRO (PRO1COD, PROCNOM, PROCPOB, PRODALT, TIE2COD, PROCSUM) "
                "SELECT CAST(I AS TEXT), 'Proveedor Núñez ' || ((I * 7919) % %1), 'Población ' || "
                "(I % 97), printf('20%02d-%02d-15', 10 + I % 15, 1 + I % 12), I % 4, 'Piezas' FROM N;")
                .arg(proveedores)));
    }
};

// The library may call this function several times to settle the iteration count; the static base
// is generated once, outside the timed loop. Each round also times the destruction of the list.
void BM_AbrirLista(benchmark::State& state) {
    static BaseGenerada base(kLista);
    for (auto _ : state) {
        RegisterList lista(nullptr, ListaProveedores::Columnas(), true);
        std::vector<ListRow> filas;
        static_cast<void>(ListaProveedores::CargarFilas(base.conexion, filas));
        lista.load(std::move(filas));
        benchmark::DoNotOptimize(lista.count());
    }
}
BENCHMARK(BM_AbrirLista)->Unit(benchmark::kMillisecond);

// One loaded list is sorted over and over, so from the second round on its rows start out already
// ordered by the column under test. Its database is separate from that of BM_AbrirLista.
void BM_OrdenarLista(benchmark::State& state) {
    static BaseGenerada base(kLista);
    RegisterList lista(nullptr, ListaProveedores::Columnas(), true);
    std::vector<ListRow> filas;
    static_cast<void>(ListaProveedores::CargarFilas(base.conexion, filas));
    lista.load(std::move(filas));
    const int columna = int(state.range(0));
    for (auto _ : state) {
        lista.sortByColumn(columna);
        benchmark::DoNotOptimize(lista.code(0));
    }
}
BENCHMARK(BM_OrdenarLista)
    ->Arg(ListaProveedores::kCodigo)
    ->Arg(ListaProveedores::kAlta)
    ->Unit(benchmark::kMillisecond);

// Gives the same rows on each call, so writing and importing work on equal data. Codes are unique,
// while towns repeat every 97 rows and dates every 1500: row 1600 has Población 48 and 2020-04-10.
// The type stays unset here and is passed to Escribir as a name.
std::vector<ProveedorFila> proveedoresHoja() {
    std::vector<ProveedorFila> filas;
    for (int i = 0; i < kHoja; ++i) {
        ProveedorFila p;
        p.PRO1COD = QStringLiteral("H%1").arg(i);
        p.PROCNOM = QStringLiteral("Proveedor de la hoja %1").arg(i);
        p.PROCPOB = QStringLiteral("Población %1").arg(i % 97);
        p.PROCOBS = QStringLiteral("Observaciones\r\nen dos líneas");
        p.PRODALT = QDate(2020, 1, 1).addDays(i % 1500);
        p.PROCSUM = QStringLiteral("Piezas");
        filas.push_back(p);
    }
    return filas;
}

void BM_EscribirHoja(benchmark::State& state) {
    const std::vector<ProveedorFila> filas = proveedoresHoja();
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("proveedores.xlsx"));
    for (auto _ : state) {
        spreadsheet::SheetStream hoja;
        static_cast<void>(hoja.autoFitColumns(QStringLiteral("A:Q")));
        // Supplier 0 goes to row 2 and supplier 9999 to row 10001.
        for (int i = 0; i < kHoja; ++i) {
            static_cast<void>(
                HojaProveedores::Escribir(hoja, i + 2, filas[std::size_t(i)], QStringLiteral("Histórico")));
        }
        benchmark::DoNotOptimize(hoja.save(fichero).ok());
    }
}
BENCHMARK(BM_EscribirHoja)->Unit(benchmark::kMillisecond);

void BM_Importar(benchmark::State& state) {
    static BaseGenerada base(0);
    const std::vector<ProveedorFila> filas = proveedoresHoja();
    // The sheet is written and read back once, before timing. The bytes outlive the temporary
    // folder, so the rounds read no file.
    QByteArray datos;
    {
        spreadsheet::SheetStream hoja;
        for (int i = 0; i < kHoja; ++i) {
            static_cast<void>(
                HojaProveedores::Escribir(hoja, i + 2, filas[std::size_t(i)], QStringLiteral("Histórico")));
        }
        QTemporaryDir carpeta;
        const QString fichero = carpeta.filePath(QStringLiteral("proveedores.xlsx"));
        static_cast<void>(hoja.save(fichero));
        QFile leido(fichero);
        static_cast<void>(leido.open(QIODevice::ReadOnly));
        datos = leido.readAll();
    }
    for (auto _ : state) {
        spreadsheet::Result<spreadsheet::Workbook> leido = spreadsheet::Workbook::openData(datos);
        HojaProveedores::Codigos codigos;
        // Matches the type name written in each row above to its code in KALTIE.
        HojaProveedores::TiposPorNombre tipos{{QStringLiteral("Histórico"), 2}};
        std::vector<ProveedorFila> nuevos;
        static_cast<void>(HojaProveedores::Leer(*leido.value().sheet(0), codigos, tipos, nuevos, [] {}));
        // One transaction spans all the inserts, so a round pays for a single commit.
        db::TransactionGuard transaccion(base.conexion);
        for (const ProveedorFila& p : nuevos) {
            static_cast<void>(DatosProveedores::Insertar(base.conexion, p));
        }
        static_cast<void>(transaccion.commit());
        // Each round inserts the same codes, H0 to H9999, so the table is emptied for the next one
        // with the clock stopped.
        state.PauseTiming();
        static_cast<void>(base.conexion.execute(QStringLiteral("DELETE FROM KALPRO")));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Importar)->Unit(benchmark::kMillisecond);

} // namespace
