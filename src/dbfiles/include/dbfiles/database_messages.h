#pragma once

#include <QString>

class QWidget;

namespace dovra {

struct BackupResult;

// Tells the user on window why a backup failed: the archive could not be written, or the database could not
// be copied at all.
void MostrarErrorCopia(QWidget* window, const BackupResult& result);

// The database could not be replaced because another workstation or program has it open.
QString mensajeBaseDatosEnUso();

// The user code and password of the administrator account that the sample database Prueba.dat holds.
QString usuarioDatosPrueba();
QString contrasenaDatosPrueba();

} // namespace dovra
