#pragma once

#include <QString>

class QLabel;
class QWidget;

// Small pieces the agenda's windows share.
namespace dovra::ControlesAgenda {

// A label named nombre at x, y (twips), one line high.
QLabel* Etiqueta(QWidget& ventana, const char* nombre, const QString& texto, int x, int y, int ancho = 2400);

} // namespace dovra::ControlesAgenda
