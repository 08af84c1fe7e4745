#pragma once

#include <db/status.h>

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

namespace dovra {

// What a changing operation of a register came to: done; refused by a rule, with the message to show
// without details; or failed, with the failure for the details and the message to show (empty when the
// caller words the failure itself). The one shape of the registers' business refusals: the data unit
// answers it, the window shows it.
struct [[nodiscard]] Resultado {
    db::Status status;
    QString mensaje;

    static Resultado hecho() { return {}; }
    static Resultado rechazo(QString mensaje) { return {db::Status::success(), std::move(mensaje)}; }
    static Resultado fallo(db::Status status, QString mensaje = {}) {
        return {std::move(status), std::move(mensaje)};
    }

    bool ok() const { return status.ok() && mensaje.isEmpty(); }
    bool rechazado() const { return status.ok() && !mensaje.isEmpty(); }
    // The message to show for a refusal or failure: its own, or the caller's words when it has none.
    QString mensajeO(const QString& propio) const { return mensaje.isEmpty() ? propio : mensaje; }
};

// A Resultado that hands back a value when the operation was done (the codes deleted, the rows as
// written, the key a new record took): the value exists exactly when ok().
template <class T> class [[nodiscard]] ResultadoCon {
public:
    ResultadoCon(T valor) : valor_(std::move(valor)) {}
    ResultadoCon(Resultado resultado) : resultado_(std::move(resultado)) {
        Q_ASSERT_X(!resultado_.ok(), "ResultadoCon", "a result without a value needs a refusal or failure");
    }

    bool ok() const { return valor_.has_value(); }
    const Resultado& resultado() const { return resultado_; }

    T& value() { return *valor_; }
    const T& value() const { return *valor_; }
    T* operator->() { return &*valor_; }
    const T* operator->() const { return &*valor_; }

private:
    Resultado resultado_;
    std::optional<T> valor_;
};

} // namespace dovra
