/*
 * Moves supplier data between the record, the boxes, the other open windows and vCard files; the
 * controller calls most of it through the hooks set in the constructor. A read goes to
 * LeerProveedor or PrepararNuevo, a save through ValidarProveedor and Campos, and then to Grabado.
 * They share tipoLeido_, the type code last read or saved, which stands in when the combo box has
 * no selection. Importing a vCard only fills boxes, so nothing is stored until the card is saved.
 */
#include <suppliers/ficha_proveedor.h>

#include <foundation/consultas.h>
#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/lookups.h>
#include <foundation/session.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/lista_proveedores.h>
#include <suppliers/mensajes_proveedores.h>
#include <suppliers/proveedores.h>
#include <suppliers/proveedores_sel.h>
#include <vcard/vcard.h>
#include <vcard/vcard_file_name.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

// The card's record: reading it into the boxes, the checks before a save, what a save writes and whom
// it tells, and the exchange with vCard files.
namespace dovra {

void FichaProveedor::LeerProveedor(const ProveedorFila& p) {
    txtCodigo->setText(p.PRO1COD);
    txtNombre->setText(p.PROCNOM);
    txtDireccion->setText(p.PROCDIR);
    txtPersona->setText(p.PROCPEC);
    txtTelefono->setText(p.PROCTEL);
    txtFax->setText(p.PROCFAX);
    txtCodigoPostal->setText(p.PROCCOP);
    txtProvincia->setText(p.PROCPRO);
    txtPoblacion->setText(p.PROCPOB);
    txtNIF->setText(p.PROCNIF);
    txtEmail->setText(p.PROCEMA);
    txtWeb->setText(p.PROCWEB);
    txtObservaciones->setPlainText(p.PROCOBS);
    // QDateEdit cannot take a null date, so without one the box keeps the date it shows.
    if (!p.PRODALT.isNull()) {
        dtpAlta->setDate(p.PRODALT);
    }
    chkBaja->setChecked(!p.PRODBAJ.isNull());
    // With no leaving date the box shows today, ready for when the check box is ticked.
    dtpBaja->setDate(p.PRODBAJ.isNull() ? QDate::currentDate() : p.PRODBAJ);
    // The type by its code: a type the list does not offer is kept as it is when the card saves.
    tipoLeido_ = p.TIE2COD;
    // If the record has type 7 and the list lacks it, findData gives -1, nothing is selected, and
    // Campos still returns 7 from tipoLeido_.
    cmbTie->setCurrentIndex(p.TIE2COD > 0 ? cmbTie->findData(p.TIE2COD) : -1);
    txtSuministrados->setPlainText(p.PROCSUM);
}

void FichaProveedor::PrepararNuevo() {
    // Cleared first, so that the type of a supplier read before does not pass to the new one.
    tipoLeido_ = 0;
    const db::Result<std::optional<qint32>> codigo =
        DatosProveedores::ProponerCodigo(controlador_->connection());
    // Two cases end here: the codes could not be read, or no next number fits in 32 bits. The code
    // box is then left as it was.
    if (!codigo.ok() || !codigo.value()) {
        Ficheros::MostrarError(this, true, MensajesProveedores::ErrorLeer(), codigo.status());
        return;
    }
    txtCodigo->setText(QString::number(*codigo.value()));
    // Selected so that typing replaces the proposal.
    txtCodigo->selectAll();
}

// Runs the checks that need only the boxes first and asks the database afterwards. Each refusal
// shows its message and answers false, so the user sees one problem at a time.
bool FichaProveedor::ValidarProveedor() {
    const auto rechazo = [this](const QString& mensaje) {
        Ficheros::MostrarError(this, false, mensaje);
        return false;
    };
    const QString nombre = txtNombre->text();
    const QString codigo = txtCodigo->text();
    if (nombre.trimmed().isEmpty()) {
        return rechazo(MensajesProveedores::NombreObligatorio());
    }
    const QString reservada = QStringLiteral("todos");
    if (nombre.trimmed().toLower() == reservada || codigo.trimmed().toLower() == reservada) {
        return rechazo(MensajesProveedores::PalabraReservada());
    }
    if (codigo.isEmpty()) {
        return rechazo(DatabaseTexts::codeRequired());
    }
    db::Connection& conexion = controlador_->connection();
    const db::Result<bool> nombreUsado = DatosProveedores::NombreEnUso(conexion, codigo, nombre);
    // The code is asked about only for a new record, as an existing one would find itself. When
    // the name question has failed this one is skipped and counts as false, which leaves the first
    // failure to be reported below.
    const db::Result<bool> codigoUsado =
        nombreUsado.ok() && controlador_->isNew() ? DatosProveedores::CodigoEnUso(conexion, codigo) : false;
    if (!nombreUsado.ok() || !codigoUsado.ok()) {
        // A check that cannot run refuses the save, and says why.
        Ficheros::MostrarError(this, true, DatabaseTexts::saveFailure(),
                               nombreUsado.ok() ? codigoUsado.status() : nombreUsado.status());
        return false;
    }
    if (nombreUsado.value()) {
        return rechazo(MensajesProveedores::NombreExiste());
    }
    if (codigoUsado.value()) {
        return rechazo(DatabaseTexts::codeTaken());
    }
    return true;
}

ProveedorFila FichaProveedor::Campos() const {
    ProveedorFila p;
    p.PRO1COD = txtCodigo->text();
    p.PROCNOM = txtNombre->text();
    p.PROCDIR = txtDireccion->text();
    p.PROCPEC = txtPersona->text();
    p.PROCTEL = txtTelefono->text();
    p.PROCFAX = txtFax->text();
    p.PROCCOP = txtCodigoPostal->text();
    p.PROCPRO = txtProvincia->text();
    p.PROCPOB = txtPoblacion->text();
    p.PROCNIF = txtNIF->text();
    p.PROCEMA = txtEmail->text();
    p.PROCWEB = txtWeb->text();
    p.PROCOBS = txtObservaciones->toPlainText();
    p.PRODALT = dtpAlta->date();
    // An unticked box means a null date, whatever dtpBaja shows.
    p.PRODBAJ = chkBaja->isChecked() ? dtpBaja->date() : QDate();
    p.TIE2COD = cmbTie->currentIndex() >= 0 ? cmbTie->currentData().toInt() : tipoLeido_;
    p.PROCSUM = txtSuministrados->toPlainText();
    return p;
}

// After a committed save: the caption, and the supplier's row in the register and the picker.
void FichaProveedor::Grabado() {
    // Taken from the record and not from the boxes, so the other windows show what was stored.
    const ProveedorFila p = DatosProveedores::Leer(controlador_->rsTabla());
    tipoLeido_ = p.TIE2COD;
    setWindowTitle(QStringLiteral("Proveedor - ") + p.PROCNOM);
    if (Proveedores* lista = Proveedores::cargado()) {
        // With no selection the combo box has no text to give, so the description of the kept type
        // is looked up by its code.
        const QString tipo = cmbTie->currentIndex() >= 0
                                 ? cmbTie->currentText()
                                 : Consultas::DescripcionTipoEvaluacion(session_, QString::number(p.TIE2COD));
        lista->Actualizar(ListaProveedores::Fila(p, {{p.TIE2COD, tipo}}), false);
    }
    // The window is found by its title; the cast gives null both when there is none and when it is
    // of another class.
    if (auto* selector = qobject_cast<ProveedoresSel*>(General::BuscarFormulario(ProveedoresSel::kTitulo))) {
        selector->Actualizar(ProveedoresSel::Fila(p), false);
    }
}

void FichaProveedor::ImportarVCard() {
    VCD::DatosContacto contacto;
    // Cancelling is silent and a failure shows a message; in both cases the boxes stay untouched.
    switch (VCD::ImportarVCard(this, contacto)) {
    case VCD::ResultadoImportacion::Cancelado:
        return;
    case VCD::ResultadoImportacion::Fallido:
        Ficheros::MostrarError(this, true, MensajesProveedores::ErrorLeerVCard());
        return;
    case VCD::ResultadoImportacion::Leido:
        break;
    }
    // The boxes cut what does not fit, as typing would.
    txtNombre->setText(contacto.Nombre);
    txtTelefono->setText(contacto.Telefono);
    txtFax->setText(contacto.Fax);
    txtEmail->setText(contacto.Email);
    txtDireccion->setText(contacto.Direccion);
    txtPoblacion->setText(contacto.Poblacion);
    txtProvincia->setText(contacto.Provincia);
    txtCodigoPostal->setText(contacto.CodigoPostal);
    txtObservaciones->setPlainText(contacto.Observaciones);
    // Each box set here is overwritten even by an empty text, while the code, contact person, web
    // page, dates, type and products keep their values.
    txtNIF->setText(contacto.Identificador);
}

// Exports what the boxes show, unsaved changes included. The confirmation with the folder appears
// only when the export is complete.
void FichaProveedor::ExportarVCard() {
    VCD::DatosContacto contacto;
    contacto.Nombre = txtNombre->text();
    contacto.Telefono = txtTelefono->text();
    contacto.Fax = txtFax->text();
    contacto.Email = txtEmail->text();
    contacto.Direccion = txtDireccion->text();
    contacto.Poblacion = txtPoblacion->text();
    contacto.Provincia = txtProvincia->text();
    contacto.Observaciones = txtObservaciones->toPlainText();
    contacto.CodigoPostal = txtCodigoPostal->text();
    contacto.Identificador = txtNIF->text();
    if (const VCD::ResultadoExportacion resultado = VCD::ExportarVCard(this, {contacto});
        resultado.completa()) {
        Ficheros::Informar(this, MensajesProveedores::VCardExportada(resultado.carpeta));
    }
}

} // namespace dovra
