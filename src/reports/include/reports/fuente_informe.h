#pragma once

#include <QFont>
#include <QString>

namespace dovra::reports {

// A report font as the report windows name it; a caller keeps one between GuardarFuente and
// RestaurarFuente.
struct DatosFuente {
    QString nombre;
    int tamano = 0; // points
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;

    bool operator==(const DatosFuente&) const = default;
};

// Page units per point: a point is 20 twips.
constexpr int kUnidadesPorPunto = 20;

// The installed face that stands in for a face the reports were laid out with: a metric-compatible
// one, so that widths, wraps and page breaks stay as the layouts expect.
QString FamiliaInstalada(const QString& nombre);

// The font sized in page units. Text is measured and laid out in page units on every surface, so a
// report breaks its lines and pages the same way on paper, in the preview and in the counting pass.
QFont FuenteEnUnidades(const DatosFuente& fuente);

} // namespace dovra::reports
