#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The mount table, read for the kind of file system that holds the database file: statfs tells a FUSE mount
// but not the program behind it, which decides whether the computers that share the file see each other's
// locks.
namespace dovra::db {

// The type the mount table (in /proc/self/mountinfo's layout) gives the mount that holds a path with every
// symbolic link resolved: that of the longest mount point the path lies under, the later of two mounts on
// one point. Empty when no mount holds it.
QString mountTypeOf(const QString& path, const QByteArray& mountInfo);

// This process's mount table; tests put a table of their own in its place, and nothing (std::nullopt) brings
// the real one back.
QByteArray mountTable();
void setMountTable(std::optional<QByteArray> table);

// The FUSE programs that reach a folder of another computer without passing locks to it (SFTP, cloud
// storage): each computer's locks on the file stay in its own kernel, so two workstations that write the
// file at once damage it. The program's name is the type's part after "fuse.".
bool keepsLocksToItself(const QString& mountType);

} // namespace dovra::db
