#include <vcard/vcard.h>

#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/program.h>
#include <vcard/vcard_file_name.h>
#include <vcard/vcard_text.h>

#include <QFile>
#include <QFileInfo>

namespace dovra::VCD {

namespace {

constexpr int kFileNotFound = 53;
constexpr int kPathFileAccessError = 75;
constexpr int kInvalidFileFormat = 321;

// A card is a few kilobytes, a photo some hundreds; reading stops here, whatever file was chosen.
constexpr qint64 kMaxBytesRead = 16 * 1024 * 1024;

bool fail(int number, const QString& description) {
    Ficheros::MostrarErrorGeneral(true, QString(), ErrorInfo(number, description, program::name()));
    return false;
}

} // namespace

void EscribirVCard(const DatosContacto& contacto, const QString& carpeta) {
    VCardExport(carpeta).write(contacto);
}

bool LeerVCard(const QString& ruta, DatosContacto& contacto) {
    contacto = {};
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.exists()) {
        return fail(kFileNotFound, QStringLiteral("No existe el fichero ") + ruta);
    }
    // Only a regular file: reading a pipe or a device could wait for ever.
    QFile file(ruta);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        return fail(kPathFileAccessError,
                    QStringLiteral("No se puede leer el fichero ") + ruta +
                        (info.isFile() ? QStringLiteral(": ") + file.errorString() : QString()));
    }
    const QByteArray bytes = file.read(kMaxBytesRead);
    if (file.error() != QFileDevice::NoError) {
        return fail(kPathFileAccessError, QStringLiteral("No se puede leer el fichero ") + ruta +
                                              QStringLiteral(": ") + file.errorString());
    }
    if (!readCard(bytes, contacto)) {
        return fail(kInvalidFileFormat,
                    QStringLiteral("El fichero no contiene ninguna tarjeta vCard: ") + ruta);
    }
    return true;
}

ExportacionVCard ExportarVCard(QWidget* owner, const QList<DatosContacto>& contactos) {
    ExportacionVCard resultado{Consultas::SeleccionarCarpeta(owner), false};
    if (resultado.carpeta.isEmpty()) {
        return resultado;
    }
    VCardExport exportacion(resultado.carpeta);
    resultado.completa = true;
    for (const DatosContacto& contacto : contactos) {
        if (exportacion.write(contacto).isEmpty()) {
            resultado.completa = false;
        }
    }
    return resultado;
}

ResultadoImportacion ImportarVCard(QWidget* owner, DatosContacto& contacto) {
    const QString ruta = Consultas::SeleccionarFichero(owner, QStringLiteral("vCard (*.vcf)") + QChar(0) +
                                                                  QStringLiteral("*.vcf") + QChar(0));
    if (ruta.isEmpty()) {
        return ResultadoImportacion::Cancelado;
    }
    return LeerVCard(ruta, contacto) ? ResultadoImportacion::Leido : ResultadoImportacion::Fallido;
}

} // namespace dovra::VCD
