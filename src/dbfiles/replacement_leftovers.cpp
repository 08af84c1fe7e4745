#include <dbfiles/replacement_leftovers.h>

#include <db/presence.h>
#include <dbfiles/database_replacement.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace dovra {

namespace {

// The unique ending of a staging folder's name: six letters or digits, as QTemporaryDir fills "XXXXXX".
constexpr int kUniqueEnding = 6;

bool isStagingFolderName(const QString& name, const QString& prefix) {
    return name.size() == prefix.size() + kUniqueEnding && name.startsWith(prefix) &&
           std::all_of(name.cbegin() + prefix.size(), name.cend(),
                       [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

// The names of the files a replacement makes in its folder: the new file, the replaced one, its scratch files
// ("tmp-"), and what the engine and the presence lock make beside each.
bool isReplacementFileName(const QString& name, const QString& database) {
    if (name.startsWith(StagedDatabase::scratchPrefix())) {
        return true;
    }
    for (const QString& file : {database, StagedDatabase::previousPrefix() + database}) {
        if (name == file) {
            return true;
        }
        for (const char* beside : {"-journal", "-wal", "-shm", "-uso"}) {
            if (name == file + QLatin1String(beside)) {
                return true;
            }
        }
    }
    return false;
}

// The folder's entries when each is a plain file a replacement makes there; nothing when anything else is
// there (a subfolder, a link, a file of another name) or the folder cannot be read.
std::optional<QStringList> replacementFiles(const QDir& folder, const QString& database) {
    if (!QFileInfo(folder.path()).isReadable()) {
        return std::nullopt;
    }
    QStringList files;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || !isReplacementFileName(entry.fileName(), database)) {
            return std::nullopt;
        }
        files << entry.fileName();
    }
    return files;
}

// Removes what a replacement cut short left in folder, and the folder once it is empty; nothing at all when
// the folder holds anything a replacement does not make, or a replacement still holds it.
void removeLeftover(const QDir& folder, const QString& database) {
    std::optional<QStringList> files = replacementFiles(folder, database);
    if (!files) {
        return;
    }
    const QString presenceName = QFileInfo(presence::presenceFile(database)).fileName();
    // A replacement under way holds its staged file alone for as long as it runs, whatever becomes of the
    // process: the use is granted only once nobody holds it any more. A folder without the presence file has
    // no replacement in it (each makes it first), and nothing is made there to ask.
    std::optional<presence::ExclusiveUse> unused;
    if (files->contains(presenceName)) {
        unused.emplace(folder.filePath(database));
        if (!unused->granted()) {
            return;
        }
        files = replacementFiles(folder, database);
        if (!files) {
            return;
        }
    }
    for (const QString& name : std::as_const(*files)) {
        if (name != presenceName) {
            QFile::remove(folder.filePath(name));
        }
    }
    // On a FUSE share a file still open is hidden, not removed, and would keep the folder from going: the
    // lock goes first. Nobody takes the folder up meanwhile, since no replacement ever uses one it did not
    // make.
    unused.reset();
    QFile::remove(folder.filePath(presenceName));
    QDir().rmdir(folder.path());
}

} // namespace

QString stagingFolderPrefix(const QString& database) {
    return QFileInfo(database).fileName() + QStringLiteral(".sustitucion-");
}

void removeReplacementLeftovers(const QString& database) {
    const QFileInfo file(database);
    const QString prefix = stagingFolderPrefix(database);
    const QFileInfoList entries =
        file.absoluteDir().entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (isStagingFolderName(entry.fileName(), prefix)) {
            removeLeftover(QDir(entry.absoluteFilePath()), file.fileName());
        }
    }
}

} // namespace dovra
