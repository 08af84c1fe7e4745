#include <support/workstations.h>

namespace dovra::test {

Workstation::Workstation(const QString& program, const QStringList& arguments)
    : process_(std::make_unique<QProcess>()) {
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(program, arguments);
}

QByteArray Workstation::readLine(int timeoutMs) {
    if (!process_->canReadLine() && !process_->waitForReadyRead(timeoutMs)) {
        return {};
    }
    while (!process_->canReadLine() && process_->waitForReadyRead(timeoutMs)) {
    }
    return process_->readLine().trimmed();
}

void Workstation::release(const QByteArray& line) {
    process_->write(line + '\n');
    process_->closeWriteChannel();
}

std::optional<QStringList> Workstation::finish(int timeoutMs) {
    if (!process_->waitForFinished(timeoutMs) || process_->exitStatus() != QProcess::NormalExit ||
        process_->exitCode() != 0) {
        process_->kill();
        process_->waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(process_->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace dovra::test
