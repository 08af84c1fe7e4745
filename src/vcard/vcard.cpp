/*
 * Writes contacts as vCard files and reads them back, with or without dialogs. EscribirVCard and
 * LeerVCard take a path and answer with a status, while ExportarVCard and ImportarVCard first ask
 * the user for the path and then show what failed. The card text comes from composeCard, reached
 * through VCardExport, and is read back by readCard.
 */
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

// The message a failed file of an export is shown with, before its details.
const QString kWriteFailure =
    QStringLiteral("Error inesperado. Se ha producido un error al crear el fichero vCard");

} // namespace

QString FileFailures::source() {
    return program::name();
}

// Each call starts a new VCardExport, which remembers no names yet, so a second contact of the
// same name replaces the first one's file in that folder.
Status EscribirVCard(const DatosContacto& contacto, const QString& carpeta) {
    const Result<QString> escrito = VCardExport(carpeta).write(contacto);
    return escrito.ok() ? Status::success() : escrito.status();
}

Result<DatosContacto> LeerVCard(const QString& ruta) {
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.exists()) {
        return Status(kFileNotFound, QStringLiteral("No existe el fichero ") + ruta);
    }
    // Only a regular file: reading a pipe or a device could wait for ever.
    QFile file(ruta);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        // The error text is added only for a regular file, because for anything else open was not
        // called.
        return Status(kPathFileAccessError,
                      QStringLiteral("No se puede leer el fichero ") + ruta +
                          (info.isFile() ? QStringLiteral(": ") + file.errorString() : QString()));
    }
    // A longer file is cut at the limit without an error. A failed read also gives a short or
    // empty array, so error() has to tell the two apart.
    const QByteArray bytes = file.read(kMaxBytesRead);
    if (file.error() != QFileDevice::NoError) {
        return Status(kPathFileAccessError, QStringLiteral("No se puede leer el fichero ") + ruta +
                                                QStringLiteral(": ") + file.errorString());
    }
    DatosContacto contacto;
    if (!readCard(bytes, contacto)) {
        return Status(kInvalidFileFormat,
                      QStringLiteral("El fichero no contiene ninguna tarjeta vCard: ") + ruta);
    }
    return contacto;
}

ResultadoExportacion ExportarVCard(QWidget* owner, const QList<DatosContacto>& contactos) {
    ResultadoExportacion resultado;
    resultado.carpeta = Consultas::SeleccionarCarpeta(owner);
    if (resultado.carpeta.isEmpty()) {
        return resultado;
    }
    resultado.cancelada = false;
    // One object serves the whole list because it remembers the names written: two contacts called
    // Ana become "Ana.vcf" and "Ana (2).vcf".
    VCardExport exportacion(resultado.carpeta);
    for (const DatosContacto& contacto : contactos) {
        if (const Result<QString> escrito = exportacion.write(contacto); !escrito.ok()) {
            // A failed contact does not end the export; its name is kept and the next one is
            // tried.
            Ficheros::MostrarErrorGeneral(true, kWriteFailure, escrito.status());
            resultado.fallidos << contacto.Nombre;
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
    const Result<DatosContacto> leido = LeerVCard(ruta);
    if (!leido.ok()) {
        // A failed read empties contacto, while a cancelled dialog leaves it as it was.
        contacto = {};
        Ficheros::MostrarErrorGeneral(true, QString(), leido.status());
        return ResultadoImportacion::Fallido;
    }
    contacto = leido.value();
    return ResultadoImportacion::Leido;
}

} // namespace dovra::VCD
