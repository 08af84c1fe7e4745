#pragma once

#include <QString>

class QLabel;
class QWidget;

// What the training windows share of their controls.
namespace dovra::ControlesFormacion {

// A label of the window, placed in twips.
QLabel* Etiqueta(QWidget& ventana, const char* nombre, const QString& texto, int x, int y, int ancho);

} // namespace dovra::ControlesFormacion
