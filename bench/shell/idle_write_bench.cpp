// An idle main window while another workstation writes, in this process: the administrator logged in through
// the login window on a copy of the sample database reached as over a network (another's write then keeps
// every reader out), the alert polls registered and their timers running as the program runs them. Another
// connection holds the file's write lock for the benchmark's seconds while a thread of its own asks the
// screen's thread, every quarter of a second, to run an empty task, and times how late each ran. Reports
// (ms) the slowest answer (max_ms), the 99th percentile (p99_ms) and the median (median_ms), with how many
// pings there were (pings) and how many came later than half a second (late_pings). 20 s sees the message
// poll tick four times; 65 s also the agenda's polls.
#include <agenda/sondeo_agenda.h>
#include <db/connection.h>
#include <db/exclusive_hold.h>
#include <dovra/build_config.h>
#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <messaging/secuencia_avisos.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <support/temporary_database.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace dovra;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPingEvery = std::chrono::milliseconds(250);
constexpr double kLateMs = 500;

// Pings the screen's thread from a thread of its own until stopped: each ping a queued task that notes
// when it ran; the next ping goes once the last has run and a quarter of a second has passed.
class Pinger {
public:
    Pinger() : thread_([this] { run(); }) {}
    ~Pinger() { stop(); }

    // The ping on its way is answered first: its lateness counts too.
    void stop() {
        stopping_ = true;
        while (!finished_) {
            QCoreApplication::processEvents();
        }
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // How late each ping ran (ms), once stopped.
    const std::vector<double>& answers() const { return answers_; }

private:
    struct Ping {
        std::atomic<bool> ran = false;
        Clock::time_point answered;
    };

    void run() {
        while (!stopping_) {
            const auto ping = std::make_shared<Ping>();
            const Clock::time_point sent = Clock::now();
            QMetaObject::invokeMethod(
                qApp,
                [ping] {
                    ping->answered = Clock::now();
                    ping->ran = true;
                },
                Qt::QueuedConnection);
            while (!ping->ran) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            answers_.push_back(std::chrono::duration<double, std::milli>(ping->answered - sent).count());
            std::this_thread::sleep_for(kPingEvery);
        }
        finished_ = true;
    }

    std::atomic<bool> stopping_ = false;
    std::atomic<bool> finished_ = false;
    std::vector<double> answers_;
    std::thread thread_;
};

db::ConnectionOptions overTheNetwork(const QString& path) {
    db::ConnectionOptions options;
    options.path = path;
    options.password = QString::fromLatin1(build::kDefaultDatabasePassword);
    options.journalMode = db::JournalMode::Network;
    return options;
}

double percentile(const std::vector<double>& sorted, double part) {
    const auto at = std::size_t(part * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void runEvents(std::chrono::milliseconds how) {
    QEventLoop loop;
    QTimer::singleShot(how, &loop, &QEventLoop::quit);
    loop.exec();
}

void pingsUnderAWrite(benchmark::State& state) {
    const test::TemporaryDatabase database(QStringLiteral("Prueba.dat"));
    const program::ScopedLocation location(database.folder(), QStringLiteral("Dovra"));
    {
        db::Connection marking;
        if (!marking.open(overTheNetwork(database.path())).ok()) {
            state.SkipWithError("the database cannot be marked as reached over the network");
            return;
        }
    }
    Parametros::strRutaBD = database.path();
    Parametros::booRutaConfigurada = true;
    Parametros::strContrasenaBD = QString::fromLatin1(build::kDefaultDatabasePassword);
    Parametros::intEspera = -1;
    instalarPrincipal([] {});
    registrarSondeo(Sondeo::Mensajes, Mensajeria::SondeoMensajes);
    registrarSondeo(Sondeo::Anotaciones, Agenda::SondeoAnotaciones);
    registrarSondeo(Sondeo::Recogidas, Agenda::SondeoRecogidas);
    // The alerts the polls find are recorded, not shown: the benchmark times the polls, not their windows.
    Mensajeria::setPresentadorAvisos([](Session&, const Mensajeria::Aviso&) {});

    mostrarLogin(false);
    Login& login = *Login::cargado();
    login.TxtUsuario->setText(QStringLiteral("admin"));
    login.TxtContra->setText(QStringLiteral("admin"));
    login.botAceptar->click();
    // What the login sets off once the main window has painted ends before the write begins.
    runEvents(std::chrono::seconds(2));
    Principal* principal = Principal::cargado();
    if (!principal || !principal->session()) {
        state.SkipWithError("the main window did not open");
        return;
    }
    // The polls the administrator's grants start at the window's first activation.
    for (QTimer* poll : {principal->Timer3, principal->Timer4, principal->Timer5}) {
        poll->start();
    }

    const auto held = std::chrono::seconds(state.range(0));
    for (auto _ : state) {
        db::Connection writer;
        if (!writer.open(overTheNetwork(database.path())).ok() || !db::holdExclusively(writer).ok()) {
            state.SkipWithError("the write lock cannot be taken");
            return;
        }
        Pinger pinger;
        runEvents(held);
        pinger.stop();
        db::releaseExclusiveHold(writer);

        std::vector<double> answers = pinger.answers();
        std::sort(answers.begin(), answers.end());
        state.counters["pings"] = double(answers.size());
        state.counters["late_pings"] =
            double(answers.end() - std::upper_bound(answers.begin(), answers.end(), kLateMs));
        state.counters["max_ms"] = answers.back();
        state.counters["p99_ms"] = percentile(answers, 0.99);
        state.counters["median_ms"] = percentile(answers, 0.5);
    }
    principal->Descargar();
    if (Login* left = Login::cargado()) {
        left->close();
        delete left;
    }
}

} // namespace

BENCHMARK(pingsUnderAWrite)->Arg(20)->Arg(65)->Unit(benchmark::kMillisecond)->Iterations(1);
