#pragma once

#include <QString>

class QWidget;

// Choosing files and folders, making folders, splitting paths, naming new voice files.
namespace dovra::Consultas {

// The full path of a file the user chooses, or an empty text when the user cancels. filter is a list of
// pairs, description and pattern, each followed by a NUL character ("Libro de Excel(*.xlsx)", NUL,
// "*.xlsx", NUL), or a filter in Qt's form. The dialog opens in folder when one is given, else in the
// folder of the file chosen last, else in the user's home folder.
QString SeleccionarFichero(QWidget* owner, const QString& filter, const QString& folder = {});
// The path of a folder the user chooses ("Seleccione la carpeta"), or an empty text when cancelled.
QString SeleccionarCarpeta(QWidget* owner);
// Creates the folder and its missing parents; each level that cannot be made is reported on window.
void CrearDirectorio(QWidget* window, const QString& path);
// The folder part of a path (before its last "/"), empty for a bare name.
QString DirectorioDeRuta(const QString& path);
// The name part of a path (after its last "/"), the whole text for a bare name.
QString NombreDeRuta(const QString& path);
// "Voz<n>.wav" for the lowest n from 1 that names no file in the folder Sonidos of the user's files
// (program::userFile: beside the executable unless the program is installed).
QString NuevoFicheroVoz();

} // namespace dovra::Consultas
