#pragma once

#include <access/empleado_fila.h>

#include <optional>

namespace dovra {

// An active application user with profile 1: the only kind of employee that counts as an administrator.
bool EsAdministrador(const EstadoCuenta& cuenta);

// Why a change to an employee's account is refused.
enum class ReglaCuenta {
    Permitida,
    // No active administrator would remain.
    SinAdministrador,
    // The logged-in user changed his own profile, user box or leaving date.
    CambioPropio,
    // Giving profile 1 with the user box ticked, or a new password to an employee who has them, is for
    // an administrator.
    SoloAdministrador,
    // A question the rules needed could not be answered: the change is refused as a failed save.
    ConsultaFallida,
};

// A save of the user-account card, as the rules see it.
struct CambioCuenta {
    std::optional<EstadoCuenta> antes; // as read when the card opened; none for a new employee
    EstadoCuenta despues;
    bool propia = false;             // the card is the logged-in user's own
    bool actorAdministrador = false; // the logged-in user is an administrator
    bool contrasenaNueva = false;    // a password was typed
    // Whether another administrator exists; asked only for an existing employee, none when it failed.
    std::optional<bool> otroAdministrador;
};

ReglaCuenta ComprobarCambioCuenta(const CambioCuenta& cambio);

// Whether deleting or retiring this employee would leave the system without an administrator: he is
// one, and no other is known to exist (a failed question counts as none).
bool EsUnicoAdministrador(const EstadoCuenta& cuenta, std::optional<bool> otroAdministrador);

// The card's checks of its fields, in their order; the message of the first that fails, or an empty text.
QString ValidarCampos(const QString& codigo, const QString& nombre);

} // namespace dovra
