#include <db/busy_wait.h>

#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>

namespace dovra::db {

void BusyWait::install(sqlite3* db, int timeoutMs) {
    timeoutMs_ = timeoutMs;
    sqlite3_busy_handler(db, &BusyWait::onBusy, this);
}

bool BusyWait::tryAgain(int attempt) {
    if (attempt == 0) {
        waited_.start();
    }
    if (waited_.elapsed() >= timeoutMs_) {
        return false;
    }
    QThread::usleep(500 + QRandomGenerator::global()->bounded(1500));
    return true;
}

int BusyWait::onBusy(void* self, int attempt) {
    return static_cast<BusyWait*>(self)->tryAgain(attempt) ? 1 : 0;
}

} // namespace dovra::db
