#pragma once

#include <QByteArray>
#include <QString>

namespace dovra::test {

// A small disk of its own (tmpfs) mounted on a folder, made when missing, with the room and entries for
// files and folders its options give ("size=256k,nr_inodes=64"); unmounted when it goes. Mounting one needs
// the right to (root's).
class SmallDisk {
public:
    SmallDisk(const QString& folder, const char* options);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

} // namespace dovra::test
