#pragma once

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
    QByteArray readLine(int timeoutMs = 30000);
    // Sends it a line (a go-ahead) and closes its input.
    void release(const QByteArray& line = {});
    // Sends it a line and keeps its input open: the next line it printed, as readLine() says.
    QByteArray ask(const QByteArray& line, int timeoutMs = 30000);
    // Waits for it to end: the lines it printed not yet read; nothing when it failed or hung.
    std::optional<QStringList> finish(int timeoutMs = 60000);
    // Waits for it to end: what it printed not yet read, trimmed, one line after another; a failure of the
    // test, and nothing, when it failed or hung.
    QByteArray output(int timeoutMs = 60000);
    // Releases it with the line and waits for it to end: what it printed after, as output() says.
    QByteArray answer(const QByteArray& line = {}) {
        release(line);
        return output();
    }

private:
    std::unique_ptr<QProcess> process_;
};

// The worker's side of that talk: says the word on a line of its own and waits for the test's line.
void tellAndWait(QTextStream& out, const QString& word);

} // namespace dovra::test
