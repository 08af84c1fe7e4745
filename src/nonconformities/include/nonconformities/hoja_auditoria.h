#pragma once

#include <QString>

namespace dovra::reports {
class Imprimir;
}

namespace dovra {

// What the sheet "ALTA DE NO CONFORMIDAD DE AUDITORÍA" prints: the entry window's fields as they stand.
struct HojaAuditoria {
    QString numero;
    QString fecha; // the short date
    QString origen;
    QString gravedad;
    QString detector;
    QString descripcion;
};

void DibujarHojaAuditoria(reports::Imprimir& imp, const HojaAuditoria& hoja);

} // namespace dovra
