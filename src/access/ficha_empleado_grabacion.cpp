#include <access/ficha_empleado.h>

#include <access/datos_usuarios.h>
#include <access/employee_register.h>
#include <access/lista_usuarios.h>
#include <access/usuarios_sel.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/optional_date_edit.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// The card's save and what follows it: the lists that show the employee.
namespace dovra {

EmpleadoFila FichaEmpleado::filaDeLaFicha() const {
    EmpleadoFila fila;
    fila.USU1COD = leida_ ? leida_->USU1COD : txtCodigo->text();
    fila.USUCNOM = txtNombre->text();
    fila.USUCNIF = txtNIF->text();
    fila.USUCNSS = txtNSS->text();
    fila.USUCTEL = txtTelefono->text();
    fila.USUCMOV = txtMovil->text();
    fila.USUCDIR = txtDireccion->text();
    fila.USUCCOP = txtCodigoPostal->text();
    fila.USUCPRO = txtProvincia->text();
    fila.USUCPOB = txtPoblacion->text();
    fila.USUDFEN = General::LeerFecha(txtFechaNac->text());
    fila.USUCLUN = txtLugar->text();
    fila.USUCEMA = txtEmail->text();
    fila.USUBUSU = chkUsuario->isChecked();
    fila.USUDADM = dtpAdmision->date();
    fila.USUDBAJ = dtpBaja->date();
    fila.CAR2COD = cmbCargo->currentData().toInt();
    fila.PER2COD = cmbPerfil->currentData().toInt();
    return fila;
}

Resultado FichaEmpleado::GrabarEmpleado(db::Connection& connection, bool nuevo) {
    // A birth date left without leaving its box is read as it stands; a text that is no date stops the
    // save rather than being stored as none.
    if (!txtFechaNac->text().trimmed().isEmpty() && !General::LeerFecha(txtFechaNac->text()).isValid()) {
        return Resultado::fallo(
            {db::errors::kInvalidArgument, QStringLiteral("La fecha de nacimiento no es una fecha válida.")});
    }
    normalizarFechaNacimiento();
    DatosUsuarios::Grabacion grabacion;
    if (!nuevo) {
        grabacion.leida = leida_;
    }
    grabacion.fila = filaDeLaFicha();
    grabacion.contrasena = contrasenaTecleada_ ? txtContra->text() : QString();
    DatosUsuarios::EmployeeCommit commit(!grabacion.leida);
    const Resultado resultado = commit.end(
        controlador_->transaction(), DatosUsuarios::GrabarEmpleado(session_, connection, grabacion, commit));
    if (resultado.ok()) {
        leida_ = grabacion.fila;
    }
    return resultado;
}

void FichaEmpleado::grabado() {
    setWindowTitle(QStringLiteral("Empleado - ") + txtNombre->text());
    // The password just stored is not kept: the box is empty again, and the next save keeps it.
    controlador_->setTracking(false);
    txtContra->clear();
    controlador_->setTracking(true);
    contrasenaTecleada_ = false;
    ActualizarListas();
}

// The open registers and employee pickers show the employee as saved, whatever his leaving date.
void FichaEmpleado::ActualizarListas() {
    if (!leida_) {
        return;
    }
    const QString cargo = cmbCargo->currentText();
    EmployeeRegister::ActualizarAbiertos(ListaUsuarios::Fila(*leida_, cargo, cmbPerfil->currentText()),
                                         false);
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (auto* selector = qobject_cast<UsuariosSel*>(ventana)) {
            selector->ActualizarEmpleado(leida_->USU1COD, leida_->USUCNOM, cargo);
        }
    }
}

} // namespace dovra
