#pragma once

#include <foundation/error_info.h>
#include <reports/exportar_plantilla.h>

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>

namespace dovra::spreadsheet {
class SheetStream;
}

// The plain sheet that the lists of incidences and of non-conformities export: the same fourteen columns,
// A to N, one row per list row.
namespace dovra::HojaListaIncidencias {

// What one row of the sheet holds: texts as texts (the number as the list shows it), valuations as
// numbers (none for 0), dates as dates (none when empty).
struct Fila {
    QString codigo;
    QDate fecha;
    QString origen;
    QString detector;
    qint16 gravedad = 0;
    qint16 valoracionResponsable = 0;
    QDate fechaResponsable;
    qint16 valoracionGerente = 0;
    QDate fechaGerente;
    QString tipo;
    QString descripcion; // its line breaks are removed in the cell
    QString solucion;
    QString clase;
    QString registrador;
};

// Values as the template exports of both lists give them: a date as a date, empty when there is none; a
// valuation as a number, empty for 0; a free text in one cell, its line breaks removed.
QVariant ValorFecha(const QDate& fecha);
QVariant ValorValoracion(qint16 valoracion);
QString EnCelda(const QString& texto);

// The sheet's layout with these headers: widths and heights fitted to the contents, K to M 30 wide.
reports::OrigenLista::FormatoHoja Formato(const std::array<const char*, 14>& cabeceras);
ErrorInfo EscribirFila(spreadsheet::SheetStream& hoja, int numero, const Fila& fila);

} // namespace dovra::HojaListaIncidencias
