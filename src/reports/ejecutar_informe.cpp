/*
 * Runs a report through the shared engine under the busy pointer, and restores the default pointer
 * before telling a failure, so that the message does not appear under the hourglass.
 */
#include <reports/ejecutar_informe.h>

#include <foundation/error_info.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <reports/propietario_informe.h>

namespace dovra::reports {

void EjecutarInforme(QWidget* ventana, PropietarioInforme& informe, const QString& mensajeError) {
    setBusyPointer();
    const PrintStatus resultado = motor().EjecutarInforme(informe);
    setDefaultPointer();
    if (!resultado.ok()) {
        Ficheros::MostrarError(ventana, true, mensajeError, resultado);
    }
}

} // namespace dovra::reports
