// Loaded into a process (LD_PRELOAD) to stand for a file system that makes up its inode numbers and gives
// different files one: every look by name at a file whose name (the last part of the path) is among those
// DOVRA_SAME_NUMBER lists, separated by ':', tells one and the same inode number. With
// DOVRA_SAME_NUMBER_LINKS set besides, such a file also tells two names at least, and one and the same time
// for all of them (a share that keeps coarse times, or none: files written within one of its ticks tell one
// time). Everything else, and every look through an open descriptor, is told as the file system tells it. It
// takes the place of each call of the C library that looks at a file by its name, new and old (a program
// built against an older library calls __lxstat64 and the like), in a process and in the libraries it loads.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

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
