/*
 * Runs the data layer's commands on the selected codes and brings the list into line with what
 * they did. Each command gathers the refusals of single rows while it runs and shows them only
 * afterwards. A successful command changes just the rows it reports; a refused one leaves the list
 * as it is, and a failed one has it read again.
 */
#include <access/employee_register.h>

#include <access/datos_usuarios.h>
#include <access/lista_usuarios.h>
#include <access/mensajes_usuarios.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>

// The register's commands over the selected rows: delete, and retire or reinstate.
namespace dovra {
namespace {

// The rows' messages, gathered while a command runs and shown once its transaction has ended.
struct Avisos {
    SelectionEffects avisos;

    DatosUsuarios::AvisoRechazo recoger() {
        // The callback writes through this object, so the Avisos must live until the command
        // returns. A notice carries no row code, only its message.
        return [this](const QString& mensaje) { avisos.append({QString(), RowEffect::refused(mensaje)}); };
    }
};

// Shows what a command came to; answers whether it was done, so that the list shows its rows.
bool mostrarResultado(QWidget* ventana, RegisterList& lista, const Resultado& resultado,
                      const SelectionEffects& avisos) {
    if (resultado.ok()) {
        return true;
    }
    // The notices gathered so far are shown before the error that ended the command.
    showCommitted(ventana, lista, avisos);
    if (resultado.rechazado()) {
        Ficheros::MostrarError(ventana, false, resultado.mensaje);
    } else {
        Ficheros::MostrarError(ventana, true, resultado.mensaje, resultado.status);
    }
    return false;
}

} // namespace

void EmployeeRegister::BorrarEmpleados() {
    if (Ficheros::Preguntar(this, MensajesUsuarios::ConfirmarBorrado()) != Answer::Yes) {
        lvwVista->focusList();
        return;
    }
    Avisos avisos;
    setBusyPointer();
    const ResultadoCon<QStringList> borrado = DatosUsuarios::BorrarEmpleados(
        session_, connection(), setup_.functionality, lvwVista->selectedCodes(), avisos.recoger());
    setDefaultPointer();
    if (!mostrarResultado(this, *lvwVista, borrado.resultado(), avisos.avisos)) {
        // After a failure the list may no longer match the database; a refusal as a whole changed
        // nothing.
        Recargar(!borrado.resultado().rechazado());
        return;
    }
    SelectionEffects cambios;
    // The codes returned include employees whose account was already gone when the command read
    // it, so their stale rows leave the list as well.
    for (const QString& codigo : borrado.value()) {
        cambios.append({codigo, RowEffect::removed()});
    }
    showCommitted(this, *lvwVista, cambios + avisos.avisos);
}

void EmployeeRegister::DarDeBaja() {
    Avisos avisos;
    setBusyPointer();
    const ResultadoCon<std::vector<DatosUsuarios::CambioBaja>> baja = DatosUsuarios::DarDeBaja(
        session_, connection(), setup_.functionality, lvwVista->selectedCodes(), avisos.recoger());
    setDefaultPointer();
    if (!mostrarResultado(this, *lvwVista, baja.resultado(), avisos.avisos)) {
        Recargar(!baja.resultado().rechazado());
        return;
    }
    SelectionEffects cambios;
    for (const DatosUsuarios::CambioBaja& cambio : baja.value()) {
        // The row is looked up again by its code, and one that the list no longer holds needs no
        // refresh.
        const int fila = lvwVista->model().rowOfCode(cambio.codigo);
        if (cambio.borrado) {
            cambios.append({cambio.codigo, RowEffect::removed()});
        } else if (fila >= 0) {
            // The new row is made from the one shown, with only the user and retirement data
            // replaced, and so needs no query.
            cambios.append({cambio.codigo, RowEffect::refreshed(mostrada(ListaUsuarios::ConBaja(
                                               lvwVista->model().row(fila), cambio.usuario, cambio.baja)))});
        }
    }
    showCommitted(this, *lvwVista, cambios + avisos.avisos);
}

} // namespace dovra
