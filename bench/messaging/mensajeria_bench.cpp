// The internal mail on generated data: a message tick that finds nothing over 1,000,000 recipient rows,
// the refill of a folder of a mailbox of 20,000 messages (those sent to five recipients each), a send to
// 200 recipients and the emptying of a bin of 5,000. The targets are 2 ms, 1 s, 0.5 s and 5 s.
#include <messaging/datos_mensajes.h>
#include <messaging/mensajeria.h>
#include <messaging/mensajes.h>
#include <messaging/secuencia_avisos.h>

#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/pooled_connection.h>
#include <foundation/register_list.h>
#include <foundation/session.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

struct GeneratedDatabase {
    QTemporaryDir folder;
    Session session;
    db::ConnectionOptions options;

    GeneratedDatabase() {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        QFile::copy(QStringLiteral(DOVRA_EMPTY_TEMPLATE), path);
        options.path = path;
        options.password = build::kDefaultDatabasePassword;
        // Generated in a folder of its own: short of a full disk nothing here fails, and the figures would
        // show an empty mailbox if it did.
        static_cast<void>(session.cnnConexion.open(options));
        session.strUsuario = QStringLiteral("buzon");
        session.pool.IniciarPoolConexiones(options);
        // 250 users who may use the mail; "buzon" received 10,000 messages and sent 10,000 to five users
        // each; 200,000 further messages to five others each make the 1,000,000 recipient rows, all
        // announced but for "buzon"'s none.
        static_cast<void>(session.cnnConexion.executeScript(QStringLiteral(
            "INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (2, 'Correo');"
            "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (2, 'MEN_NUE', 'T', 0);"
            "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM, PER2COD) VALUES ('buzon', 'Buzón', 'T', "
            "'2020-01-01', 2);"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 250) "
            "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM, PER2COD) SELECT 'u' || I, 'Usuario ' || "
            "I, "
            "'T', '2020-01-01', 2 FROM N;"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 220000) "
            "INSERT INTO MENMEN (MEN1COD, USU2COD, MENCDES, MENDENV, VOZ2COD, MENBBOR) SELECT I, "
            "CASE WHEN I <= 10000 THEN 'buzon' ELSE 'u' || (I % 250 + 1) END, 'Mensaje número ' || I, "
            "datetime('2020-01-01', '+' || (I * 7) || ' minutes'), 0, 'F' FROM N;"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 220000), "
            "K(J) AS (VALUES (1), (2), (3), (4), (5)) "
            "INSERT INTO MENMYU (MEN3COD, USU3COD, MYUBBOR, MYUBINF) SELECT I, "
            "CASE WHEN I > 10000 AND I <= 20000 AND J = 1 THEN 'buzon' ELSE 'u' || ((I + J * 37) % 250 + 1) "
            "END, "
            "'F', 'T' FROM N, K WHERE NOT (I > 10000 AND I <= 20000 AND J > 1);"
            "INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('MENMEN', 220000);")));
    }
};

GeneratedDatabase& database() {
    static GeneratedDatabase generated;
    return generated;
}

// Closes the mailbox and lets it go at once, so the next one opened is new.
void cerrar(QWidget* ventana) {
    ventana->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tickFindingNothing(benchmark::State& state) {
    GeneratedDatabase& generated = database();
    int mostrados = 0;
    Mensajeria::setPresentadorAvisos([&mostrados](Session&, const Mensajeria::Aviso&) { ++mostrados; });
    for (auto _ : state) {
        Mensajeria::SondeoMensajes(generated.session);
    }
    state.counters["alertas"] = mostrados;
}
BENCHMARK(tickFindingNothing)->Unit(benchmark::kMillisecond);

void refillReceivedFolder(benchmark::State& state) {
    Mensajeria::Mensajes* buzon = Mensajeria::Mensajes::Mostrar(database().session, QStringLiteral("RA"));
    for (auto _ : state) {
        buzon->CargarMensajes();
    }
    state.counters["filas"] = buzon->lvwMensajes->count();
    cerrar(buzon);
}
BENCHMARK(refillReceivedFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

void sendToTwoHundred(benchmark::State& state) {
    GeneratedDatabase& generated = database();
    Mensajeria::EnvioMensaje envio{QStringLiteral("A todos"), {}, {}};
    for (int i = 1; i <= 200; ++i) {
        envio.destinatarios << QStringLiteral("u%1").arg(i);
    }
    Conexion::PooledConnection conexion(generated.session.pool);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Mensajeria::EnviarMensaje(generated.session, conexion.connection(), envio));
    }
}
BENCHMARK(sendToTwoHundred)->Unit(benchmark::kMillisecond)->Iterations(5);

void emptyABinOfFiveThousand(benchmark::State& state) {
    GeneratedDatabase& generated = database();
    for (auto _ : state) {
        state.PauseTiming();
        static_cast<void>(generated.session.cnnConexion.execute(QStringLiteral(
            "UPDATE MENMYU SET MYUBBOR = 'T', MYUBBOF = NULL WHERE USU3COD = 'buzon' AND MEN3COD "
            "BETWEEN 10001 AND 15000")));
        Mensajeria::Mensajes* buzon = Mensajeria::Mensajes::Mostrar(generated.session, QStringLiteral("MB"));
        state.ResumeTiming();
        buzon->lvwMensajes->selectAll();
        db::Connection& conexion = generated.session.cnnConexion;
        db::TransactionGuard transaccion(conexion);
        for (const QString& codigo : buzon->lvwMensajes->selectedCodes()) {
            static_cast<void>(
                Mensajeria::EliminarMensaje(conexion, codigo.toInt(), generated.session.strUsuario));
        }
        static_cast<void>(transaccion.commit());
        state.PauseTiming();
        cerrar(buzon);
        state.ResumeTiming();
    }
}
BENCHMARK(emptyABinOfFiveThousand)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
