#pragma once

#include <reports/importar_hoja.h>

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

// The date of a text written day first, the sheets' shared reader.
using reports::FechaDeTexto;

} // namespace dovra
