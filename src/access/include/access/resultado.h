#pragma once

#include <db/status.h>

#include <QString>

namespace dovra {

// What a changing operation of a register came to: done; refused by a rule, with the message to show
// without details; or failed, with the message to show and the failure for its details.
struct Resultado {
    db::Status status;
    QString mensaje;
    // The failure was already shown where it happened (the key counter reports its own), so the window
    // shows nothing more.
    bool informado = false;

    static Resultado hecho() { return {}; }
    static Resultado rechazo(QString mensaje) { return {db::Status::success(), std::move(mensaje)}; }
    static Resultado fallo(db::Status status, QString mensaje) {
        return {std::move(status), std::move(mensaje)};
    }

    bool ok() const { return status.ok() && mensaje.isEmpty(); }
    bool rechazado() const { return status.ok() && !mensaje.isEmpty(); }
};

} // namespace dovra
