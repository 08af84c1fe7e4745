// The process's own definitions of the C library's calls that change a folder's entries, which every
// library of the process reaches in their place: each counts the steps inside staging folders and stops
// at the one asked for, then does the work through the kernel's own call. The calls that write into a file
// meet a full disk there once it has filled, the calls that make a file or folder a disk without free
// entries, a rename out of a staging folder fails when asked to, and so do the rename of a folder with a
// file open in it and that of a folder being made to a staging folder's name; a disk that fails once the new
// database is in place fails the calls that change a staging folder from then on.
#include "staging_steps.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int stopAt = 0;
int fullFrom = 0;
int noEntriesFrom = 0;
bool renamesOutFail = false;
bool openFoldersStay = false;
bool stagingNamesRefused = false;
bool failsOnceSwapped = false;
// The file swapped out of a staging folder into its place, while the disk fails once that is done.
bool swapped = false;
dev_t swappedDevice = 0;
ino_t swappedInode = 0;
int reached = 0;
volatile sig_atomic_t goOn = 0;

void letGoOn(int) {
    goOn = 1;
}

// A staging folder, one being made or one whose removal has begun.
bool inStaging(const char* path) {
    return path != nullptr &&
           (std::strstr(path, ".sustitucion-") != nullptr || std::strstr(path, ".preparacion-") != nullptr ||
            std::strstr(path, ".retirada-") != nullptr);
}

void step(const char* path, const char* other) {
    if ((stopAt <= 0 && fullFrom <= 0 && noEntriesFrom <= 0) || (!inStaging(path) && !inStaging(other))) {
        return;
    }
    if (++reached == stopAt) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, "etapa %d\n", reached);
        static_cast<void>(::write(STDOUT_FILENO, line, size_t(length)));
        // The signal is blocked but while the process waits for it, so that it cannot come in between.
        sigset_t waiting;
        sigemptyset(&waiting);
        while (goOn == 0) {
            ::sigsuspend(&waiting);
        }
    }
}

// Whether a write through the descriptor meets the full disk: a file of a staging folder, once the disk has
// filled.
bool meetsFullDisk(int descriptor) {
    if (fullFrom <= 0 || reached < fullFrom) {
        return false;
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0) {
        return false;
    }
    path[length] = '\0';
    if (!inStaging(path)) {
        return false;
    }
    errno = ENOSPC;
    return true;
}

// Whether making path, a file or folder not there yet (or a file without a name in the folder path, when
// unnamed), meets a disk without free entries: one in a staging folder, once they have run out. The making
// of one in a staging folder counts as a step.
bool meetsNoEntries(const char* path, bool unnamed = false) {
    struct stat info {};
    if (!inStaging(path) || (!unnamed && ::stat(path, &info) == 0)) {
        return false;
    }
    step(path, nullptr);
    if (noEntriesFrom <= 0 || reached < noEntriesFrom) {
        return false;
    }
    errno = ENOSPC;
    return true;
}

// Whether this process has a file open inside folder.
bool holdsAFileIn(const char* folder) {
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (descriptors == nullptr) {
        return false;
    }
    const std::string inside = std::string(folder) + '/';
    bool holds = false;
    while (const dirent* entry = ::readdir(descriptors)) {
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        char path[4096];
        const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
        if (length > 0 && std::string_view(path, size_t(length)).starts_with(inside)) {
            holds = true;
        }
    }
    ::closedir(descriptors);
    return holds;
}

// Whether a rename from path to to is refused: a folder of the staging forms in which this process has a
// file open, while such renames are refused, or a folder being made to a staging folder's name, while those
// are.
bool refusedRename(const char* path, const char* to) {
    const bool openFolder = openFoldersStay && inStaging(path) && holdsAFileIn(path);
    const bool stagingName = stagingNamesRefused && path != nullptr && to != nullptr &&
                             std::strstr(path, ".preparacion-") != nullptr &&
                             std::strstr(to, ".sustitucion-") != nullptr;
    if (!openFolder && !stagingName) {
        return false;
    }
    errno = EACCES;
    return true;
}

// A rename from a staging folder to a place outside the staging forms.
bool leavesStaging(const char* from, const char* to) {
    return inStaging(from) && !inStaging(to);
}

// Whether the disk has failed: a file of a staging folder was swapped into place while it was to fail then.
bool diskFailed() {
    return failsOnceSwapped && swapped;
}

// Whether a rename meets the failed disk: one out of a staging folder, once the disk has failed.
bool meetsFailedDisk(const char* from, const char* to) {
    if (!diskFailed() || !leavesStaging(from, to)) {
        return false;
    }
    errno = EIO;
    return true;
}

