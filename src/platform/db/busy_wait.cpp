/*
 * Decides, while the database is busy, whether to sleep briefly and try again or give up. SQLite's
 * handler and tryAgain both go through step, each with its own clock, under one limit and one
 * shared deadline.
 */
#include <db/busy_wait.h>

#include <QRandomGenerator>
#include <QThread>
#include <atomic>
#include <sqlite3.h>

namespace dovra::db {
namespace {

std::atomic<int> runOut{0};

} // namespace

void BusyWait::install(sqlite3* db, int timeoutMs) {
    timeoutMs_ = timeoutMs;
    // SQLite keeps this pointer, so the object must neither move nor die while the handler is
    // installed.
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
    const bool sharedPassed = sharing_ > 0 && shared_.hasExpired();
    if (elapsed >= timeoutMs_ || sharedPassed) {
        refusal_ = {timeoutMs_, lastTry, elapsed, attempt};
        // A shared busy time that had passed before this wait began refuses it at once.
        refusal_.atOnce = sharedPassed && attempt == 0;
        if (!refusal_.atOnce) {
            ++runOut;
        }
        return false;
    }
    lastTry = elapsed;
    // Sleeps 0.5 to just under 2 ms, at random, so that waiting connections don't retry in step.
    QThread::usleep(500 + QRandomGenerator::global()->bounded(1500));
    return true;
}

void BusyWait::beginSharingOneWait() {
    // Nested calls keep the outermost deadline; each needs its matching endSharingOneWait.
    if (sharing_++ == 0) {
        shared_.setRemainingTime(timeoutMs_);
    }
}

void BusyWait::endSharingOneWait() {
    --sharing_;
}

int BusyWait::waitsRunOut() {
    return runOut;
}

bool BusyWait::tryAgain(int attempt) {
    return step(retried_, retriedLastTry_, attempt);
}

int BusyWait::onBusy(void* self, int attempt) {
    auto* wait = static_cast<BusyWait*>(self);
    return wait->step(wait->waited_, wait->waitedLastTry_, attempt) ? 1 : 0;
}

} // namespace dovra::db
