#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <optional>

namespace dovra::test {

// Another workstation on the shared database: a worker program run as a process of its own, its errors
// passed through to the test's. The test talks to it line by line.
class Workstation {
public:
    Workstation(const QString& program, const QStringList& arguments);

    // The next line it printed, without its end; empty when none came in time.
    QByteArray readLine(int timeoutMs = 30000);
    // Sends it a line (a go-ahead) and closes its input.
    void release(const QByteArray& line = {});
    // Waits for it to end: the lines it printed not yet read; nothing when it failed or hung.
    std::optional<QStringList> finish(int timeoutMs = 60000);

private:
    std::unique_ptr<QProcess> process_;
};

} // namespace dovra::test
