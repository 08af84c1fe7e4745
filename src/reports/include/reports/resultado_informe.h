#pragma once

#include <QString>

namespace dovra::reports {

// Outcome of a report run: success, or a failure with the description the error dialog's details show.
// The window that owns the report words the message the user reads.
class ResultadoInforme {
public:
    static ResultadoInforme correcto() { return {}; }
    static ResultadoInforme fallo(QString descripcion) {
        ResultadoInforme resultado;
        resultado.ok_ = false;
        resultado.descripcion_ = std::move(descripcion);
        return resultado;
    }

    bool ok() const { return ok_; }
    const QString& descripcion() const { return descripcion_; }
    QString origen() const { return QStringLiteral("Dovra.Imprimir"); }

private:
    bool ok_ = true;
    QString descripcion_;
};

} // namespace dovra::reports
