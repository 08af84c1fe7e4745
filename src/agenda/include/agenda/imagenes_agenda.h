#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The agenda's pictures (resources/pictures/agenda, drawn by its script).
namespace dovra::ImagenesAgenda {

// The category pictures are numbered 1 to this; a category's CATNICO names one.
inline constexpr int kCategorias = 38;

QString Boton(const char* nombre);
QPixmap Titulo(const char* nombre);
// Category picture n at 48 pixels, and at 16; a null picture for a number outside 1 to kCategorias.
QPixmap CategoriaGrande(int numero);
QIcon CategoriaPequena(int numero);

} // namespace dovra::ImagenesAgenda
