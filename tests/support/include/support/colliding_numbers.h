#pragma once

#include <QProcessEnvironment>
#include <QStringList>

namespace dovra::test {

// The environment, this process's own besides, of a process that sees a file system that makes up its inode
// numbers and gives every file of those names one and the same: each look by name at such a file from the
// process, or from a FUSE program that reports the numbers it sees, tells that number.
QProcessEnvironment collidingNumbers(const QStringList& names);

} // namespace dovra::test
