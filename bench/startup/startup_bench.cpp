// The program started as a person starts it, against the floors of bench/goals. Each benchmark starts one
// process, with the paint probe loaded into it (paint_probe.cpp), and reports:
// - helloPainted: a Qt Widgets hello world, from its start to its window painted;
// - loginPainted: the program, from its start to the login window painted;
// - mainWindowPainted: the program, from the click on "Aceptar" with a right password (an Argon2id
//   digest stored) to the main window painted, the click a second after the login window painted (a
//   person reads the window first);
// - mainWindowPaintedAtOnce: the click as soon as the login window has painted, timed from that paint to
//   the main window painted: whatever the program still does once the login has painted is counted, run
//   before the click or after it;
// - argon2Check: one check of that password against that digest, in this process.
// Each counter is the processor time (cpu_ms) or the wall time (wall_ms). The program runs as a copy in a
// folder of its own with its settings file, its sound module, its event sounds and a copy of the sample
// database.
#include <bench/stopwatch.h>
#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/password_digest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

using namespace dovra;

namespace {

const QString kPassword = QStringLiteral("Clave de prueba 1");

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The program's folder: the program, its settings naming its database, the sample database whose
// administrator's password is stored as an Argon2id digest.
class ProgramFolder {
public:
    ProgramFolder() {
        // DOVRA_BENCH_KEEP_FOLDER keeps the folder for profiling the program in it; its path goes to stderr.
        if (qEnvironmentVariableIsSet("DOVRA_BENCH_KEEP_FOLDER")) {
            folder_.setAutoRemove(false);
            std::fprintf(stderr, "startup bench: program folder %s\n", qPrintable(folder_.path()));
        }
        program_ = QDir(folder_.path()).filePath(QStringLiteral("Dovra"));
        const QString database = QDir(folder_.path()).filePath(QStringLiteral("Dovra.dat"));
        // The sound module beside the program, where the program looks for it first.
        const QString module =
            QDir(folder_.path()).filePath(QFileInfo(QStringLiteral(DOVRA_SOUND_MODULE)).fileName());
        if (!QFile::copy(QStringLiteral(DOVRA_PROGRAM), program_) ||
            !QFile::copy(QStringLiteral(DOVRA_SOUND_MODULE), module) ||
            !QFile::copy(QStringLiteral(DOVRA_SAMPLE_DATABASE), database)) {
            fail("cannot copy the program, its sound module or its database");
        }
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        // The event sounds beside the program, as installed.
        const QDir sounds(QStringLiteral(DOVRA_SOUNDS));
        QDir(folder_.path()).mkdir(QStringLiteral("Sonidos"));
        for (const QString& name : sounds.entryList(QDir::Files)) {
            QFile::copy(sounds.filePath(name),
                        QDir(folder_.path()).filePath(QStringLiteral("Sonidos/") + name));
        }
        QFile settings(QDir(folder_.path()).filePath(QStringLiteral("Dovra.ini")));
        if (!settings.open(QIODevice::WriteOnly) ||
            settings.write(QStringLiteral("[CONEXION]\nCAD=%1\n").arg(database).toUtf8()) < 0) {
            fail("cannot write the settings");
        }
        db::Connection connection;
        db::ConnectionOptions options;
        options.path = database;
        options.password = QString::fromLatin1(build::kDefaultDatabasePassword);
        if (!connection.open(options).ok() ||
            !connection
                 .execute(QStringLiteral("UPDATE ACCUSU SET USUCCON = ? WHERE USU1COD = 'admin'"),
                          {Parametros::hashPassword(kPassword)})
                 .ok()) {
            fail("cannot store the administrator's digest");
        }
    }

    const QString& program() const { return program_; }

