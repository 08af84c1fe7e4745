#pragma once

#include <QProcessEnvironment>
#include <QStringList>

namespace dovra::test {

// What a file system that makes up its inode numbers makes up for the files of the names given.
enum class MadeUp {
    // One and the same inode number; their counts of names and times are told as they are.
    Numbers,
    // The number, a count of two names at least, and one time for all of them (a share that keeps coarse
    // times, or none): two files of one size look like one file with two names.
    NumbersLinksAndTimes,
};

// The environment, this process's own besides, of a process that sees a file system that makes up what
// madeUp says for every file of those names: each look by name at such a file from the process, or from a
// FUSE program that reports what it sees, tells it so.
QProcessEnvironment collidingNumbers(const QStringList& names, MadeUp madeUp);

// The environment collidingNumbers made, in which besides each read of file, through any descriptor, gives
// its first `after` bytes and fails with EIO past them (a disk, or a share's server, that fails part-way
// through it): file is the whole path the process opens it by, its links resolved (the folder bindfs shares,
// for a FUSE program).
QProcessEnvironment failingReadOf(QProcessEnvironment environment, const QString& file, qint64 after);

} // namespace dovra::test
