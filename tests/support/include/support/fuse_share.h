#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace dovra::test {

// A folder seen through a FUSE mount (bindfs) of its own, as a desktop's mount of a network share shows it:
// locks forwarded, and every read and write sent through to the folder (direct_io), since a network file
// system revalidates what it cached when a lock is taken and FUSE's own page cache would not. FUSE cannot
// swap two files in one step either. Unmounted when it goes.
class FuseShare {
public:
    // Whether this machine offers FUSE at all.
    static bool available();

    // program, when given, is the name the mount table gives the mount ("fuse.<program>"), as another FUSE
    // program's mount of the folder would show. keptLookupsSeconds, when given, is how long the mount answers
    // a look-up of a name, and a file's attributes, from what it last saw (FUSE's own is one second): a file
    // deleted in the folder meanwhile is still shown, and cannot be opened, as a network share's client shows
    // another computer's change late.
    // environment: bindfs's own, which passes on the inode numbers it sees in the folder
    // (colliding_numbers.h).
    explicit FuseShare(const QString& folder, const QString& program = {}, int keptLookupsSeconds = 0,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~FuseShare();
    FuseShare(const FuseShare&) = delete;
    FuseShare& operator=(const FuseShare&) = delete;

    bool mounted() const { return mounted_; }
    // A file of the folder, as reached through the mount.
    QString path(const QString& name) const;

private:
    QTemporaryDir mountPoint_;
    bool mounted_ = false;
};

} // namespace dovra::test
