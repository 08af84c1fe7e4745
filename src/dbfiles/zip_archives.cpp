/*
 * Wraps the zip library's calls so that the busy pointer shows while one runs and the library's
 * status goes back unchanged. Both extractions hand over askPassword as a callback, which opens a
 * modal dialog, while compression takes its password from the caller.
 */
#include <dbfiles/zip_archives.h>

#include <dbfiles/introducir_contra.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <zip/compress.h>
#include <zip/extract.h>

namespace dovra::Zip {

namespace {

// The text it is handed is ignored, so the dialog does not show it.
QString askPassword(const QString&) {
    IntroducirContra dialog;
    showModal(dialog);
    return dialog.password();
}

} // namespace

zip::Status ComprimirFichero(const QString& file, const QString& archive, const QString& password) {
    setBusyPointer();
    const zip::Status result = zip::compressFile(file, archive, password);
    setDefaultPointer();
    return result;
}

zip::Status DescomprimirFichero(const QString& archive, const QString& folder) {
    setBusyPointer();
    const zip::Status result = zip::extractArchive(archive, folder, &askPassword);
    setDefaultPointer();
    return result;
}

zip::Status DescomprimirUnico(const QString& archive, const QString& folder, const QString& name,
                              const QString& temporaryPrefix) {
    setBusyPointer();
    const zip::Status result = zip::extractSoleFile(archive, folder, name, temporaryPrefix, &askPassword);
    setDefaultPointer();
    return result;
}

} // namespace dovra::Zip
