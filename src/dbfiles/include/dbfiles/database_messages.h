#pragma once

#include <foundation/error_info.h>

#include <QString>

class QWidget;

namespace dovra {

// Backs the database file up into archive with password (none when it is empty), while other workstations
// may be writing to it (CopiarBaseDatos, then ArchivarCopia). When it fails, tells the user on window why:
// the database could not be copied at all, or the archive could not be written. Answers whether the
// archive was written.
bool HacerCopiaSeguridad(QWidget* window, const QString& database, const QString& archive,
                         const QString& password);

// The text an error message about the database file leads with: a refusal that tells the user what to do
// (a share the file cannot be used on, a file another computer holds in WAL) in its own words, a want of
// room on the disk by its own sentence ("No queda espacio en el disco que guarda el fichero (...)."), a
// journal that holds the file up by its own (db/own_sentence.h), any other failure the general text, the
// failure itself under the details.
QString leadingText(const ErrorInfo& error, const QString& general);

struct Replacement;

// The main text of a replacement's failure: leadingText's, followed by where the replaced database is kept
// when it could not be put back, for the user reads no further than that text.
QString replacementFailureText(const Replacement& replacement, const QString& general);

// The database could not be replaced because another workstation or program has it open.
QString mensajeBaseDatosEnUso();

// The user code and password of the administrator account that the sample database Prueba.dat holds.
QString usuarioDatosPrueba();
QString contrasenaDatosPrueba();

} // namespace dovra
