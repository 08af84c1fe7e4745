// The incidence entry window over 100,000 incidences (with their deciders) and 10,000 customers,
// suppliers and employees: a window of each kind opened and shown, then one filled and saved twice (its
// insert, then an update). Target: under 0.3 s for opening and for saving.
#include <bench/before_timing.h>
#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/editing_controller.h>
#include <foundation/session.h>
#include <incidences/incidencias.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

constexpr int kIncidencias = 100000;
constexpr int kRegistros = 10000;

// A copy of the sample database with the generated rows, its session logged in as the administrator.
struct Empresa {
    QTemporaryDir carpeta;
    Session session;
    db::ConnectionOptions opciones;

    Empresa() {
        opciones.path = QDir(carpeta.path()).filePath(QStringLiteral("bench.dat"));
        opciones.password = build::kDefaultDatabasePassword;
        // Generated in a folder of its own: short of a full disk nothing here fails, and the figures would
        // show empty lists if it did.
        static_cast<void>(QFile::copy(
            QDir(QStringLiteral(DOVRA_RUNTIME_DIR)).filePath(QStringLiteral("Prueba.dat")), opciones.path));
        QFile::setPermissions(opciones.path, QFile::ReadOwner | QFile::WriteOwner);
        static_cast<void>(session.cnnConexion.open(opciones));
        static_cast<void>(session.cnnConexion.executeScript(
            QStringLiteral(
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                "INSERT INTO KALCLI (CLI1COD, CLICNOM) SELECT 'C' || I, 'Cliente Núñez ' || I FROM N;"
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                "INSERT INTO KALPRO (PRO1COD, PROCNOM) SELECT 'P' || I, 'Proveedor Ágreda ' || I FROM N;"
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU) SELECT 'E' || I, 'Empleado Peña ' || I, 'F' "
                "FROM N;"
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                "INSERT INTO KALINC (INC1COD, INCDFEC, INCNTIP, INCNGRA, CLI2COD, DET2USU, INCCDES, INCCSOL) "
                "SELECT I, printf('20%02d-%02d-15', 10 + I % 15, 1 + I % 12), 1, 1 + I % 5, 'C' || (1 + I % "
                "%2), "
                "'admin', 'Descripción ' || I, 'Solución' FROM N;"
                "INSERT INTO KALDEC (INC3COD, USU3COD) SELECT INC1COD, 'admin' FROM KALINC;"
                "INSERT OR REPLACE INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC', %1);")
                .arg(kIncidencias)
                .arg(kRegistros)));
        session.strUsuario = QStringLiteral("admin");
        session.pool.IniciarPoolConexiones(opciones);
    }
};

Empresa& empresa() {
    static Empresa generada;
    return generada;
}

const bench::BeforeTiming generated([] { static_cast<void>(empresa()); });

void BM_AbrirAlta(benchmark::State& state) {
    const auto tipo = qint16(state.range(0));
    for (auto _ : state) {
        Incidencias ventana(empresa().session, tipo);
        benchmark::DoNotOptimize(ventana.Cargar());
        ventana.show();
        QApplication::processEvents();
        ventana.controlador().setModified(false);
    }
}
BENCHMARK(BM_AbrirAlta)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Each iteration a new incidence: its first save inserts it, the second updates it.
void BM_GrabarAlta(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Incidencias ventana(empresa().session, 1);
        static_cast<void>(ventana.Cargar());
        ventana.show();
        QApplication::processEvents();
        ventana.TxtOrigen->setCurrentIndex(0);
        ventana.TxtGravedad->setCurrentIndex(2);
        ventana.TxtDescripcion->setPlainText(QStringLiteral("Piezas con rebabas"));
        ventana.TxtSolucion->setPlainText(QStringLiteral("Se repasan"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(ventana.controlador().save());
        ventana.TxtSolucion->setPlainText(QStringLiteral("Se repasan a mano"));
        benchmark::DoNotOptimize(ventana.controlador().save());
        state.PauseTiming();
        ventana.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GrabarAlta)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
