#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the agenda's catalogues and search (resources/pictures/agenda_catalogs, drawn by its
// script), and the category pictures as the lists of these windows key them.
namespace dovra::IconosCatalogos {

QString Carpeta();
QPixmap Titulo(const char* nombre);
// The 38 category pictures keyed by their number ("1" to "38"), each at 48 and 16 pixels.
QHash<QString, QIcon> Categorias();
// The one picture every state shows, keyed "ICONO".
QHash<QString, QIcon> Estados();
// A mark of the search's list and report: "PER", "AVI", "NOT" or "VOZ".
QIcon Marca(const QString& clave);

} // namespace dovra::IconosCatalogos
