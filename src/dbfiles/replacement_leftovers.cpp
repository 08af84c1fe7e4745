#include <dbfiles/replacement_leftovers.h>

#include <db/presence.h>
#include <dbfiles/database_replacement.h>

#include <QDir>
#include <QFileInfo>

namespace dovra {

QString stagingFolderPrefix(const QString& database) {
    return QFileInfo(database).fileName() + QStringLiteral(".sustitucion-");
}

void removeReplacementLeftovers(const QString& database) {
    const QFileInfo file(database);
    const QString prefix = stagingFolderPrefix(database);
    const QFileInfoList entries =
        file.absoluteDir().entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().startsWith(prefix)) {
            continue;
        }
        const QDir folder(entry.absoluteFilePath());
        if (folder.exists(StagedDatabase::keptMark())) {
            continue;
        }
        // A replacement under way holds its staged file alone for as long as it runs, whatever becomes of
        // the process: the use is granted only once nobody holds it any more.
        const presence::ExclusiveUse unused(folder.filePath(file.fileName()));
        if (unused.granted()) {
            QDir(entry.absoluteFilePath()).removeRecursively();
        }
    }
}

} // namespace dovra
