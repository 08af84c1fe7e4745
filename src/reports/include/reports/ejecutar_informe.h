#pragma once

#include <QString>

class QWidget;

namespace dovra::reports {

class PropietarioInforme;

// What a report window's ImprimirInforme does: runs its report on the program's engine and tells a failure
// with the window's own message.
void EjecutarInforme(QWidget* ventana, PropietarioInforme& informe,
                     const QString& mensajeError = QStringLiteral(
                         "Error de impresión. Se ha producido un error al imprimir el informe. Compruebe que "
                         "la impresora está conectada."));

} // namespace dovra::reports
