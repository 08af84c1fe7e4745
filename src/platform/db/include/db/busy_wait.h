#pragma once

#include <QElapsedTimer>

struct sqlite3;

namespace dovra::db {

// Waits for another connection's lock in short, slightly uneven steps until the time-out. SQLite's own
// wait sleeps longer and longer between tries, so a workstation that writes again at once can keep a
// waiting one out until it gives up; short tries let the waiting one in at the next gap.
class BusyWait {
public:
    void install(sqlite3* db, int timeoutMs);

private:
    static int onBusy(void* self, int attempt);

    int timeoutMs_ = 0;
    QElapsedTimer waited_;
};

} // namespace dovra::db
