#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace dovra::spreadsheet {
class Worksheet;
}

namespace dovra {

// What the entry window's import takes from a sheet laid out as its plain export.
struct SugerenciaImportada {
    std::optional<QDate> fecha; // none when C2 is empty or holds no date: the window keeps its date
    QString autor;              // the author's name, as the sheet holds it
    QString destinatario1;
    QString destinatario2;
    QString destinatario3;
    QString descripcion;
};

SugerenciaImportada LeerHojaSugerencia(const spreadsheet::Worksheet& hoja);

// The date a cell shows: a date cell, or a text written day first ("14/12/2026", "1/2/26") or in ISO
// form; never by the desktop's locale.
std::optional<QDate> FechaDeTexto(const QString& texto);

} // namespace dovra
