/*
 * Extracts an archive's files into one existing folder, or lists them. Both paths open the archive
 * and plan it through openAndPlan() before anything else, so a refused plan leaves no file
 * written. Extraction then checks the free space and copies the files in order, asking for
 * passwords as encrypted ones need them. Exceptions become a status at the public functions'
 * level.
 */
#include <zip/extract.h>

#include <zip/entry_copy.h>
#include <zip/extraction_plan.h>
#include <zip/password_forms.h>
#include <zip/read_archive.h>
#include <zip/replacing_file.h>

#include <QFileInfo>
#include <QStorageInfo>
#include <exception>

namespace dovra::zip {

namespace {

// The password of the extraction: the last one the user gave, in each of its byte forms.
class Passwords {
public:
    // Only a reference is kept, so the prompt must outlive this object.
    explicit Passwords(const PasswordPrompt& prompt) : prompt_(prompt) {}

    const QByteArrayList& forms() const { return forms_; }

    // False when the user gives no password, now or earlier in this extraction.
    bool ask(const QString& entryName) {
        // A refusal holds for the rest of the extraction: later files do not prompt again.
        if (declined_ || !prompt_) {
            return false;
        }
        const QString answer = prompt_(entryName);
        // An empty answer counts as a refusal. A new answer replaces the forms of the previous
        // one.
        declined_ = answer.isEmpty();
        forms_ = passwordForms(answer);
        return !declined_;
    }

private:
    const PasswordPrompt& prompt_;
    QByteArrayList forms_;
    bool declined_ = false;
};

Status extractEncrypted(zip_t* archive, const PlannedFile& file, const QString& folder,
                        const QString& temporaryPrefix, Passwords& passwords) {
    // The first pass tries the password already known, if any. When no form opens the entry the
    // user is asked once, and the second pass tries the new answer before giving up. Any result
    // other than a bad password, success included, ends the loop at once.
    for (bool asked = false;; asked = true) {
        for (const QByteArray& form : passwords.forms()) {
            Status result = copyEntry(archive, file, folder, temporaryPrefix, form);
            if (result.number() != status::kBadPassword) {
                return result;
            }
        }
        if (asked || !passwords.ask(file.storedName)) {
            return {status::kBadPassword,
                    QStringLiteral("No se ha dado la contraseña de \"%1\".").arg(file.storedName)};
        }
    }
}

Status checkRoom(const QString& folder, const QList<PlannedFile>& files) {
    quint64 total = 0;
    for (const PlannedFile& file : files) {
        total += file.size;
    }
    const QStorageInfo storage(folder);
    // If the free space cannot be determined, -1 skips the check and the extraction goes ahead.
    const qint64 available = storage.isValid() ? storage.bytesAvailable() : -1;
    if (available >= 0 && total > quint64(available)) {
        return noRoomIn(folder);
    }
    return {};
}

Status openAndPlan(ReadArchive& archive, const QString& path, const ExtractOptions& options,
                   QList<PlannedFile>* files) {
    if (Status opened = archive.open(path); !opened.ok()) {
        return opened;
    }
    return planExtraction(archive.handle(), options.maxTotalSize, files);
}

// A bad password skips that file and goes on with the next; any other failure stops the
// extraction, and files already written stay. With three files and one bad password the result is
// kPartlyExtracted; with no file extracted it is the password failure itself.
Status extractPlanned(zip_t* archive, const QList<PlannedFile>& files, const QString& folder,
                      const QString& temporaryPrefix, const PasswordPrompt& askPassword) {
    Passwords passwords(askPassword);
    int extracted = 0;
    Status passwordFailure;
    for (const PlannedFile& file : files) {
        const Status result = file.encrypted()
                                  ? extractEncrypted(archive, file, folder, temporaryPrefix, passwords)
                                  : copyEntry(archive, file, folder, temporaryPrefix, {});
        if (result.number() == status::kBadPassword) {
            passwordFailure = result;
        } else if (!result.ok()) {
            return result;
        } else {
            ++extracted;
        }
    }
    // With no password failure this returns the default status, which is success.
    if (passwordFailure.ok() || extracted == 0) {
        return passwordFailure;
    }
    return {status::kPartlyExtracted, passwordFailure.description()};
}

Status procedureFailure(const char* what) {
    return {status::kProcedureFailed, QString::fromLocal8Bit(what)};
}

// Every file of the archive into folder, under its own name or, for an archive's sole file, under soleName.
Status extractNamed(const QString& archive, const QString& folder, const QString& soleName,
                    const QString& temporaryPrefix, const PasswordPrompt& askPassword,
                    const ExtractOptions& options) {
    try {
        if (!QFileInfo(folder).isDir()) {
            return {status::kWriteFailed, QStringLiteral("No existe la carpeta \"%1\".").arg(folder)};
        }
        // Must live until extractPlanned() returns, because the copying uses its handle.
        ReadArchive opened;
        QList<PlannedFile> files;
        if (Status result = openAndPlan(opened, archive, options, &files); !result.ok()) {
            return result;
        }
        if (files.isEmpty()) {
            return {status::kNothingToExtract, QStringLiteral("El archivo comprimido no contiene ficheros.")};
        }
        // A given name suits one file only; with several they would all be written over the same
        // name.
        if (!soleName.isEmpty()) {
            if (files.size() > 1) {
                return {status::kRefusedEntry,
                        QStringLiteral("El archivo comprimido contiene %1 ficheros; se esperaba uno.")
                            .arg(files.size())};
            }
            files.first().bareName = soleName;
        }
        if (Status room = checkRoom(folder, files); !room.ok()) {
            return room;
        }
        return extractPlanned(opened.handle(), files, folder, temporaryPrefix, askPassword);
    } catch (const std::exception& error) {
        return procedureFailure(error.what());
    }
}

} // namespace

Status listArchiveFiles(const QString& archive, QList<ArchiveFile>* files, const ExtractOptions& options) {
    // Cleared first, so that a failed open or plan leaves the list empty rather than holding old
    // results.
    files->clear();
    try {
        ReadArchive opened;
        QList<PlannedFile> planned;
        if (Status result = openAndPlan(opened, archive, options, &planned); !result.ok()) {
            return result;
        }
        // These are the names and sizes extractArchive() would use with the same options, folders
        // already stripped.
        for (const PlannedFile& file : std::as_const(planned)) {
            *files << ArchiveFile{file.bareName, file.size};
        }
        return {};
    } catch (const std::exception& error) {
        return procedureFailure(error.what());
    }
}

Status extractArchive(const QString& archive, const QString& folder, const PasswordPrompt& askPassword,
                      const ExtractOptions& options) {
    // The empty name keeps each file's own name and allows any number of files.
    return extractNamed(archive, folder, {}, QStringLiteral(".dovra-"), askPassword, options);
}

Status extractSoleFile(const QString& archive, const QString& folder, const QString& name,
                       const QString& temporaryPrefix, const PasswordPrompt& askPassword) {
    // Uses the default options, so the caller cannot change the size limit here.
    return extractNamed(archive, folder, name, temporaryPrefix, askPassword, {});
}

} // namespace dovra::zip
