#pragma once

#include <foundation/register_commands.h>
#include <foundation/register_model.h>

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

// What the list windows of the suppliers and the incidence register share beyond the register pieces of
// foundation: a command declared in one line with its picture from the subsystem's own folder, the row
// pictures by key, and the legend of row pictures under a list.
namespace dovra::ListaComun {

// A command with its popup item and its button; the picture is botones/<dibujo> of the folder.
ListCommand Orden(const QString& carpeta, const char* nombre, const char* titulo, const char* boton,
                  const char* ayuda, const char* dibujo, bool cambia, std::function<void()> ejecutar);

// The row pictures filas/<KEY>_16 and _32 of the folder, by key.
QHash<QString, QIcon> ImagenesFilas(const QString& carpeta, const QStringList& claves);

// Puts the rows in the order the lists open in: by code left-padded with blanks to 20 characters, so
// that numeric codes come in numeric order (2, 10, 100), without marking a header as sorted.
void OrdenarPorCodigo(std::vector<ListRow>& filas);

// A legend under a list: each row picture (16 pixels) with its text, side by side from the left, at
// the given top in twips. Controls imgLeyenda(i) and labLeyenda(i).
void AnadirLeyenda(QWidget& ventana, const QString& carpeta,
                   const QList<std::pair<QString, QString>>& leyenda, int izquierda, int arriba);

} // namespace dovra::ListaComun
