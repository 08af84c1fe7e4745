// The agenda views on generated data: a user with 5,000 annotations in December 2026 and 500 recurring
// ones of every rule kind, begun up to 20 years before, half of them moved to the next working day, and
// 100 holidays. Timed: a refill of the month view, of a week view and of a day view, and the deletion of a
// rectangle of 7 days by 20 rows of the week view (its question answered, the grid rebuilt). The targets
// are 300 ms, 150 ms, 100 ms and 200 ms.
#include <agenda/regla_repeticion.h>
#include <agenda_views/agenda_diaria.h>
#include <agenda_views/agenda_mensual.h>
#include <agenda_views/agenda_semanal.h>
#include <agenda_views/rejilla_agenda.h>

#include <bench/before_timing.h>
#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

using namespace dovra;
using namespace dovra::Agenda;

namespace {

constexpr int kSencillas = 5000;
constexpr int kPeriodicas = 500;
constexpr int kFestivos = 100;
const QDate kMes(2026, 12, 1);

// One recurring annotation of each rule kind in turn: daily by interval and by working day, weekly,
// monthly by day and by ordinal, yearly by day and by ordinal.
QVariantList periodica(int numero, std::mt19937& azar) {
    auto entre = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const int tipo = numero % 7;
    const int frecuencia = std::array<int, 7>{1, 1, 2, 3, 3, 4, 4}[std::size_t(tipo)];
    const int opcion = std::array<int, 7>{0, 1, 0, 0, 1, 0, 1}[std::size_t(tipo)];
    const int repetir = frecuencia == ReglaRepeticion::kAnual ? entre(0, 11) : entre(1, 3);
    const int ordinal = frecuencia == ReglaRepeticion::kMensual && opcion == 0 ? entre(1, 31) : entre(0, 4);
    qint32 semana = 0;
    if (frecuencia == ReglaRepeticion::kSemanal) {
        semana = PrimoDelDia(entre(1, 7)) * PrimoDelDia(entre(1, 7));
    } else if (opcion == 1 && frecuencia > ReglaRepeticion::kDiaria) {
        semana = entre(0, 7);
    }
    const QDateTime inicio(kMes.addDays(-entre(1, 20 * 365)), QTime(entre(7, 19), entre(0, 3) * 15));
    return {kSencillas + numero,
            QStringLiteral("Periódica %1").arg(numero),
            inicio.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            entre(1, 8),
            frecuencia,
            opcion,
            repetir,
            ordinal,
            semana,
            numero % 2 == 0 ? QStringLiteral("T") : QStringLiteral("F")};
}

struct GeneratedAgenda {
    QTemporaryDir folder;
    Session session;
    db::ConnectionOptions options;

