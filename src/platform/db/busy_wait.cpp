#include <db/busy_wait.h>

#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>

namespace dovra::db {

void BusyWait::install(sqlite3* db, int timeoutMs) {
    timeoutMs_ = timeoutMs;
    sqlite3_busy_handler(db, &BusyWait::onBusy, this);
}

int BusyWait::onBusy(void* self, int attempt) {
    auto* wait = static_cast<BusyWait*>(self);
    if (attempt == 0) {
        wait->waited_.start();
    }
    if (wait->waited_.elapsed() >= wait->timeoutMs_) {
        return 0;
    }
    QThread::usleep(500 + QRandomGenerator::global()->bounded(1500));
    return 1;
}

} // namespace dovra::db
