#pragma once

#include <QByteArray>
#include <QString>

// Template files as they come from disk and go back to it: their kind, the file dialog's filters and
// the names of the copies the program writes.
namespace dovra::reports {

// "E" for an Excel file, "W" for any other (Word documents and whatever else the user chose), decided by
// the whole extension of the file name, without regard to case.
QString TipoPlantillaDeFichero(const QString& nombreFichero);

// The filter list of the file dialog (pairs of description and pattern, each followed by a NUL
// character): the formats of the tab's kind first, current formats before the 97-2003 ones.
QString FiltroPlantillas(const QString& tipoPestana);
// The filter list of an import's file dialog: the Excel formats only, current ones first.
QString FiltroLibrosExcel();

// The extension a copy of the stored file opens with in its program, from the file's content: the
// document form of what it is (a 97-2003 Excel template opens as an .xls workbook, a Word template as a
// document), so that the program edits the copy itself instead of making a new document from it.
QString ExtensionCopia(const QString& tipo, const QByteArray& contenido);

// Whether an Excel template is a 97-2003 file (.xls, .xlt), of which an export keeps only the values.
bool EsExcelAntiguo(const QString& tipo, const QByteArray& contenido);

// name without anything that could take a file out of its folder or trouble the desktop: no folder
// separators, control characters or characters other systems refuse, no leading dots, and short enough
// for any file system. "Plantilla" when nothing is left.
QString NombreFicheroLimpio(const QString& nombre);

// The name of the copy of template `numero`: its number, the cleaned base name and the copy's extension.
QString NombreCopia(qint32 numero, const QString& nombreBase, const QString& tipo,
                    const QByteArray& contenido);

} // namespace dovra::reports
