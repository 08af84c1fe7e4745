#pragma once

#include <QString>
#include <QStringList>

namespace dovra::reports {
class Imprimir;
}

namespace dovra {

// What the sheet "ALTA INCIDENCIA" prints: the entry window's fields as they stand.
struct HojaAltaIncidencia {
    QString numero;
    QString detector;
    QString etiquetaOrigen; // the caption of the origin's label
    QString origen;
    QString gravedad;
    QString descripcion;
    QString solucion;
    QStringList decisores; // names, in list order
};

void DibujarHojaAltaIncidencia(reports::Imprimir& imp, const HojaAltaIncidencia& hoja);

// A free text as the sheet and the workbook take it: every line end removed.
QString SinSaltosIncidencia(const QString& texto);

} // namespace dovra
