// The employee multi-picker over 100,000 employees: the fill (query, model, first paint) as the picker's
// caller sees it, from construction to a shown list, and the query alone. The target of the fill is 2 s.
#include <access/empleados_activos.h>
#include <access/usuarios_sel_mul2.h>
#include <bench/before_timing.h>
#include <db/recordset.h>
#include <dovra/build_config.h>
#include <foundation/register_list.h>
#include <foundation/session.h>

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

constexpr int kEmployees = 100000;

// The empty template with generated positions and employees; one in twenty has left and one in fifty has
// no position.
struct GeneratedCompany {
    QTemporaryDir folder;
    Session session;

    GeneratedCompany() {
        db::ConnectionOptions options;
        options.path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        options.password = build::kDefaultDatabasePassword;
        // Generated in a folder of its own: short of a full disk nothing here fails, and the figures would
        // show an empty list if it did.
        static_cast<void>(QFile::copy(QStringLiteral(DOVRA_RUNTIME_DIR "/Inicio.dat"), options.path));
        QFile::setPermissions(options.path, QFile::ReadOwner | QFile::WriteOwner);
        static_cast<void>(session.cnnConexion.open(options));
        session.strUsuario = QStringLiteral("E000001");
        static_cast<void>(session.cnnConexion.executeScript(
            QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 200) "
                           "INSERT INTO ACCCAR (CAR1COD, CARCDES) SELECT I, 'Puesto de trabajo ' || I FROM N;"
                           "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                           "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDBAJ, CAR2COD, PER2COD) "
                           "SELECT printf('E%06d', I), 'Núñez Álvarez, empleado ' || ((I * 7919) % %2), "
                           "CASE WHEN I % 3 = 0 THEN 'T' ELSE 'F' END, "
                           "CASE WHEN I % 20 = 0 THEN '2024-01-31' END, "
                           "CASE WHEN I % 50 = 0 THEN 0 ELSE 1 + I % 200 END, 3 FROM N;")
                .arg(kEmployees - 1)
                .arg(kEmployees)));
    }
};

GeneratedCompany& company() {
    static GeneratedCompany generated;
    return generated;
}

void fillMultiPicker(benchmark::State& state) {
    Session& session = company().session;
    int rows = 0;
    for (auto _ : state) {
        UsuariosSelMul2 picker(session, nullptr);
        picker.show();
        picker.lista().activeView()->viewport()->repaint();
        rows = picker.lista().count();
    }
    state.counters["filas"] = rows;
}

void readActiveEmployees(benchmark::State& state) {
    for (auto _ : state) {
        db::Recordset rows;
        static_cast<void>(DatosUsuarios::AbrirEmpleadosActivos(company().session.cnnConexion,
                                                               DatosUsuarios::OrdenEmpleados::Nombre, rows));
        benchmark::DoNotOptimize(rows.recordCount());
    }
}

} // namespace

BENCHMARK(fillMultiPicker)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(readActiveEmployees)->Unit(benchmark::kMillisecond)->Iterations(3);

// The employees are generated before anything is timed.
const bench::BeforeTiming generated([] { company(); });
