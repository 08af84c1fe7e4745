#pragma once

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace dovra {

// What the personnel's editing windows (the qualification record, the requirements sheet) share.
namespace VentanaFicha {

// A picture button of the column at the window's right: its name, tool tip and picture (botones/<dibujo>).
struct Boton {
    const char* nombre;
    const char* texto;
    const char* dibujo;
};
// The column, top to bottom from the given top, one button every 480 twips.
QList<QPushButton*> ColumnaBotones(QWidget& ventana, const QList<Boton>& botones, int izquierda, int arriba);

} // namespace VentanaFicha
} // namespace dovra
