// The process's own definitions of the C library's calls that change a folder's entries, which every
// library of the process reaches in their place: each counts the steps inside staging folders and stops
// at the one asked for, then does the work through the kernel's own call.
#include "staging_steps.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int stopAt = 0;
int reached = 0;

bool inStaging(const char* path) {
    return path != nullptr && std::strstr(path, ".sustitucion-") != nullptr;
}

void step(const char* path, const char* other) {
    if (stopAt <= 0 || (!inStaging(path) && !inStaging(other))) {
        return;
    }
    if (++reached == stopAt) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, "etapa %d\n", reached);
        static_cast<void>(::write(STDOUT_FILENO, line, size_t(length)));
        for (;;) {
            ::pause();
        }
    }
}

} // namespace

void dovra::test::stopAtStagingStep(int step) {
    stopAt = step;
    reached = 0;
}

extern "C" {

int rename(const char* from, const char* to) noexcept {
    step(from, to);
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
    step(from, to);
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int link(const char* from, const char* to) noexcept {
    step(from, to);
    return int(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int mkdir(const char* path, mode_t mode) noexcept {
    step(path, nullptr);
    return int(::syscall(SYS_mkdirat, AT_FDCWD, path, mode));
}

int unlink(const char* path) noexcept {
    step(path, nullptr);
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

int rmdir(const char* path) noexcept {
    step(path, nullptr);
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR));
}

} // extern "C"
