/*
 * Places captions in the training windows, colours fields that are locked, and runs a report,
 * showing an error message if it fails.
 */
#include <training/controles_formacion.h>

#include <foundation/error_info.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/twips.h>
#include <reports/imprimir.h>
#include <reports/motor.h>

#include <QLabel>

namespace dovra::ControlesFormacion {

QLabel* Etiqueta(QWidget& ventana, const char* nombre, const QString& texto, int x, int y, int ancho) {
    auto* label = new QLabel(texto, &ventana);
    label->setObjectName(QLatin1String(nombre));
    label->setGeometry(twipsRect(x, y, ancho, 240));
    return label;
}

void PintarBloqueado(QWidget& control, bool bloqueado) {
    QPalette colores = control.palette();
    // Only the palette changes here; whether the control accepts input is left to the caller.
    colores.setColor(QPalette::Base, bloqueado ? QColor(233, 236, 239) : QColor(Qt::white));
    control.setPalette(colores);
}

void EjecutarInforme(QWidget* ventana, reports::PropietarioInforme& informe, const QString& mensajeError) {
    setBusyPointer();
    const reports::ResultadoInforme resultado = reports::motor().EjecutarInforme(informe);
    // The pointer goes back before the result is tested, so that the error message does not come
    // up under the busy pointer.
    setDefaultPointer();
    if (!resultado.ok()) {
        Ficheros::MostrarError(
            ventana, true, mensajeError,
            ErrorInfo(db::errors::kUnspecified, resultado.descripcion(), resultado.origen()));
    }
}

} // namespace dovra::ControlesFormacion
