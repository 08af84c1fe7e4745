#pragma once

#include <nonconformities/no_conformidades_fila.h>

#include <QDate>
#include <QString>
#include <optional>

namespace dovra {

// The filter of the non-conformity list as the last "Buscar" applied it.
struct FiltroNoConformidades {
    enum class Tratamiento { Todas, Cumplimentada, SinCumplimentar };

    qint16 tipo = 0; // 0: every kind; 1 to 3: incidences of that kind; 4: audit non-conformities
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
    qint16 valoracion = 0; // the quality responsible's valuation required: 4, 5, or 0 for any
    Tratamiento tratamiento = Tratamiento::Todas;
    bool alertaCierre = false;

    // Whether the non-conformity passes every test: kind (an audit is never an incidence of a kind), the
    // dates (bounds included; a row without a date fails a bound), the valuation, whether corrective actions
    // exist, and the closing alert: an open action whose latest verification date is today or before.
    bool Cumple(const NoConformidadListada& fila, const QDate& hoy) const;
    // Whether the test needs the number of actions, and the verification dates.
    bool necesitaAcciones() const { return tratamiento != Tratamiento::Todas; }
    bool necesitaVencimientos() const { return alertaCierre; }
};

// What the report prints of the applied filter: the controls' texts at the last "Buscar".
struct TextosFiltroNoConformidades {
    QString desde;
    QString hasta;
    QString tipo = QStringLiteral("Todas");
    QString valoracion = QStringLiteral("Todas");
    QString tratamiento = QStringLiteral("Todas");
};

} // namespace dovra
