// Hostile archives through the whole reader: listing and extraction into a folder, with a password that
// opens the encrypted samples of the corpus. Whatever the input, extraction leaves nothing in its folder but
// plain files under names the listing gave, and nothing beside it.
#include <zip/extract.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

void requireOnlyListedFiles(const QString& folder, const QList<dovra::zip::ArchiveFile>& listed) {
    QStringList names;
    for (const dovra::zip::ArchiveFile& file : listed) {
        names << file.name;
    }
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!entry.isFile() || entry.isSymLink() || !names.contains(entry.fileName())) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir work;
    const QDir workFolder(work.path());
    const QString archive = workFolder.filePath(QStringLiteral("entrada.zip"));
    const QString target = workFolder.filePath(QStringLiteral("destino"));
    QFile input(archive);
    if (!input.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        input.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::abort();
    }
    input.close();
    workFolder.mkpath(QStringLiteral("destino"));

    const dovra::zip::ExtractOptions options{1 << 20};
    QList<dovra::zip::ArchiveFile> files;
    static_cast<void>(dovra::zip::listArchiveFiles(archive, &files, options));
    static_cast<void>(dovra::zip::extractArchive(
        archive, target, [](const QString&) { return QStringLiteral("secreto"); }, options));

    requireOnlyListedFiles(target, files);
    if (workFolder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size() !=
        2) {
        std::abort();
    }
    QDir(target).removeRecursively();
    return 0;
}
