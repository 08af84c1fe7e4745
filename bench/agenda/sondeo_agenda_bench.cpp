// The annotation poll on generated data: one user with 2,000 recurring annotations of every kind, their
// alerts on, begun over the 20 years before today, and 200 holidays. Once today's occurrences have been
// announced every tick still reads and walks the rules that do not occur today. The target is 50 ms a tick.
#include <agenda/sondeo_agenda.h>

#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/session.h>
#include <messaging/secuencia_avisos.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

const Agenda::WallTime kAhora{QDate(2026, 12, 14), QTime(18, 0)};

struct GeneratedDatabase {
    QTemporaryDir folder;
    Session session;

    GeneratedDatabase() {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        QFile::copy(QStringLiteral(DOVRA_EMPTY_TEMPLATE), path);
        db::ConnectionOptions options;
        options.path = path;
        options.password = build::kDefaultDatabasePassword;
        // Generated in a folder of its own: short of a full disk nothing here fails, and the figures would
        // show a tick with nothing to walk if it did.
        static_cast<void>(session.cnnConexion.open(options));
        session.strUsuario = QStringLiteral("agenda");
        // Daily, weekly, monthly by day and by ordinal, yearly by day and by ordinal, in turn; starts
        // spread over 20 years at quarter hours; a third moved off non-working days. Another user's
        // 20,000 annotations share the table.
        static_cast<void>(session.cnnConexion.executeScript(QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 22000) "
            "INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTBPRI, NOTBALE, NOTTDAT, USU2COD, NOTNFRE, NOTNOPC, "
            "NOTNREP, NOTNORD, NOTNSEM, NOTNINR, NOTBLAB) SELECT I, 'Anotación ' || I, 'F', 'T', "
            "datetime('2006-12-14', '+' || ((I * 7919) % 7300) || ' days', '+' || ((I % 96) * 15) || "
            "' minutes'), CASE WHEN I <= 2000 THEN 'agenda' ELSE 'otro' END, 1 + I % 4, (I / 4) % 2, "
            "CASE I % 4 WHEN 3 THEN I % 12 ELSE 1 + I % 3 END, CASE I % 4 WHEN 2 THEN CASE (I / 4) % 2 WHEN "
            "0 "
            "THEN 1 + I % 28 ELSE I % 5 END ELSE I % 5 END, CASE I % 4 WHEN 1 THEN 2 * 7 * 17 ELSE I % 8 "
            "END, "
            "0, CASE WHEN I % 3 = 0 THEN 'T' ELSE 'F' END FROM N;"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 200) "
            "INSERT INTO AGEFES (FES1COD) SELECT date('2006-12-14', '+' || (I * 37) || ' days') FROM N;")));
    }
};

void annotationTick(benchmark::State& state) {
    GeneratedDatabase generated;
    int anunciadas = 0;
    Mensajeria::setPresentadorAvisos([&anunciadas](Session&, const Mensajeria::Aviso&) { ++anunciadas; });
    // Today's occurrences announced first, a few a tick, as the first minutes of the day would.
    for (int previo = -1; previo != anunciadas;) {
        previo = anunciadas;
        Agenda::SondeoAnotacionesEn(generated.session, kAhora);
    }
    const int hoy = anunciadas;
    for (auto _ : state) {
        Agenda::SondeoAnotacionesEn(generated.session, kAhora);
    }
    state.counters["anunciadas_hoy"] = hoy;
    state.counters["anunciadas_despues"] = anunciadas - hoy;
    Mensajeria::setPresentadorAvisos({});
}
BENCHMARK(annotationTick)->Unit(benchmark::kMillisecond);

} // namespace
