// Loaded into a process (LD_PRELOAD) to stand for a file system that makes up its inode numbers and gives
// different files one: every look by name at a file whose name (the last part of the path) is among those
// DOVRA_SAME_NUMBER lists, separated by ':', tells one and the same inode number. With
// DOVRA_SAME_NUMBER_LINKS set besides, such a file also tells two names at least, and one and the same time
// for all of them (a share that keeps coarse times, or none: files written within one of its ticks tell one
// time). Everything else, and every look through an open descriptor, is told as the file system tells it. It
// takes the place of each call of the C library that looks at a file by its name, new and old (a program
// built against an older library calls __lxstat64 and the like), in a process and in the libraries it loads.
// With DOVRA_FAILING_READ naming a file by its whole path, its links resolved, each read of that file (read,
// pread) gives its bytes up to DOVRA_FAILING_READ_AFTER and fails with EIO past them: a disk, or a share's
// server, that fails part-way through the file.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// The number every file of those names takes, and the time (in seconds) where times are made up.
#define SAME_NUMBER 4242424242u
#define SAME_TIME 1700000000

typedef int (*LookByName)(int, const char*, struct stat64*, int);
typedef int (*LookByNameX)(int, const char*, int, unsigned int, struct statx*);

static int listed(const char* path) {
    const char* names = getenv("DOVRA_SAME_NUMBER");
    if (names == NULL || path == NULL) {
        return 0;
    }
    const char* slash = strrchr(path, '/');
    const char* name = slash != NULL ? slash + 1 : path;
    const size_t length = strlen(name);
    while (length > 0 && *names != '\0') {
        const char* end = strchrnul(names, ':');
        if ((size_t)(end - names) == length && strncmp(names, name, length) == 0) {
            return 1;
        }
        names = *end == ':' ? end + 1 : end;
    }
    return 0;
}

// Whether the count of names and the time are made up too.
static int madeUpLinksAndSeconds(void) {
    const char* set = getenv("DOVRA_SAME_NUMBER_LINKS");
    return set != NULL && *set != '\0';
}

// The library's own look at the file by name; the number made up for the listed names, and the count of
// names and the time where those are made up too.
static int look(int folder, const char* path, struct stat64* info, int flags) {
    static LookByName real = NULL;
    if (real == NULL) {
        *(void**)&real = dlsym(RTLD_NEXT, "fstatat64");
    }
    const int result = real(folder, path, info, flags);
    if (result == 0 && listed(path)) {
        info->st_ino = SAME_NUMBER;
        if (madeUpLinksAndSeconds()) {
            info->st_nlink = info->st_nlink < 2 ? 2 : info->st_nlink;
            const struct timespec same = {SAME_TIME, 0};
            info->st_atim = same;
            info->st_mtim = same;
            info->st_ctim = same;
        }
    }
    return result;
}

int statx(int folder, const char* path, int flags, unsigned int mask, struct statx* info) {
    static LookByNameX real = NULL;
    if (real == NULL) {
        *(void**)&real = dlsym(RTLD_NEXT, "statx");
    }
    const int result = real(folder, path, flags, mask, info);
    if (result == 0 && listed(path)) {
        info->stx_ino = SAME_NUMBER;
        if (madeUpLinksAndSeconds()) {
            info->stx_nlink = info->stx_nlink < 2 ? 2 : info->stx_nlink;
            const struct statx_timestamp same = {.tv_sec = SAME_TIME, .tv_nsec = 0};
            info->stx_atime = same;
            info->stx_btime = same;
            info->stx_ctime = same;
            info->stx_mtime = same;
        }
    }
    return result;
}

// On this architecture struct stat and struct stat64 are one layout.
_Static_assert(sizeof(struct stat) == sizeof(struct stat64), "one layout of struct stat");

int fstatat64(int folder, const char* path, struct stat64* info, int flags) {
    return look(folder, path, info, flags);
}

int fstatat(int folder, const char* path, struct stat* info, int flags) {
    return look(folder, path, (struct stat64*)info, flags);
}

