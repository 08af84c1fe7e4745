#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace dovra::spreadsheet {
class Worksheet;
}

namespace dovra {

// What the audit entry's import takes from a sheet laid out as its plain export; the number is not read.
struct NoConformidadLeida {
    std::optional<QDate> fecha; // none when C2 holds no date: the window keeps its date
    QString detector;
    QString origen; // the texts of the lists' entries, as the sheet holds them
    QString gravedad;
    QString descripcion;
};

NoConformidadLeida LeerHojaAuditoria(const spreadsheet::Worksheet& hoja);

} // namespace dovra
