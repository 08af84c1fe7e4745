#pragma once

#include <QByteArray>
#include <atomic>
#include <sqlite3.h>

namespace dovra::test {

// The computer's file system, made the engine's default, that refuses to open a database's rollback
// journal as many times as it is told to.
class BlinkingJournal {
public:
    BlinkingJournal() : real_(sqlite3_vfs_find(nullptr)), shim_(*real_) {
        self() = this;
        shim_.zName = "dovra-journal-blink";
        shim_.pNext = nullptr;
        shim_.xOpen = &BlinkingJournal::open;
        shim_.xAccess = &BlinkingJournal::access;
        sqlite3_vfs_register(&shim_, 1);
    }
    ~BlinkingJournal() {
        sqlite3_vfs_unregister(&shim_);
        sqlite3_vfs_register(real_, 1);
        self() = nullptr;
    }
    BlinkingJournal(const BlinkingJournal&) = delete;
    BlinkingJournal& operator=(const BlinkingJournal&) = delete;

    void refuse(int times) { refusals_ = times; }
    int refusalsLeft() const { return refusals_; }

private:
    static BlinkingJournal*& self() {
        static BlinkingJournal* current = nullptr;
        return current;
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        BlinkingJournal* blink = self();
        if ((flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 && blink->refusals_ > 0) {
            --blink->refusals_;
            file->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        return blink->real_->xOpen(blink->real_, name, file, flags, outFlags);
    }

    // While it refuses, a journal is said to be there: a reader then takes it for one left to roll back
    // and tries to open it, as when a look-up of the folder is answered from a stale cache.
    static int access(sqlite3_vfs*, const char* name, int flags, int* result) {
        BlinkingJournal* blink = self();
        if (blink->refusals_ > 0 && QByteArray(name).endsWith("-journal")) {
            *result = 1;
            return SQLITE_OK;
        }
        return blink->real_->xAccess(blink->real_, name, flags, result);
    }

    sqlite3_vfs* real_;
    sqlite3_vfs shim_;
    std::atomic<int> refusals_{0};
};

} // namespace dovra::test
