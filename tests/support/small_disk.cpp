/*
 * Keeps a tmpfs mounted on a folder while the object lives. When the folder or the mount fails,
 * mounted_ is false and nothing is unmounted.
 */
#include <support/small_disk.h>

#include <QDir>
#include <QFile>
#include <sys/mount.h>

namespace dovra::test {

SmallDisk::SmallDisk(const QString& folder, const char* options) : folder_(QFile::encodeName(folder)) {
    mounted_ = QDir().mkpath(folder) && ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options) == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        ::umount2(folder_.constData(), MNT_DETACH);
    }
}

} // namespace dovra::test
