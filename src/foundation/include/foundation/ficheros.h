#pragma once

#include <foundation/answer.h>
#include <foundation/error_info.h>

#include <QString>

class QWidget;

namespace dovra::db {
class Recordset;
}

// Reporting errors, asking and informing through the shared message windows; renaming and testing files.
// A message given a window speaks for it, and stands over it as the desktop stacks windows (standOver);
// the routines without one stand over the window in front.
namespace dovra::Ficheros {

// The error window with message, titled like the calling window (its title band's picture and text;
// "Error" and no picture when it has none). details shows the "Ver detalles >>" button, which reveals
// error's description and source: true when reporting a failure, false for refused input. An error that is
// another workstation's write (DatabaseTexts::heldByAnotherWrite) shows the lock message
// (DatabaseTexts::lockConflict) in place of message, and no details, in each of the four error routines:
// the routine decides, so a caller passes its own text with the failure. In debug mode a failure is not
// turned into the program's message: the program stops and shows the failure itself.
void MostrarError(QWidget* window, bool details, const QString& message, const ErrorInfo& error = {});
// As MostrarError, for a failed write on recordset. A lock conflict (kLock) also drops the record set's
// pending changes.
void MostrarErrorRegistro(QWidget* window, db::Recordset& recordset, bool details, const QString& message,
                          const ErrorInfo& error = {});
// The same for routines without a window: titled with the program's name and picture.
void MostrarErrorGeneral(bool details, const QString& message, const ErrorInfo& error = {});
void MostrarErrorRegistroGeneral(db::Recordset& recordset, bool details, const QString& message,
                                 const ErrorInfo& error = {});
// For a key counter that gave no key: shows the counter's own failure (Conexion::FalloContador, with
// details) and answers true; a lock that outlasted the retries, or a counter below 0, is left to the
// caller, which reports it as its save's failure (false).
bool MostrarFalloContador(QWidget* window, const ErrorInfo& failure);

// Asks message and answers what the user pressed. yesEnabled false disables "Sí" when it cannot be
// carried out.
[[nodiscard]] Answer Preguntar(QWidget* window, const QString& message, bool yesEnabled = true);
void Informar(QWidget* window, const QString& message);
// A notice the user may switch off: true when the user ticked the box.
bool MostrarAvisoConfig(QWidget* window, const QString& message);

// 0 on success, else the classic error number: 53 no such file, 58 the new name exists, 76 no such
// folder, 75 any other refusal. Renames move the file when the new path is in another folder.
int RenombrarFichero(const QString& oldPath, const QString& newPath);
int TrasladarFichero(const QString& sourcePath, const QString& destinationPath);
// -1 while another program holds the file open for editing (or it is missing), 0 when it is free.
int FicheroBloqueado(const QString& path);
// True when path names an existing file or folder.
bool ExisteFichero(const QString& path);

} // namespace dovra::Ficheros
