/*
 * Finds the type of the file system that holds a path, from the text of the kernel's mount table.
 * mountTable hands out the table given to setMountTable while there is one, else reads
 * /proc/self/mountinfo afresh; mountTypeOf parses such a text line by line, and keepsLocksToItself
 * looks a type up in a fixed list. A mutex guards the table that was set.
 */
#include <db/mount_table.h>

#include <QFile>
#include <QList>
#include <mutex>

namespace dovra::db {

namespace {

std::mutex tableMutex;
std::optional<QByteArray>& tableInPlace() {
    static std::optional<QByteArray> table;
    return table;
}

// The table writes a blank, a tab, a line break and a backslash in a mount point as "\ooo".
QString unescaped(const QByteArray& field) {
    QByteArray plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            const int value = field.mid(i + 1, 3).toInt(&octal, 8);
            if (octal) {
                // For "\040" the digits read in base 8 give 32, a blank; i then passes all four
                // characters.
                plain.append(char(value));
                i += 3;
            }
        }
        if (!octal) {
            plain.append(field.at(i));
        }
    }
    return QFile::decodeName(plain);
}

bool under(const QString& path, const QString& mountPoint) {
    // The slash check keeps /mnt/data from claiming /mnt/database. Equality was tested before, so
    // the path is longer here and at() stays in range.
    return mountPoint == QLatin1String("/") || path == mountPoint ||
           (path.startsWith(mountPoint) && path.at(mountPoint.size()) == QLatin1Char('/'));
}

} // namespace

QString mountTypeOf(const QString& path, const QByteArray& mountInfo) {
    QString type;
    qsizetype longest = -1;
    for (const QByteArray& line : mountInfo.split('\n')) {
        // "id parent major:minor root mount-point options [optional fields...] - type source options"
        const QList<QByteArray> fields = line.split(' ');
        // The search starts after the six fixed fields, so a mount point named "-" is not taken
        // for the separator.
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        if (fields.size() < 6 || separator < 0 || separator + 1 >= fields.size()) {
            continue;
        }
        const QString mountPoint = unescaped(fields.at(4));
        // On equal lengths the later line wins, so a mount stacked on the same point hides the
        // earlier one.
        if (under(path, mountPoint) && mountPoint.size() >= longest) {
            longest = mountPoint.size();
            type = QString::fromUtf8(fields.at(separator + 1));
        }
    }
    return type;
}

QByteArray mountTable() {
    {
        const std::lock_guard lock(tableMutex);
        if (tableInPlace()) {
            return *tableInPlace();
        }
    }
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    return table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
}

void setMountTable(std::optional<QByteArray> table) {
    const std::lock_guard lock(tableMutex);
    tableInPlace() = std::move(table);
}

bool keepsLocksToItself(const QString& mountType) {
    static const QStringList kinds{QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.rclone"),
                                   QStringLiteral("fuse.s3fs"), QStringLiteral("fuse.gcsfuse")};
    return kinds.contains(mountType);
}

} // namespace dovra::db
