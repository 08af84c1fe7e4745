/*
 * Carries an employee's contact data between the text boxes of a window and a vCard file. The
 * import fills the boxes and the export reads them; neither touches the database.
 */
#include <access/contacto_empleado.h>

#include <access/mensajes_usuarios.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <vcard/vcard.h>

#include <QLineEdit>

namespace dovra {

void ContactoEmpleado::ImportarVCard(QWidget* ventana) const {
    VCD::DatosContacto contacto;
    // Cancelling or failing returns before a box is touched, so what the user had typed stays.
    // Only a card that was read goes on.
    switch (VCD::ImportarVCard(ventana, contacto)) {
    case VCD::ResultadoImportacion::Cancelado:
        return;
    case VCD::ResultadoImportacion::Fallido:
        Ficheros::MostrarError(
            ventana, true,
            QStringLiteral("Error inesperado. Se ha producido un error al importar el fichero vCard "),
            ErrorInfo(db::errors::kInvalidArgument,
                      QStringLiteral("No se ha podido leer el fichero elegido."), ventana->objectName()));
        return;
    case VCD::ResultadoImportacion::Leido:
        break;
    }
    // The card replaces the contents of the nine boxes: a value that is empty in it also blanks
    // its box.
    nombre->setText(contacto.Nombre);
    telefono->setText(contacto.Telefono);
    email->setText(contacto.Email);
    direccion->setText(contacto.Direccion);
    poblacion->setText(contacto.Poblacion);
    provincia->setText(contacto.Provincia);
    codigoPostal->setText(contacto.CodigoPostal);
    // The date is normalised on the way in; the export hands over the text of the box as it
    // stands.
    fechaNacimiento->setText(General::NormalizarFecha(contacto.FechaNacimiento));
    identificador->setText(contacto.Identificador);
}

void ContactoEmpleado::ExportarVCard(QWidget* ventana) const {
    VCD::DatosContacto contacto;
    contacto.Nombre = nombre->text();
    contacto.Telefono = telefono->text();
    contacto.Email = email->text();
    contacto.Direccion = direccion->text();
    contacto.Poblacion = poblacion->text();
    contacto.Provincia = provincia->text();
    contacto.CodigoPostal = codigoPostal->text();
    contacto.FechaNacimiento = fechaNacimiento->text();
    contacto.Identificador = identificador->text();
    // The export takes a list of contacts, here with a single one.
    const VCD::ResultadoExportacion resultado = VCD::ExportarVCard(ventana, {contacto});
    // A cancelled export says nothing, and a failed file has been reported already.
    if (!resultado.completa()) {
        return;
    }
    Ficheros::Informar(ventana, MensajesUsuarios::VCardExportado(resultado.carpeta));
}

} // namespace dovra
