#include <dbfiles/zip_archives.h>

#include <dbfiles/introducir_contra.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <zip/compress.h>
#include <zip/extract.h>

namespace dovra::Zip {

namespace {

QString askPassword(const QString&) {
    IntroducirContra dialog;
    showModal(dialog);
    return dialog.password();
}

} // namespace

zip::Result ComprimirFichero(const QString& file, const QString& archive, const QString& password) {
    setBusyPointer();
    const zip::Result result = zip::compressFile(file, archive, password);
    setDefaultPointer();
    return result;
}

zip::Result DescomprimirFichero(const QString& archive, const QString& folder) {
    setBusyPointer();
    const zip::Result result = zip::extractArchive(archive, folder, &askPassword);
    setDefaultPointer();
    return result;
}

} // namespace dovra::Zip
