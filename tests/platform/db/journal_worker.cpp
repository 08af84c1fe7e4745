// A workstation for the journal tests, told where it sees the database file:
//   dovra_journal_worker WHERE DB [BUSY]
//     WHERE: "local" on this computer's disk, "red" over a network share (the file system's answer
//            replaced), "disco" whatever the file system says, "forzar-red" as the settings can force.
//     BUSY:  how long its connections wait for a lock or a journal, in milliseconds (the program's own
//            time when not given).
// It prints "abierta <journal mode>" once open, or "rechazada" and the refusal's text on the next line (exit
// code 1) when it is refused. It then answers one line per command on its standard input until that closes:
//   guardar NAME   saves a row named NAME: "ok", or the failure
//   serie NAME S P saves rows NAME-1, NAME-2... for S seconds (once at least), pausing between P and 2P
//                  milliseconds after each as a user would: "<saved> <failed> <unopened>" (unopened: the
//                  failures that could not open the file), then each failure on a line of its own: its
//                  number, its text and how long its step took ("-2147217887 La base... (after 2004 ms)")
//   abrir S P      opens a connection of its own to the file and closes it again for S seconds, pausing as
//                  serie does: "<opened> <failed> <unopened>", then each failure as serie
//   contar         the number of rows saved by the workstations
//   modo           the journal mode the connection works with
//   marca          1 when the file is marked as reached over the network, 0 otherwise
#include <db/connection.h>
#include <db/exclusive_hold.h>
#include <db/journal_decision.h>
#include <db/recordset.h>
#include <dovra/build_config.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <functional>

using namespace dovra::db;

namespace {

JournalMode modeFor(const QString& where) {
    if (where == QLatin1String("forzar-red")) {
        return JournalMode::Network;
    }
    if (where != QLatin1String("disco")) {
        const bool network = where == QLatin1String("red");
        setFileSystemProbe([network](const QString&) { return network ? kNfsFileSystem : kExtFileSystem; });
    }
    return JournalMode::Detect;
}

Status save(Connection& connection, const QString& name) {
    return connection.execute(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES (?, 1)"),
                              {QStringLiteral("puesto ") + name});
}

// Runs a step again and again for some seconds (once at least), pausing between pauseMs and twice that after
// each: what it came to, as serie and abrir answer.
QString repeated(const std::function<Status()>& step, int seconds, int pauseMs) {
    QElapsedTimer running;
    running.start();
    int done = 0;
    int failed = 0;
    int unopened = 0;
    QString failures;
    do {
        QElapsedTimer took;
        took.start();
        const Status status = step();
        if (status.ok()) {
            ++done;
        } else {
            ++failed;
            failures += QStringLiteral("\n%1 %2 (after %3 ms)")
                            .arg(status.number())
                            .arg(status.description())
                            .arg(took.elapsed());
            if (status.description().contains(QLatin1String("unable to open database file"))) {
                ++unopened;
            }
        }
        QThread::msleep(pauseMs + QRandomGenerator::global()->bounded(pauseMs + 1));
    } while (running.elapsed() < seconds * 1000);
    return QStringLiteral("%1 %2 %3").arg(done).arg(failed).arg(unopened) + failures;
}

QString series(Connection& connection, const QString& name, int seconds, int pauseMs) {
    int next = 0;
    return repeated([&] { return save(connection, name + QLatin1Char('-') + QString::number(++next)); },
                    seconds, pauseMs);
}

QString openings(const ConnectionOptions& options, int seconds, int pauseMs) {
    return repeated(
        [&options] {
            Connection other;
            return other.open(options);
        },
        seconds, pauseMs);
}

QString answer(Connection& connection, const ConnectionOptions& options, const QString& line) {
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    if (command == QLatin1String("guardar")) {
        const Status saved = save(connection, line.section(QLatin1Char(' '), 1));
        return saved.ok() ? QStringLiteral("ok") : saved.description();
    }
    if (command == QLatin1String("serie")) {
        return series(connection, line.section(QLatin1Char(' '), 1, 1),
                      line.section(QLatin1Char(' '), 2, 2).toInt(),
                      line.section(QLatin1Char(' '), 3, 3).toInt());
    }
    if (command == QLatin1String("abrir")) {
        return openings(options, line.section(QLatin1Char(' '), 1, 1).toInt(),
                        line.section(QLatin1Char(' '), 2, 2).toInt());
    }
    if (command == QLatin1String("contar")) {
        Recordset rows;
        const Status read = rows.open(
            connection, QStringLiteral("SELECT count(*) FROM ACCCLT WHERE CLTCTAB LIKE 'puesto %'"));
        return read.ok() ? rows.value(0).toString() : read.description();
    }
    if (command == QLatin1String("modo")) {
        const Result<QString> mode = journalModeName(connection);
        return mode.ok() ? mode.value() : mode.status().description();
    }
    if (command == QLatin1String("marca")) {
        const Result<bool> marked = reachedOverNetwork(connection);
        return !marked.ok() ? marked.status().description()
                            : (marked.value() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return QStringLiteral("orden desconocida");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        return 2;
    }
    ConnectionOptions options;
    if (args.size() == 4) {
        options.busyTimeoutMs = args.at(3).toInt();
    }
    options.journalMode = modeFor(args.at(1));
    options.path = args.at(2);
    options.password = QString::fromLatin1(dovra::build::kDefaultDatabasePassword);
    Connection connection;
    QTextStream out(stdout);
    if (const Status status = connection.open(options); !status.ok()) {
        out << (isNetworkRefusal(status) ? "rechazada" : "fallo") << Qt::endl
            << status.description() << Qt::endl;
        return 1;
    }
    const Result<QString> mode = journalModeName(connection);
    out << "abierta " << (mode.ok() ? mode.value() : mode.status().description()) << Qt::endl;
    QTextStream in(stdin);
    for (QString line; in.readLineInto(&line);) {
        out << answer(connection, options, line) << Qt::endl;
    }
    return 0;
}
