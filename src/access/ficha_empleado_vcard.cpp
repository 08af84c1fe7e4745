#include <access/ficha_empleado.h>

#include <access/mensajes_usuarios.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <vcard/vcard.h>

#include <QLineEdit>

// The card's contact data to and from vCard files.
namespace dovra {

// Overwrites the contact boxes with what the file holds, empty values included; the account and the
// dates are not touched, and nothing is saved until the user saves.
void FichaEmpleado::ImportarVCard() {
    VCD::DatosContacto contacto;
    switch (VCD::ImportarVCard(this, contacto)) {
    case VCD::ResultadoImportacion::Cancelado:
        return;
    case VCD::ResultadoImportacion::Fallido:
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al importar el fichero vCard "),
            ErrorInfo(db::errors::kInvalidArgument,
                      QStringLiteral("No se ha podido leer el fichero elegido."), objectName()));
        return;
    case VCD::ResultadoImportacion::Leido:
        break;
    }
    txtNombre->setText(contacto.Nombre);
    txtTelefono->setText(contacto.Telefono);
    txtEmail->setText(contacto.Email);
    txtDireccion->setText(contacto.Direccion);
    txtPoblacion->setText(contacto.Poblacion);
    txtProvincia->setText(contacto.Provincia);
    txtCodigoPostal->setText(contacto.CodigoPostal);
    txtFechaNac->setText(General::NormalizarFecha(contacto.FechaNacimiento));
    txtNIF->setText(contacto.Identificador);
}

// Writes the boxes as they stand, saved or not; works without write access and changes nothing stored.
void FichaEmpleado::ExportarVCard() {
    VCD::DatosContacto contacto;
    contacto.Nombre = txtNombre->text();
    contacto.Telefono = txtTelefono->text();
    contacto.Email = txtEmail->text();
    contacto.Direccion = txtDireccion->text();
    contacto.Poblacion = txtPoblacion->text();
    contacto.Provincia = txtProvincia->text();
    contacto.CodigoPostal = txtCodigoPostal->text();
    contacto.FechaNacimiento = txtFechaNac->text();
    contacto.Identificador = txtNIF->text();
    const VCD::ResultadoExportacion resultado = VCD::ExportarVCard(this, {contacto});
    // A cancelled export says nothing, and a failed file has been reported already.
    if (!resultado.completa()) {
        return;
    }
    Ficheros::Informar(this, MensajesUsuarios::VCardExportado(resultado.carpeta));
}

} // namespace dovra
