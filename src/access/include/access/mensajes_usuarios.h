#pragma once

#include <QString>

// The texts the users register and the user-account card show for what their data and rules answer.
namespace dovra::MensajesUsuarios {

// The card's checks.
QString NombreObligatorio();
QString PalabraReservada();
QString CodigoObligatorio();
QString CodigoExistente();
QString SinAdministrador();
QString CambioPropio();
QString SoloAdministrador();
// A change asked of a user whose profile no longer lets him change employees.
QString SinPermiso();
// A save that failed; the details name the failure.
QString ErrorGrabar();
// The card's employee was deleted at another workstation.
QString RegistroBorrado();

// Deleting and retiring from the register.
QString ConfirmarBorrado();
QString BorradoReferenciado(const QString& codigo);
QString BorrarseASiMismo();
QString BorrarUnicoAdministrador();
QString BajaASiMismo();
QString BajaUnicoAdministrador();
QString BajaDeBorrado(const QString& codigo);
QString ErrorBorrar();
QString ErrorModificar();

// The notice after vCard files were written into the folder.
QString VCardExportado(const QString& carpeta);

} // namespace dovra::MensajesUsuarios
