#include <dbfiles/zip_archives.h>

#include <dbfiles/introducir_contra.h>
#include <foundation/parametros.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <zip/compress.h>
#include <zip/extract.h>

namespace dovra::Zip {

namespace {

QString askPassword(const QString&) {
    IntroducirContra dialog;
    showModal(dialog);
    strContrasenaZip = Parametros::strRetorno;
    return strContrasenaZip;
}

} // namespace

zip::Status ComprimirFichero(const QString& file, const QString& archive) {
    setBusyPointer();
    const zip::Status result = zip::compressFile(file, archive, strContrasenaZip);
    setDefaultPointer();
    return result;
}

zip::Status DescomprimirFichero(const QString& archive, const QString& folder) {
    setBusyPointer();
    const zip::Status result = zip::extractArchive(archive, folder, &askPassword);
    setDefaultPointer();
    return result;
}

} // namespace dovra::Zip
