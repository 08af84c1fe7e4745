#include <personnel/detalle_empleado.h>

#include <access/employee_register.h>
#include <access/lista_usuarios.h>
#include <access/reglas_cuentas.h>
#include <db/values.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <personnel/ventana_ficha.h>

#include <QComboBox>
#include <QLineEdit>

// The record's checks and its save, and the lists that show the employee afterwards.
namespace dovra {
namespace {

// Whether a line of the list ends before it starts: both dates given, the end the earlier.
bool fechasInvertidas(const RegisterList& lista, int inicio, int fin) {
    for (int posicion = 0; posicion < lista.count(); ++posicion) {
        const QDate desde = QDate::fromString(
            lista.model().row(lista.model().rowOfCode(lista.code(posicion))).cells.value(inicio),
            Qt::ISODate);
        const QDate hasta = QDate::fromString(
            lista.model().row(lista.model().rowOfCode(lista.code(posicion))).cells.value(fin), Qt::ISODate);
        if (desde.isValid() && hasta.isValid() && hasta < desde) {
            return true;
        }
    }
    return false;
}

QVariant fechaGuardada(const QString& celda) {
    const QDate dia = QDate::fromString(celda, Qt::ISODate);
    return dia.isValid() ? QVariant(db::toStoredDate(dia)) : QVariant();
}

} // namespace

QString DetalleEmpleado::ValidarEmpleado() const {
    if (const QString mensaje = ValidarCampos(txtCodigo->text(), txtNombre->text()); !mensaje.isEmpty()) {
        return mensaje;
    }
    const QString fechas = QStringLiteral(" tiene la fecha de inicio mayor que la fecha de fin. Por favor, "
                                          "introduzca las fechas correctamente.");
    if (fechasInvertidas(*listas_[0].lista, 2, 3)) {
        return QStringLiteral("Error de formato. Alguno de los títulos fuera del plan de empresa") + fechas;
    }
    if (fechasInvertidas(*listas_[1].lista, 2, 3)) {
        return QStringLiteral("Error de formato. Alguno de los títulos en el plan de empresa") + fechas;
    }
    if (fechasInvertidas(*listas_[2].lista, 2, 3)) {
        return QStringLiteral(
                   "Error de formato. Alguno de las líneas del currículum personal de la empresa") +
               fechas;
    }
    // A code already taken is told by the save, which asks under the write lock.
    return {};
}

EmpleadoFila DetalleEmpleado::filaDeLaFicha() const {
    // The account columns are not this window's: they go as read (a new employee has none).
    EmpleadoFila fila = leida_.value_or(EmpleadoFila{});
    fila.USU1COD = leida_ ? leida_->USU1COD : txtCodigo->text();
    fila.USUCNOM = txtNombre->text();
    fila.CAR2COD = cmbCargo->currentData().toInt();
    fila.USUCNIF = txtNIF->text();
    fila.USUCNSS = txtNSS->text();
    fila.USUDFEN = General::LeerFecha(txtFechaNac->text());
    fila.USUCLUN = txtLugar->text();
    fila.USUCDIR = txtDireccion->text();
    fila.USUCCOP = txtCodigoPostal->text();
    fila.USUCPRO = txtProvincia->text();
    fila.USUCPOB = txtPoblacion->text();
    fila.USUCTEL = txtTelefono->text();
    fila.USUCMOV = txtMovil->text();
    fila.USUCEMA = txtEmail->text();
    fila.USUDADM = dtpAdmision->date();
    fila.USUDBAJ = dtpBaja->date();
    return fila;
}

// A position other than the one stored starts a history line today, once however often the save is tried.
void DetalleEmpleado::anadirCambioDeCargo() {
    const qint32 cargo = cmbCargo->currentData().toInt();
    const qint32 guardado = leida_ ? leida_->CAR2COD : 0;
    if (cargo == guardado || cargo == cargoAnadido_) {
        return;
    }
    cargoAnadido_ = cargo;
    RegisterList& historico = *listas_[2].lista;
    const QString codigo = QStringLiteral("N%1").arg(++nuevas_);
    const auto puesto = std::find_if(puestos_.begin(), puestos_.end(),
                                     [cargo](const auto& uno) { return uno.codigo == cargo; });
    cargoDeLinea_.insert(codigo, cargo);
    historico.model().append(
        {codigo,
         kHistorico,
         {cmbCargo->currentText(), puesto == puestos_.end() ? QString() : puesto->departamento,
          db::toStoredDate(QDate::currentDate()), QString()}});
    MostrarLinea(2);
}

Resultado DetalleEmpleado::GrabarEmpleado(db::Connection& connection, bool nuevo) {
    // A birth date saved without leaving its box is put right as leaving it would: a text that is no
    // date is emptied, and the box shows what is stored.
    normalizarFechaNacimiento();
    anadirCambioDeCargo();
    DatosCualificacion::Grabacion grabacion;
    if (!nuevo) {
        grabacion.leida = leida_;
    }
    grabacion.fila = filaDeLaFicha();
    grabacion.titulosLeidos = titulosLeidos_;
    grabacion.historicoLeido = historicoLeido_;
    for (int cual : {0, 1}) {
        const RegisterList& lista = *listas_[std::size_t(cual)].lista;
        for (int posicion = 0; posicion < lista.count(); ++posicion) {
            const ListRow& fila = lista.model().row(lista.model().rowOfCode(lista.code(posicion)));
            if (fila.image == kCurso) {
                continue;
            }
            // TITCDES, TITCOBS, TITBADE, TITBANT, TITDINI, TITDFIN.
            grabacion.titulos << QVariantList{fila.cells.value(0),
                                              fila.cells.value(1),
                                              fila.cells.value(4).isEmpty() ? QStringLiteral("F")
                                                                            : QStringLiteral("T"),
                                              cual == 0 ? QStringLiteral("T") : QStringLiteral("F"),
                                              fechaGuardada(fila.cells.value(2)),
                                              fechaGuardada(fila.cells.value(3))};
        }
    }
    const RegisterList& historico = *listas_[2].lista;
    for (int posicion = 0; posicion < historico.count(); ++posicion) {
        const ListRow& fila = historico.model().row(historico.model().rowOfCode(historico.code(posicion)));
        grabacion.historico << QVariantList{cargoDeLinea_.value(fila.code),
                                            fechaGuardada(fila.cells.value(2)),
                                            fechaGuardada(fila.cells.value(3))};
    }
    DatosUsuarios::EmployeeCommit commit(!grabacion.leida);
    const auto resultado = DatosCualificacion::Grabar(session_, connection, grabacion, commit);
    if (Resultado confirmado = commit.end(controlador_->transaction(), resultado.resultado());
        !confirmado.ok()) {
        return confirmado;
    }
    leida_ = grabacion.fila;
    titulosLeidos_ = resultado->titulos;
    historicoLeido_ = resultado->historico;
    return Resultado::hecho();
}

// After a save: the caption, and the employee as saved in every open list of employees.
void DetalleEmpleado::grabado() {
    setWindowTitle(QStringLiteral("Empleado - ") + txtNombre->text());
    if (!leida_) {
        return;
    }
    EmployeeRegister::ActualizarAbiertos(
        ListaUsuarios::Fila(*leida_, cmbCargo->currentText(),
                            Consultas::DescripcionPerfil(session_, QString::number(leida_->PER2COD))),
        false);
}

} // namespace dovra
