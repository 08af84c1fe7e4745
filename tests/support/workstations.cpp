/*
 * Runs a worker program as a separate process and talks to it in lines over its standard input and
 * output. A test starts a worker, waits for its word, tells it to go on, and finally collects the
 * remaining output. The worker's side of that exchange is the function that says a word and then
 * blocks for a line.
 */
#include <support/workstations.h>

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace dovra::test {

Workstation::Workstation(const QString& program, const QStringList& arguments)
    : process_(std::make_unique<QProcess>()) {
    // Errors go to the test's own error stream, so the output read here holds the worker's lines
    // alone.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(program, arguments);
}

QByteArray Workstation::readLine(int timeoutMs) {
    if (!process_->canReadLine() && !process_->waitForReadyRead(timeoutMs)) {
        return {};
    }
    // The first data may be part of a line, so it waits for the rest; each wait has the full
    // timeout again.
    while (!process_->canReadLine() && process_->waitForReadyRead(timeoutMs)) {
    }
    return process_->readLine().trimmed();
}

void Workstation::release(const QByteArray& line) {
    tell(line);
    process_->closeWriteChannel();
}

void Workstation::tell(const QByteArray& line) {
    process_->write(line + '\n');
    // Sent now: a process's buffered line would otherwise leave only when that process is waited for, and
    // workstations released together would start one after another.
    process_->waitForBytesWritten();
}

QByteArray Workstation::ask(const QByteArray& line, int timeoutMs) {
    process_->write(line + '\n');
    return readLine(timeoutMs);
}

std::optional<QStringList> Workstation::finish(int timeoutMs) {
    if (!process_->waitForFinished(timeoutMs) || process_->exitStatus() != QProcess::NormalExit ||
        process_->exitCode() != 0) {
        process_->kill();
        process_->waitForFinished();
        return std::nullopt;
    }
    // Lines already taken with readLine are not repeated here.
    return QString::fromUtf8(process_->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray Workstation::output(int timeoutMs) {
    const std::optional<QStringList> lines = finish(timeoutMs);
    EXPECT_TRUE(lines.has_value()) << "the worker failed or did not end";
    return lines ? lines->join(QLatin1Char('\n')).trimmed().toUtf8() : QByteArray();
}

qint64 tookMs(const QByteArray& failure) {
    // Anchored at the end: "(after 250 ms)" gives 250, and a text without it gives -1.
    static const QRegularExpression after(QStringLiteral("\\(after (\\d+) ms\\)$"));
    const QRegularExpressionMatch found = after.match(QString::fromUtf8(failure));
    return found.hasMatch() ? found.captured(1).toLongLong() : -1;
}

void tellAndWait(QTextStream& out, const QString& word) {
    // Qt::endl flushes; without that the word could stay in the buffer while both sides wait for
    // each other.
    out << word << Qt::endl;
    QTextStream(stdin).readLine();
}

} // namespace dovra::test
