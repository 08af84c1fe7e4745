#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace dovra::spreadsheet {
class Worksheet;
}

namespace dovra {

// What the entry window's import takes from a sheet laid out as its plain export.
struct IncidenciaImportada {
    std::optional<QDate> fecha; // none when C2 holds no date: the window keeps its date
    QString detector;           // the texts of the lists' entries, as the sheet holds them
    QString origen;
    QString gravedad;
    QString descripcion;
    QString solucion;
    QStringList decisores; // names, from A14 down to the first empty cell
};

IncidenciaImportada LeerHojaAltaIncidencia(const spreadsheet::Worksheet& hoja);

} // namespace dovra
