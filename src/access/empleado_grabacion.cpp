#include <access/datos_usuarios.h>

#include <access/empleado_columnas.h>
#include <access/employee_commit.h>
#include <access/guarda_administrador.h>
#include <access/historial_cargos.h>
#include <access/mensajes_usuarios.h>
#include <access/reglas_cuentas.h>
#include <db/connection.h>
#include <foundation/login_tokens.h>
#include <foundation/lookups.h>
#include <foundation/password_digest.h>
#include <foundation/permissions.h>
#include <foundation/session.h>
#include <foundation/write_grant.h>

namespace dovra::DatosUsuarios {
namespace {

// The checks that need no write: the grant, the fields, the code's uniqueness and the account rules.
Resultado comprobar(Session& session, db::Connection& connection, const Grabacion& grabacion) {
    if (std::optional<Resultado> sinPermiso =
            SinPermisoEscritura(session, Funcionalidad(), MensajesUsuarios::SinPermiso())) {
        return *sinPermiso;
    }
    const EmpleadoFila& fila = grabacion.fila;
    if (const QString mensaje = ValidarCampos(fila.USU1COD, fila.USUCNOM); !mensaje.isEmpty()) {
        return Resultado::rechazo(mensaje);
    }
    CambioCuenta cambio;
    cambio.despues = fila.cuenta();
    cambio.contrasenaNueva = !grabacion.contrasena.isEmpty();
    cambio.actorAdministrador = GuardaAdministrador::ConectadoEsAdministrador(session);
    if (grabacion.leida) {
        cambio.antes = grabacion.leida->cuenta();
        cambio.propia = GuardaAdministrador::EsConectado(session, grabacion.leida->USU1COD);
        cambio.otroAdministrador = Consultas::ExisteOtroAdministrador(session, grabacion.leida->USU1COD);
    } else {
        std::optional<EmpleadoFila> existente;
        if (db::Status status = LeerEmpleado(connection, fila.USU1COD, existente); !status.ok()) {
            return saveFailed(status);
        }
        if (existente) {
            return Resultado::rechazo(MensajesUsuarios::CodigoExistente());
        }
    }
    switch (ComprobarCambioCuenta(cambio)) {
    case ReglaCuenta::Permitida:
        return Resultado::hecho();
    case ReglaCuenta::SinAdministrador:
        return Resultado::rechazo(MensajesUsuarios::SinAdministrador());
    case ReglaCuenta::CambioPropio:
        return Resultado::rechazo(MensajesUsuarios::CambioPropio());
    case ReglaCuenta::SoloAdministrador:
        return Resultado::rechazo(MensajesUsuarios::SoloAdministrador());
    case ReglaCuenta::ConsultaFallida:
        break;
    }
    return saveFailed({db::errors::kUnspecified,
                       QStringLiteral("No se ha podido comprobar si existe otro usuario administrador.")});
}

// Writes the ACCUSU row: a new one, or the one read if it is still as it was read.
Resultado escribirFila(db::Connection& connection, const Grabacion& grabacion) {
    const QString digesto =
        grabacion.contrasena.isEmpty() ? QString() : Parametros::hashPassword(grabacion.contrasena);
    db::Status status = ColumnasEmpleado::Escribir(connection, grabacion.leida, grabacion.fila, digesto);
    if (status.ok() && !digesto.isEmpty()) {
        // A new password ends the employee's remembered logins on every computer.
        status = LoginTokens::forgetEverywhere(connection, grabacion.leida ? grabacion.leida->USU1COD
                                                                           : grabacion.fila.USU1COD);
    }
    return status.ok() ? Resultado::hecho() : saveFailed(status);
}

} // namespace

Resultado GrabarEmpleado(Session& session, db::Connection& connection, const Grabacion& grabacion,
                         EmployeeCommit& commit) {
    Resultado resultado = comprobar(session, connection, grabacion);
    if (!resultado.ok()) {
        return resultado;
    }
    // The save's own level, nested in the card's transaction: a failure undoes only what the save wrote.
    db::TransactionGuard grabacionEmpleado(connection);
    resultado = escribirFila(connection, grabacion);
    const QString codigo = grabacion.leida ? grabacion.leida->USU1COD : grabacion.fila.USU1COD;
    if (resultado.ok()) {
        resultado = HistorialCargos::Escribir(session, connection, codigo, grabacion.fila.CAR2COD);
    }
    if (resultado.ok()) {
        if (db::Status status = grabacionEmpleado.commit(); !status.ok()) {
            return saveFailed(status);
        }
    }
    if (resultado.ok() && grabacion.leida) {
        // An existing employee's save may take an administrator away; the rule is asked again as it commits.
        commit.watchAdministrator(connection, MensajesUsuarios::SinAdministrador());
    }
    return resultado;
}

} // namespace dovra::DatosUsuarios
