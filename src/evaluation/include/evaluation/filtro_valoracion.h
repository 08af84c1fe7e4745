#pragma once

#include <evaluation/incidencia_valorada.h>

#include <QDate>
#include <QString>
#include <optional>

namespace dovra {

// The filter of the evaluation list as the last "Buscar" applied it: codes and values, never names.
struct FiltroValoracion {
    enum class Calificacion { Todas, Calificadas, NoCalificadas };

    qint16 tipo = 0; // 0: every kind
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
    QString compara; // "", "=", ">=" or "<=": the gravity's test, none when empty
    qint16 gravedad = 0;
    Calificacion responsable = Calificacion::Todas;
    Calificacion gerente = Calificacion::Todas;
    std::optional<QString> clase;  // a class code; none: every class
    std::optional<QString> origen; // a code of the kind's register; none: every origin

    // Whether the incidence passes every test: kind, dates (bounds included), gravity (INCNGRA), the two
    // valuations, class and origin (the origin of an incidence of the chosen kind; codes compared as the
    // database compares them, without regard to case).
    bool Cumple(const IncidenciaValorada& incidencia) const;
};

// What the report prints of the applied filter: the controls' texts at the last "Buscar".
struct TextosFiltro {
    QString desde;
    QString hasta;
    QString compara;
    QString gravedad = QStringLiteral("Todas");
    QString responsable = QStringLiteral("Todas");
    QString gerente = QStringLiteral("Todas");
    QString tipo = QStringLiteral("Todas");
    QString origen;
    QString clase = QStringLiteral("Todas");
};

} // namespace dovra
