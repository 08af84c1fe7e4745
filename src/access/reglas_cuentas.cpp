/*
 * Decides whether a change to an employee's account may be saved and whether its code and name are
 * acceptable. The checks are pure: the caller supplies the states before and after, who is acting
 * and whether another administrator exists. The first rule that fails gives the answer, so their
 * order matters.
 */
#include <access/reglas_cuentas.h>

#include <access/mensajes_usuarios.h>

namespace dovra {
namespace {

// Profile 1 with the user box ticked: what only an administrator may give, whatever the leaving date.
bool TienePerfilAdministrador(const EstadoCuenta& cuenta) {
    return cuenta.usuario && cuenta.perfil == 1;
}

bool EsPalabraReservada(const QString& texto) {
    return texto.trimmed().toLower() == QLatin1String("todos");
}

} // namespace

bool EsAdministrador(const EstadoCuenta& cuenta) {
    return TienePerfilAdministrador(cuenta) && cuenta.baja.isNull();
}

ReglaCuenta ComprobarCambioCuenta(const CambioCuenta& cambio) {
    const EstadoCuenta& despues = cambio.despues;
    // Users may not alter their own account state, whatever their profile. An own change that
    // leaves the state equal, such as a new password alone, goes on to the next rules.
    if (cambio.propia && cambio.antes && !(*cambio.antes == despues)) {
        return ReglaCuenta::CambioPropio;
    }
    // Only the step into the profile counts: going from profile 2 to a ticked profile 1 is true,
    // while staying in profile 1 is false.
    const bool haceAdministrador =
        TienePerfilAdministrador(despues) && !(cambio.antes && TienePerfilAdministrador(*cambio.antes));
    const bool claveDeAdministrador =
        cambio.contrasenaNueva && cambio.antes && TienePerfilAdministrador(*cambio.antes);
    if ((haceAdministrador || claveDeAdministrador) && !cambio.actorAdministrador) {
        return ReglaCuenta::SoloAdministrador;
    }
    // A new employee takes no administrator away.
    if (!cambio.antes || EsAdministrador(despues)) {
        return ReglaCuenta::Permitida;
    }
    // Here the account does not end as an active administrator, so somebody else must be one. An
    // empty optional gives its own answer instead of passing for yes or no.
    if (!cambio.otroAdministrador) {
        return ReglaCuenta::ConsultaFallida;
    }
    return *cambio.otroAdministrador ? ReglaCuenta::Permitida : ReglaCuenta::SinAdministrador;
}

bool EsUnicoAdministrador(const EstadoCuenta& cuenta, std::optional<bool> otroAdministrador) {
    // An unknown answer counts as no other administrator, the cautious reading.
    return EsAdministrador(cuenta) && !otroAdministrador.value_or(false);
}

QString ValidarCampos(const QString& codigo, const QString& nombre) {
    if (nombre.trimmed().isEmpty()) {
        return MensajesUsuarios::NombreObligatorio();
    }
    if (EsPalabraReservada(nombre) || EsPalabraReservada(codigo)) {
        return MensajesUsuarios::PalabraReservada();
    }
    if (codigo.isEmpty()) {
        return MensajesUsuarios::CodigoObligatorio();
    }
    return {};
}

} // namespace dovra
