#include <db/busy_wait.h>

#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>

namespace dovra::db {

void BusyWait::install(sqlite3* db, int timeoutMs) {
    timeoutMs_ = timeoutMs;
    sqlite3_busy_handler(db, &BusyWait::onBusy, this);
}

bool BusyWait::step(QElapsedTimer& waited, qint64& lastTry, int attempt) {
    if (givingUp_ > 0) {
        refusal_ = {.busyTimeoutMs = timeoutMs_, .atOnce = true};
        return false;
    }
    if (attempt == 0) {
        waited.start();
        lastTry = 0;
    }
    const qint64 elapsed = waited.elapsed();
    if (elapsed >= timeoutMs_) {
        refusal_ = {timeoutMs_, lastTry, elapsed, attempt};
        return false;
    }
    lastTry = elapsed;
    QThread::usleep(500 + QRandomGenerator::global()->bounded(1500));
    return true;
}

bool BusyWait::tryAgain(int attempt) {
    return step(retried_, retriedLastTry_, attempt);
}

int BusyWait::onBusy(void* self, int attempt) {
    auto* wait = static_cast<BusyWait*>(self);
    return wait->step(wait->waited_, wait->waitedLastTry_, attempt) ? 1 : 0;
}

} // namespace dovra::db
