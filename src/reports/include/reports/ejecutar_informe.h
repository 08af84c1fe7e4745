#pragma once

#include <QString>

class QWidget;

namespace dovra::reports {

class PropietarioInforme;

// The print failure of a report window that has no message of its own.
inline QString printFailure() {
    return QStringLiteral(
        "Error de impresión. Se ha producido un error al imprimir el informe. Compruebe que la "
        "impresora está conectada.");
}
// The print failure of a list's report.
inline QString listPrintFailure() {
    return QStringLiteral(
        "Error de impresión. Se ha producido un error al realizar la impresión del informe.");
}

// What a report window's ImprimirInforme does: runs its report on the program's engine and tells a failure
// with the window's own message.
void EjecutarInforme(QWidget* ventana, PropietarioInforme& informe,
                     const QString& mensajeError = printFailure());

} // namespace dovra::reports
