/*
 * Turns a folder tree into one sorted text, a line per entry, so that comparing two snapshots
 * shows a change of name, kind, size, permissions, modification time or content.
 */
#include <support/folder_snapshot.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace dovra::test {

namespace {

QString describe(const QFileInfo& entry, const QString& name) {
    // The link test comes first because isDir() follows links and would report a link to a folder
    // as a folder.
    QString kind = entry.isSymLink() ? QStringLiteral("enlace ") + entry.symLinkTarget()
                   : entry.isDir()   ? QStringLiteral("carpeta")
                                     : QStringLiteral("fichero");
    QByteArray hash;
    if (entry.isFile() && !entry.isSymLink()) {
        QFile content(entry.filePath());
        if (content.open(QIODevice::ReadOnly)) {
            hash = QCryptographicHash::hash(content.readAll(), QCryptographicHash::Sha256).toHex();
        }
    }
    // A single arg() call fills all the places at once, so a %2 inside a file name stays as it is.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(name, kind, QString::number(entry.isSymLink() ? 0 : entry.size()),
             QString::number(int(entry.permissions()), 16), entry.lastModified().toString(Qt::ISODateWithMs),
             QString::fromLatin1(hash));
}

} // namespace

std::string folderSnapshot(const QString& folder) {
    const QDir root(folder);
    QStringList entries{describe(QFileInfo(folder), QStringLiteral("."))};
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << describe(it.fileInfo(), root.relativeFilePath(it.filePath()));
    }
    // QDirIterator promises no order; without the sort, equal trees could give different texts.
    entries.sort();
    return entries.join(QLatin1Char('\n')).toStdString();
}

} // namespace dovra::test
