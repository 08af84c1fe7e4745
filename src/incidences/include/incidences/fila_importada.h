#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace dovra {

// One incidence read from the import sheet, as the import list shows it and the acceptance writes it. The
// names stand as the sheet gave them when they were found; the codes are those found (or picked), so the
// acceptance never looks a name up again.
struct FilaImportada {
    qint32 numero = 0; // the provisional number shown
    qint16 tipo = -1;  // 1 to 3; 0 "Sin tipo"; -1 a text that names no kind
    QDate fecha;
    QString origen; // shown: the name found (or, for "Sin tipo", the text as it stands)
    QString origenCodigo;
    QString detector;
    QString detectorCodigo;
    int gravedad = 0; // 1 to 5; 0 when the cell held none
    int vr = 0;
    QDate fechaVR;
    int vg = 0;
    QDate fechaVG;
    QString descripcion;
    QString solucion;
    QString claseCodigo; // empty: no class
    QString claseDescripcion;
    QStringList decisores;        // the names found, in the sheet's order
    QStringList decisoresCodigos; // their codes, in the same order
    int vd = 0;
    QDate fechaVD;
    bool errorLectura = false; // a name, kind or class was not found
    QString estado;            // "ERR", "NVA", "NER", "COR" or empty
};

namespace FilasImportadas {

// The picture key of the kind: "CLI", "PRO", "INT", or "DES" for a row without a recognised kind.
QString ClaveTipo(qint16 tipo);
// Whether the row can be written: date, description, solution, detector and origin given and a gravity.
bool Completa(const FilaImportada& fila);
// The status a row read from the sheet takes: "ERR" complete with a failed lookup, "NER" incomplete with
// one, "NVA" incomplete, empty otherwise.
QString EstadoLeido(const FilaImportada& fila);

} // namespace FilasImportadas

} // namespace dovra
