#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace dovra::reports {
class PropietarioInforme;
}

// What the training windows share of their controls and reports.
namespace dovra::ControlesFormacion {

// A label of the window, placed in twips.
QLabel* Etiqueta(QWidget& ventana, const char* nombre, const QString& texto, int x, int y, int ancho);
// The read-only grey of a field that cannot be used (RGB 233, 236, 239), or the window colour again.
void PintarBloqueado(QWidget& control, bool bloqueado);
// Runs the window's report on the engine; a failure is shown with the window's own message.
void EjecutarInforme(QWidget* ventana, reports::PropietarioInforme& informe, const QString& mensajeError);

} // namespace dovra::ControlesFormacion