// Whether opening path (below folder) meets the failed disk: an open of the file swapped in, or the making
// of a file in a staging folder.
bool openMeetsFailedDisk(int folder, const char* path, bool makes) {
    if (!diskFailed()) {
        return false;
    }
    struct stat info {};
    const bool swappedIn = !inStaging(path) && ::fstatat(folder, path, &info, 0) == 0 &&
                           info.st_dev == swappedDevice && info.st_ino == swappedInode;
    if (!swappedIn && !(makes && inStaging(path))) {
        return false;
    }
    errno = EIO;
    return true;
}

// The mode argument is there only when the file may be made.
int openAt(int folder, const char* path, int flags, va_list arguments) {
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode_t(va_arg(arguments, unsigned int)) : 0;
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    if (((flags & O_CREAT) != 0 && meetsNoEntries(path)) || (unnamed && meetsNoEntries(path, true)) ||
        openMeetsFailedDisk(folder, path, (flags & O_CREAT) != 0 || unnamed)) {
        return -1;
    }
    return int(::syscall(SYS_openat, folder, path, flags, mode));
}

} // namespace

void dovra::test::stopAtStagingStep(int step) {
    stopAt = step;
    reached = 0;
    struct sigaction going {};
    going.sa_handler = &letGoOn;
    ::sigaction(SIGUSR1, &going, nullptr);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

void dovra::test::fillDiskAtStagingStep(int step) {
    fullFrom = step;
    reached = 0;
}

void dovra::test::exhaustEntriesAtStagingStep(int step) {
    noEntriesFrom = step;
    reached = 0;
}

void dovra::test::failRenamesOutOfStaging(bool fail) {
    renamesOutFail = fail;
}

void dovra::test::failDiskOnceSwapped(bool fail) {
    failsOnceSwapped = fail;
    swapped = false;
}

void dovra::test::refuseRenamesOfOpenFolders(bool refuse) {
    openFoldersStay = refuse;
}

void dovra::test::refuseStagingNames(bool refuse) {
    stagingNamesRefused = refuse;
}

extern "C" {

int rename(const char* from, const char* to) noexcept {
    step(from, to);
    if (refusedRename(from, to)) {
        return -1;
    }
    if (meetsFailedDisk(from, to)) {
        return -1;
    }
    if (renamesOutFail && leavesStaging(from, to)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
    step(from, to);
    if (refusedRename(from, to) || meetsFailedDisk(from, to)) {
        return -1;
    }
    const int renamed = int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
    struct stat info {};
    if (renamed == 0 && failsOnceSwapped && !swapped && (flags & RENAME_EXCHANGE) != 0 &&
        leavesStaging(from, to) && ::fstatat(toFolder, to, &info, 0) == 0) {
        swapped = true;
        swappedDevice = info.st_dev;
        swappedInode = info.st_ino;
    }
    return renamed;
}

int link(const char* from, const char* to) noexcept {
    step(from, to);
    return int(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int mkdir(const char* path, mode_t mode) noexcept {
    if (meetsNoEntries(path)) {
        return -1;
    }
    return int(::syscall(SYS_mkdirat, AT_FDCWD, path, mode));
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int opened = openAt(AT_FDCWD, path, flags, arguments);
    va_end(arguments);
    return opened;
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int opened = openAt(folder, path, flags, arguments);
    va_end(arguments);
    return opened;
}

// The same calls under the names of large files, which are the same on this system.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));

int unlink(const char* path) noexcept {
    step(path, nullptr);
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

int rmdir(const char* path) noexcept {
    step(path, nullptr);
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR));
}

ssize_t write(int descriptor, const void* data, size_t size) {
    return meetsFullDisk(descriptor) ? -1 : ::syscall(SYS_write, descriptor, data, size);
}

ssize_t pwrite(int descriptor, const void* data, size_t size, off_t offset) {
    return meetsFullDisk(descriptor) ? -1 : ::syscall(SYS_pwrite64, descriptor, data, size, offset);
}

ssize_t pwrite64(int descriptor, const void* data, size_t size, off64_t offset) {
    return meetsFullDisk(descriptor) ? -1 : ::syscall(SYS_pwrite64, descriptor, data, size, offset);
}

int ftruncate(int descriptor, off_t length) noexcept {
    return meetsFullDisk(descriptor) ? -1 : int(::syscall(SYS_ftruncate, descriptor, length));
}

} // extern "C"
