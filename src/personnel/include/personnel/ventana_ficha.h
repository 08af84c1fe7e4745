#pragma once

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace dovra::db {
class TransactionGuard;
}

namespace dovra {

struct Resultado;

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

// The sheet's transaction, which a save through its data unit ends (endCardSave): committed after the data
// unit wrote into it, back to the last save after a failure; a refused commit becomes the save's failure.
// A save refused before it wrote (no write grant) leaves it alone.
void Confirmar(db::TransactionGuard& ficha, Resultado& resultado);

} // namespace VentanaFicha
} // namespace dovra
