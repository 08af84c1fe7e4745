/*
 * Handles the principal customer, the vCard exchange and the refresh of other windows for the
 * customer card. The combo keeps a blank entry at index 0 and the codes as item data; choices made
 * by reading a record or by the picker pass through ElegirPrincipal, and an index change leads to
 * PrincipalElegido, which governs the billing check box. The vCard methods work on the form's
 * fields alone, so an import is not stored until the user saves.
 */
#include <customers/ficha_cliente.h>

#include <customers/clientes.h>
#include <customers/clientes_sel.h>
#include <customers/datos_clientes.h>
#include <customers/mensajes_clientes.h>
#include <foundation/combo_choice.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/session.h>
#include <vcard/vcard.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// The card's principal customer, its vCard exchange and the lists it refreshes after a save.
namespace dovra {
namespace {

// The contact's items the card cuts: the name to 187 characters, the others to 188.
constexpr int kNombreVCard = 187;
constexpr int kTextoVCard = 188;

} // namespace

void FichaCliente::CargarPrincipales() {
    std::vector<DatosClientes::Opcion> principales;
    const db::Status status = DatosClientes::CargarPrincipales(session_.cnnConexion, principales);
    cmbPrincipal->clear();
    // The blank entry must stay first, since ElegirPrincipal selects index 0 for no principal.
    // Adding it to the empty combo also makes it current, which clears and disables the check box.
    cmbPrincipal->addItem(QStringLiteral(" "), QString());
    for (const DatosClientes::Opcion& principal : principales) {
        cmbPrincipal->addItem(principal.nombre, principal.codigo);
    }
    // Reported after filling, so on failure the combo still has its blank entry and the form stays
    // usable.
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, MensajesClientes::ErrorPrincipales(), status);
    }
}

void FichaCliente::ElegirPrincipal(const QString& codigo, const QString& nombre) {
    if (codigo.isEmpty() || nombre.isEmpty()) {
        cmbPrincipal->setCurrentIndex(0);
        return;
    }
    // One the list lacks is retired, or created or reinstated since the list was filled.
    chooseOrAppend(*cmbPrincipal, codigo, nombre);
}

// Billing to the principal makes no sense without one, so a blank choice clears the box as well as
// disabling it.
void FichaCliente::PrincipalElegido() {
    if (codigoPrincipal().isEmpty()) {
        chkPrincipal->setChecked(false);
        chkPrincipal->setEnabled(false);
        return;
    }
    // Enabled according to write access, so that choosing a principal does not unlock the box for
    // a user who may only read.
    chkPrincipal->setEnabled(controlador_->booAccesoEscritura());
}

void FichaCliente::SeleccionarPrincipal() {
    setBusyPointer();
    ClientesSel selector(session_, this, true);
    showModal(selector);
    // Closing the picker without a choice leaves the current principal as it was.
    if (const std::optional<PickedRow>& elegido = selector.picked()) {
        ElegirPrincipal(elegido->code, elegido->name);
    }
}

// Cancelling or failing returns before any field changes. A contact that was read replaces its ten
// fields even where its text is empty; the code, contact person, account, web page, dates and
// principal keep their values.
void FichaCliente::ImportarVCard() {
    VCD::DatosContacto contacto;
    switch (VCD::ImportarVCard(this, contacto)) {
    case VCD::ResultadoImportacion::Cancelado:
        return;
    case VCD::ResultadoImportacion::Fallido:
        Ficheros::MostrarError(this, true, MensajesClientes::ErrorLeerVCard(),
                               ErrorInfo(db::errors::kUnspecified,
                                         QStringLiteral("No se ha podido leer la vCard."),
                                         QStringLiteral("FichaCliente")));
        return;
    case VCD::ResultadoImportacion::Leido:
        break;
    }
    txtNombre->setText(contacto.Nombre);
    txtTelefono->setText(contacto.Telefono);
    txtFax->setText(contacto.Fax);
    txtEmail->setText(contacto.Email);
    txtDireccion->setText(contacto.Direccion);
    txtPoblacion->setText(contacto.Poblacion);
    txtProvincia->setText(contacto.Provincia);
    txtCP->setText(contacto.CodigoPostal);
    txtObservaciones->setPlainText(contacto.Observaciones);
    txtNIF->setText(contacto.Identificador);
}

void FichaCliente::ExportarVCard() {
    VCD::DatosContacto contacto;
    // Values come from the form, so unsaved edits are exported too. A name of 200 characters loses
    // its last 13; shorter texts pass whole.
    contacto.Nombre = txtNombre->text().left(kNombreVCard);
    contacto.Telefono = txtTelefono->text().left(kTextoVCard);
    contacto.Fax = txtFax->text().left(kTextoVCard);
    contacto.Email = txtEmail->text().left(kTextoVCard);
    contacto.Direccion = txtDireccion->text().left(kTextoVCard);
    contacto.Poblacion = txtPoblacion->text().left(kTextoVCard);
    contacto.Provincia = txtProvincia->text().left(kTextoVCard);
    contacto.CodigoPostal = txtCP->text();
    contacto.Identificador = txtNIF->text();
    const VCD::ResultadoExportacion exportacion = VCD::ExportarVCard(this, {contacto});
    // The folder is announced just for a complete export; otherwise this method shows nothing.
    if (exportacion.completa()) {
        Ficheros::Informar(this, MensajesClientes::AvisoVCard(exportacion.carpeta));
    }
}

// The open register and every open picker show the saved customer; a picker that is not open is not
// loaded for it.
void FichaCliente::Refrescar(const ClienteFila& guardado) {
    if (Clientes* lista = Clientes::cargado()) {
        lista->Actualizar(guardado, false);
    }
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (auto* selector = qobject_cast<ClientesSel*>(ventana)) {
            selector->Actualizar(guardado, false);
        }
    }
}

} // namespace dovra
