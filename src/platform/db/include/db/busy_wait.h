#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>

struct sqlite3;

namespace dovra::db {

// Waits for another connection's lock in short, slightly uneven steps until the time-out. SQLite's own
// wait sleeps longer and longer between tries, so a workstation that writes again at once can keep a
// waiting one out until it gives up; short tries let the waiting one in at the next gap.
class BusyWait {
public:
    // How the last wait ended in a refusal: the busy time it had, how long it had waited at its last try
    // (under the busy time), when it gave up (past it), and how many tries it had waited before; or, atOnce,
    // that it gave up at its first try without a wait (both times zero). All zero while none has.
    struct Refusal {
        int busyTimeoutMs = 0;
        qint64 lastTryMs = 0;
        qint64 refusedAfterMs = 0;
        int tries = 0;
        bool atOnce = false;

        // Whether the wait lasted its whole busy time: not given up at once, nor cut short by a shared busy
        // time that ran out.
        bool wholeBusyTime() const { return !atOnce && refusedAfterMs >= busyTimeoutMs; }
    };

    BusyWait() = default;
    // A wait for tryAgain alone, for steps made before a connection exists (its open).
    explicit BusyWait(int timeoutMs) : timeoutMs_(timeoutMs) {}
    void install(sqlite3* db, int timeoutMs);
    // The same wait for a step that failed for a moment: waits one short step and answers true, until the
    // time-out has passed since the step first failed (attempt 0); then answers false at once. The waits
    // for a lock inside the step keep their own time, so they never lengthen this one.
    bool tryAgain(int attempt);
    const Refusal& lastRefusal() const { return refusal_; }
    // From beginGivingUp to its endGivingUp (the calls nest) no lock is waited for and no step tried again:
    // each is refused at its first try.
    void beginGivingUp() { ++givingUp_; }
    void endGivingUp() { --givingUp_; }
    // From the outermost beginSharingOneWait to its endSharingOneWait (the calls nest) every wait shares one
    // busy time, counted from that first call: once it has passed, each lock is refused at its first try.
    void beginSharingOneWait();
    void endSharingOneWait();
    // How many waits of this process have run out (refused after waiting the whole busy time, or the rest of
    // a shared one), whatever their connection: what an end or a tick waited for, counted, not timed.
    static int waitsRunOut();

private:
    static int onBusy(void* self, int attempt);
    // One short wait and true, until the time-out has passed since waited started (at attempt 0).
    bool step(QElapsedTimer& waited, qint64& lastTry, int attempt);

    int timeoutMs_ = 0;
    QElapsedTimer waited_;  // the lock's wait
    QElapsedTimer retried_; // tryAgain's
    qint64 waitedLastTry_ = 0;
    qint64 retriedLastTry_ = 0;
    Refusal refusal_;
    int givingUp_ = 0;
    int sharing_ = 0;
    QDeadlineTimer shared_; // the end of the shared busy time, while sharing_
};

} // namespace dovra::db