    [[noreturn]] static void fail(const char* why) {
        std::fprintf(stderr, "startup bench: %s\n", why);
        std::exit(1);
    }

private:
    QTemporaryDir folder_;
    QString program_;
};

// One line a moment the probe wrote: its CLOCK_MONOTONIC and the process's processor time, in ms.
struct Moment {
    double wallMs = 0;
    double cpuMs = 0;
};

std::vector<Moment> runProbed(const QString& program, const QStringList& probe, double& startedMs) {
    QTemporaryDir scratch;
    const QString out = QDir(scratch.path()).filePath(QStringLiteral("probe"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DOVRA_PAINT_PROBE));
    environment.insert(QStringLiteral("DOVRA_PROBE_OUT"), out);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    for (const QString& setting : probe) {
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startedMs = monotonicMs();
    process.start(program, {});
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    std::vector<Moment> moments;
    QFile lines(out);
    if (lines.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : lines.readAll().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 2) {
                moments.push_back({words[0].toDouble(), words[1].toDouble()});
            }
        }
    }
    return moments;
}

void startToPaint(benchmark::State& state, const QString& program, const QString& window) {
    for (auto _ : state) {
        double started = 0;
        const std::vector<Moment> moments =
            runProbed(program, {QStringLiteral("DOVRA_PROBE_WINDOW=") + window}, started);
        if (moments.empty()) {
            state.SkipWithError("the window was never painted");
            return;
        }
        state.counters["wall_ms"] = moments[0].wallMs - started;
        state.counters["cpu_ms"] = moments[0].cpuMs;
    }
}

void helloPainted(benchmark::State& state) {
    startToPaint(state, QStringLiteral(DOVRA_HELLO_WORLD), QStringLiteral("Hola"));
}

void loginPainted(benchmark::State& state) {
    const ProgramFolder folder;
    startToPaint(state, folder.program(), QStringLiteral("Login"));
}

// To the main window painted: with a person's reading, from the click on "Aceptar" a second after the
// login window painted; at once, from the login window's paint (the click follows in the next turn of the
// event loop).
enum class Click { AfterReading, AtOnce };

void loginToMainPainted(benchmark::State& state, Click click) {
    const ProgramFolder folder;
    for (auto _ : state) {
        double started = 0;
        const std::vector<Moment> moments = runProbed(
            folder.program(),
            {QStringLiteral("DOVRA_PROBE_WINDOW=Login"), QStringLiteral("DOVRA_PROBE_CLICK=botAceptar"),
             QStringLiteral("DOVRA_PROBE_TYPE=TxtUsuario=admin;TxtContra=") + kPassword,
             QStringLiteral("DOVRA_PROBE_THEN=Principal"),
             QStringLiteral("DOVRA_PROBE_READING_MS=%1").arg(click == Click::AtOnce ? 0 : 1000)},
            started);
        if (moments.size() != 3) {
            state.SkipWithError("the main window was never painted");
            return;
        }
        const Moment& from = click == Click::AtOnce ? moments[0] : moments[1];
        state.counters["wall_ms"] = moments[2].wallMs - from.wallMs;
        state.counters["cpu_ms"] = moments[2].cpuMs - from.cpuMs;
    }
}

void mainWindowPainted(benchmark::State& state) {
    loginToMainPainted(state, Click::AfterReading);
}

void mainWindowPaintedAtOnce(benchmark::State& state) {
    loginToMainPainted(state, Click::AtOnce);
}

void argon2Check(benchmark::State& state) {
    const QString digest = Parametros::hashPassword(kPassword);
    for (auto _ : state) {
        const bench::Stopwatch watch;
        const Parametros::PasswordCheck check = Parametros::verifyPassword(kPassword, digest);
        state.counters["cpu_ms"] = watch.processorMs();
        state.counters["wall_ms"] = watch.wallMs();
        if (check != Parametros::PasswordCheck::Match) {
            state.SkipWithError("the password did not match");
        }
    }
}

} // namespace

BENCHMARK(helloPainted)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(loginPainted)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(mainWindowPainted)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(mainWindowPaintedAtOnce)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(argon2Check)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
