/*
 * Keeps the history of positions a user has held in ACCHDC: the latest line is closed with today's
 * date and a new one starts on the same day. It neither begins nor commits a transaction, so the
 * caller must frame both writes for them to stand or fall together.
 */
#include <access/historial_cargos.h>

#include <access/mensajes_usuarios.h>
#include <db/recordset.h>
#include <foundation/key_counters.h>
#include <foundation/session.h>

#include <array>

namespace dovra::HistorialCargos {
namespace {

Resultado fallo(db::Status status) {
    return Resultado::fallo(std::move(status), MensajesUsuarios::ErrorGrabar());
}

} // namespace

Resultado Escribir(Session& session, db::Connection& connection, const QString& codigo, qint32 cargo) {
    db::Recordset lineas;
    // Lines that start on the same day: the one made last is the latest.
    db::Status status =
        lineas.open(connection,
                    QStringLiteral("SELECT HDC1COD, USU2COD, CAR2COD, HDCDINI, HDCDFIN FROM ACCHDC "
                                   "WHERE USU2COD = ? ORDER BY HDCDINI DESC, HDC1COD DESC"),
                    {codigo}, db::LockType::Optimistic);
    if (!status.ok()) {
        return fallo(status);
    }
    // Read once, so that the old line's end and the new line's start agree even if midnight passes
    // in between.
    const QDate hoy = QDate::currentDate();
    if (!lineas.eof()) {
        // Only the latest line is compared: going from position 3 to 5 and back to 3 makes three
        // lines, while saving 3 twice in a row adds nothing.
        if (lineas.value(QStringLiteral("CAR2COD")).toLongLong() == cargo) {
            return Resultado::hecho();
        }
        status = lineas.setValue(QStringLiteral("HDCDFIN"), hoy);
        if (status.ok()) {
            status = lineas.update();
        }
        if (!status.ok()) {
            return fallo(status);
        }
    }
    // By now the previous line may already have its end date written, so a failure to get the key
    // must lead the caller to roll back.
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("ACCHDC"));
    if (!clave.ok()) {
        // A lock is this save's failure; any other is the counter's own.
        const QString sinClave = Conexion::MensajeSinClave(clave.status());
        return sinClave.isEmpty() ? fallo(clave.status()) : Resultado::fallo(clave.status(), sinClave);
    }
    status = lineas.addNew();
    const std::array<std::pair<QString, QVariant>, 4> valores{{{QStringLiteral("HDC1COD"), clave.value()},
                                                               {QStringLiteral("USU2COD"), codigo},
                                                               {QStringLiteral("CAR2COD"), cargo},
                                                               {QStringLiteral("HDCDINI"), hoy}}};
    // After the first failure the remaining columns are skipped, which keeps that first status for
    // the result.
    for (const auto& [columna, valor] : valores) {
        if (status.ok()) {
            status = lineas.setValue(columna, valor);
        }
    }
    if (status.ok()) {
        status = lineas.update();
    }
    return status.ok() ? Resultado::hecho() : fallo(status);
}

} // namespace dovra::HistorialCargos