    GeneratedAgenda() {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        QFile::copy(QStringLiteral(DOVRA_EMPTY_TEMPLATE), path);
        options.path = path;
        options.password = build::kDefaultDatabasePassword;
        // Generated in a folder of its own: short of a full disk nothing here fails, and the figures would
        // show an empty agenda if it did.
        db::Connection& conexion = session.cnnConexion;
        static_cast<void>(conexion.open(options));
        session.strUsuario = QStringLiteral("agenda");
        session.pool.IniciarPoolConexiones(options);
        static_cast<void>(conexion.executeScript(QStringLiteral(
            "INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (2, 'Agenda');"
            "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) SELECT 2, FUN1COD, 'T', 0 FROM ACCFUN "
            "WHERE FUN1COD LIKE 'AGE_%';"
            "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM, PER2COD) VALUES ('agenda', 'Agenda', "
            "'T', "
            "'2020-01-01', 2);"
            "INSERT INTO AGECAT (CAT1COD, CATCDES, CATNICO) VALUES (1, 'Uno', 1), (2, 'Dos', 2), (3, 'Tres', "
            "3), "
            "(4, 'Cuatro', 4), (5, 'Cinco', 5), (6, 'Seis', 6), (7, 'Siete', 7), (8, 'Ocho', 8);"
            "INSERT INTO AGEEST (EST1COD, ESTCDES) VALUES (1, 'Pendiente');"
            // The single ones at a quarter of an hour from 7:00 to 19:45 of each day of the month.
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000) "
            "INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTCNOT, NOTBPRI, NOTBALE, NOTTDAT, EST2COD, CAT2COD, "
            "USU2COD, NOTNFRE, NOTNOPC, NOTNREP, NOTNORD, NOTNSEM, NOTNINR, NOTBLAB, VOZ2COD) SELECT I, "
            "'Anotación ' || I, '', 'F', 'T', datetime('2026-12-01', '+' || ((I * 7919) % 31) || ' days', "
            "'+' || (420 + ((I * 104729) % 52) * 15) || ' minutes'), 1, I % 8 + 1, 'agenda', 0, 0, 0, 0, 0, "
            "0, 'F', 0 FROM N;")));
        std::mt19937 azar(27);
        conexion.beginTrans();
        for (int numero = 1; numero <= kPeriodicas; ++numero) {
            static_cast<void>(conexion.execute(
                QStringLiteral(
                    "INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTCNOT, NOTBPRI, NOTBALE, NOTTDAT, "
                    "CAT2COD, NOTNFRE, NOTNOPC, NOTNREP, NOTNORD, NOTNSEM, NOTBLAB, EST2COD, USU2COD, "
                    "NOTNINR, VOZ2COD) VALUES (?, ?, '', 'F', 'T', ?, ?, ?, ?, ?, ?, ?, ?, 1, 'agenda', "
                    "0, 0)"),
                periodica(numero, azar)));
        }
        for (int dia = 0; dia < kFestivos; ++dia) {
            static_cast<void>(
                conexion.execute(QStringLiteral("INSERT OR IGNORE INTO AGEFES (FES1COD) VALUES (?)"),
                                 {kMes.addDays(-std::uniform_int_distribution<int>(0, 20 * 365)(azar))
                                      .toString(Qt::ISODate)}));
        }
        static_cast<void>(conexion.commitTrans());
        static_cast<void>(
            conexion.executeScript(QStringLiteral("CREATE TABLE COPIA AS SELECT * FROM AGENOT;")));
    }

    void restore() {
        static_cast<void>(session.cnnConexion.executeScript(
            QStringLiteral("DELETE FROM AGENOT; INSERT INTO AGENOT SELECT * FROM COPIA;")));
    }
};

GeneratedAgenda& generated() {
    static GeneratedAgenda agenda;
    return agenda;
}

const bench::BeforeTiming kPrepare([] { generated(); });

// Closes a view and lets it go at once, so the next one opened is new.
void cerrar(QWidget* vista) {
    vista->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void monthRefill(benchmark::State& state) {
    AgendaMensual* vista = AgendaMensual::Mostrar(generated().session, kMes);
    for (auto _ : state) {
        emit vista->cmbMes->activated(11);
    }
    state.counters["cells"] = vista->rejilla().rowCount() * 31;
    cerrar(vista);
}
BENCHMARK(monthRefill)->Unit(benchmark::kMillisecond)->Iterations(10);

void weekRefill(benchmark::State& state) {
    AgendaSemanal* vista = AgendaSemanal::Mostrar(generated().session, kMes.addDays(14));
    int dia = 0;
    for (auto _ : state) {
        vista->dtpFecha->setDate(kMes.addDays(14 + (++dia % 2)));
    }
    state.counters["rows"] = vista->rejilla().rowCount();
    cerrar(vista);
}
BENCHMARK(weekRefill)->Unit(benchmark::kMillisecond)->Iterations(10);

void dayRefill(benchmark::State& state) {
    AgendaDiaria* vista = AgendaDiaria::Mostrar(generated().session, kMes.addDays(14));
    int dia = 0;
    for (auto _ : state) {
        vista->dtpFecha->setDate(kMes.addDays(14 + (++dia % 2)));
    }
    cerrar(vista);
}
BENCHMARK(dayRefill)->Unit(benchmark::kMillisecond)->Iterations(10);

void deleteRectangle(benchmark::State& state) {
    AgendaSemanal* vista = AgendaSemanal::Mostrar(generated().session, kMes.addDays(14));
    ScriptedResponder responder;
    for (auto _ : state) {
        state.PauseTiming();
        generated().restore();
        vista->dtpFecha->setDate(vista->dtpFecha->date().addDays(7));
        vista->dtpFecha->setDate(kMes.addDays(14));
        const QItemSelection rectangulo(vista->rejilla().index(10, 0), vista->rejilla().index(29, 6));
        vista->fxgVista->selectionModel()->select(rectangulo, QItemSelectionModel::ClearAndSelect);
        responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        state.ResumeTiming();
        vista->BotBorrar->click();
    }
    cerrar(vista);
    generated().restore();
}
BENCHMARK(deleteRectangle)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
