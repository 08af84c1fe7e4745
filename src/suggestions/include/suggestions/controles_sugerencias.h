#pragma once

#include <QDate>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// What the suggestion windows share of their controls and their reports.
namespace dovra::ControlesSugerencias {

// The frame of the entry window and of the answer dialog, in twips: fields at the left, buttons at the right.
inline constexpr int kAnchoFicha = 9000;
inline constexpr int kIzquierda = 240;
inline constexpr int kAnchoCampos = 6960;
inline constexpr int kIzquierdaBotones = 7500;
inline constexpr int kAnchoBotones = 1215;
inline constexpr int kArriba = 960;

QLabel* Etiqueta(QWidget& ventana, const char* nombre, const QString& texto, const QRect& sitio);
// A field's label, one line high at x, y.
QLabel* Etiqueta(QWidget& ventana, const char* nombre, const QString& texto, int x, int y, int ancho);
// The date in the program's short form; empty for none.
QString FechaCorta(const QDate& fecha);

} // namespace dovra::ControlesSugerencias
