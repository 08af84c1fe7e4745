#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

// The help pages: RTF files in the folder Ayuda of the program's data, named by the catalogue
// (ACCFUN.FUNCAYU).
namespace dovra::PaginasAyuda {

// Reads a page into document; false when the name is not a bare file name of that folder, or the file is
// missing or no readable page. The document is left empty after a failure.
bool Leer(const QString& nombre, QTextDocument& document);

// The words of a search text: the pieces between commas, trimmed; empty pieces are no words.
QStringList PalabrasBusqueda(const QString& texto);
// Whether the page holds every word; a page that cannot be read holds none.
bool PaginaContienePalabras(const QString& strPagina, const QStringList& palabras);
// Whether text holds every word, anywhere and without regard to case or accents ("ñ" stays a letter of
// its own). No words match nothing.
bool ContienePalabras(const QString& texto, const QStringList& palabras);

} // namespace dovra::PaginasAyuda
