#pragma once

#include <support/patience.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>

namespace dovra::test {

// Another workstation on the shared database: a worker program run as a process of its own, its errors
// passed through to the test's. The test talks to it line by line: a worker usually says it is ready
// ("leido", "listo") once it has read what it works on, waits for a line before it writes, then prints
// what came of it and ends. Several can be released before any is waited for.
class Workstation {
public:
    Workstation(const QString& program, const QStringList& arguments);

    // The next line it printed, without its end; empty when none came in time.
    QByteArray readLine(int timeoutMs = kPatienceMs);
    // Sends it a line (a go-ahead) and closes its input.
    void release(const QByteArray& line = {});
    // Sends it a line and keeps its input open, waiting for nothing it prints.
    void tell(const QByteArray& line);
    // Sends it a line and keeps its input open: the next line it printed, as readLine() says.
    QByteArray ask(const QByteArray& line, int timeoutMs = kPatienceMs);
    // Waits for it to end: the lines it printed not yet read; nothing when it failed or hung.
    std::optional<QStringList> finish(int timeoutMs = kPatienceMs);
    // Waits for it to end: what it printed not yet read, trimmed, one line after another; a failure of the
    // test, and nothing, when it failed or hung.
    QByteArray output(int timeoutMs = kPatienceMs);
    // Releases it with the line and waits for it to end: what it printed after, as output() says.
    QByteArray answer(const QByteArray& line = {}) {
        release(line);
        return output();
    }

private:
    std::unique_ptr<QProcess> process_;
};

// How long the step took that a worker's line about a failure tells of, by its closing "(after N ms)": N,
// or -1 when the line does not tell.
qint64 tookMs(const QByteArray& failure);

// The worker's side of that talk: says the word on a line of its own and waits for the test's line.
void tellAndWait(QTextStream& out, const QString& word);

// The body of a worker program, which each worker defines. The one main they share (the library
// dovra_test_worker_main) makes the offscreen application and passes the arguments (the program first)
// and the output the test reads; the program exits with what the body returns: 0 when it did its work,
// 1 when it could not, 2 when its arguments are wrong.
int worker(const QStringList& args, QTextStream& out);

} // namespace dovra::test