int stat64(const char* path, struct stat64* info) {
    return look(AT_FDCWD, path, info, 0);
}

int stat(const char* path, struct stat* info) {
    return look(AT_FDCWD, path, (struct stat64*)info, 0);
}

int lstat64(const char* path, struct stat64* info) {
    return look(AT_FDCWD, path, info, AT_SYMLINK_NOFOLLOW);
}

int lstat(const char* path, struct stat* info) {
    return look(AT_FDCWD, path, (struct stat64*)info, AT_SYMLINK_NOFOLLOW);
}

// The older library's calls, which a version number of the structure leads; this architecture has one.
int __xstat64(int version, const char* path, struct stat64* info);
int __xstat(int version, const char* path, struct stat* info);
int __lxstat64(int version, const char* path, struct stat64* info);
int __lxstat(int version, const char* path, struct stat* info);
int __fxstatat64(int version, int folder, const char* path, struct stat64* info, int flags);
int __fxstatat(int version, int folder, const char* path, struct stat* info, int flags);

int __xstat64(int version, const char* path, struct stat64* info) {
    (void)version;
    return look(AT_FDCWD, path, info, 0);
}

int __xstat(int version, const char* path, struct stat* info) {
    (void)version;
    return look(AT_FDCWD, path, (struct stat64*)info, 0);
}

int __lxstat64(int version, const char* path, struct stat64* info) {
    (void)version;
    return look(AT_FDCWD, path, info, AT_SYMLINK_NOFOLLOW);
}

int __lxstat(int version, const char* path, struct stat* info) {
    (void)version;
    return look(AT_FDCWD, path, (struct stat64*)info, AT_SYMLINK_NOFOLLOW);
}

int __fxstatat64(int version, int folder, const char* path, struct stat64* info, int flags) {
    (void)version;
    return look(folder, path, info, flags);
}

int __fxstatat(int version, int folder, const char* path, struct stat* info, int flags) {
    (void)version;
    return look(folder, path, (struct stat64*)info, flags);
}

typedef ssize_t (*Read)(int, void*, size_t);
typedef ssize_t (*ReadAt)(int, void*, size_t, off64_t);

// How many of count bytes at offset at (the descriptor's own offset where negative) a read of the file open
// as descriptor gives: count, fewer where they reach the point the failing file's reads fail at, or -1 past
// it.
static ssize_t readable(int descriptor, off64_t at, size_t count) {
    const char* failing = getenv("DOVRA_FAILING_READ");
    if (failing == NULL || *failing == '\0') {
        return (ssize_t)count;
    }
    char link[32];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 0) {
        return (ssize_t)count;
    }
    path[length] = '\0';
    if (strcmp(path, failing) != 0) {
        return (ssize_t)count;
    }
    const char* after = getenv("DOVRA_FAILING_READ_AFTER");
    const off64_t end = after != NULL ? atoll(after) : 0;
    if (at < 0) {
        at = lseek64(descriptor, 0, SEEK_CUR);
    }
    if (at >= end) {
        errno = EIO;
        return -1;
    }
    return end - at < (off64_t)count ? (ssize_t)(end - at) : (ssize_t)count;
}

ssize_t read(int descriptor, void* buffer, size_t count) {
    static Read real = NULL;
    if (real == NULL) {
        *(void**)&real = dlsym(RTLD_NEXT, "read");
    }
    const ssize_t allowed = readable(descriptor, -1, count);
    return allowed < 0 ? -1 : real(descriptor, buffer, (size_t)allowed);
}

// A program built for large files, bindfs among them, reads at an offset through pread64.
ssize_t pread64(int descriptor, void* buffer, size_t count, off64_t at) {
    static ReadAt real = NULL;
    if (real == NULL) {
        *(void**)&real = dlsym(RTLD_NEXT, "pread64");
    }
    const ssize_t allowed = readable(descriptor, at, count);
    return allowed < 0 ? -1 : real(descriptor, buffer, (size_t)allowed, at);
}

ssize_t pread(int descriptor, void* buffer, size_t count, off_t at) {
    return pread64(descriptor, buffer, count, at);
}
