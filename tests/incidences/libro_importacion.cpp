/*
 * Builds import workbooks for the incidence tests with the program's own headers above the given
 * rows, and gives such a row as texts. A cell that cannot be written or a failed save turns the
 * result false.
 */
#include "libro_importacion.h"

#include <incidences/hoja_incidencias.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

namespace dovra::test {

bool escribirLibroIncidencias(const QString& path, const QList<QStringList>& filas) {
    spreadsheet::Workbook libro = spreadsheet::Workbook::create();
    spreadsheet::Worksheet* hoja = libro.sheet(0);
    const QStringList& cabeceras = HojaIncidencias::Cabeceras();
    bool escrito = true;
    for (int c = 0; c < cabeceras.size(); ++c) {
        escrito = escrito && hoja->setText({1, c + 1}, cabeceras[c]).ok();
    }
    for (int r = 0; r < filas.size(); ++r) {
        for (int c = 0; c < filas[r].size(); ++c) {
            if (!filas[r][c].isEmpty()) {
                // Positions count from 1, so filas[0][0] goes to {2, 2}, cell B2, and column A
                // stays blank below the headers. After a failure the && skips the later writes.
                escrito = escrito && hoja->setText({r + 2, c + 2}, filas[r][c]).ok();
            }
        }
    }
    return escrito && libro.save(path).ok();
}

QStringList incidenciaCompleta(const char* origen, const char* tipo, const char* vr, const char* decisores) {
    // Fourteen texts for B to O: the origin falls in C, the kind in J, the deciders in O.
    return {QStringLiteral("14/02/2025"),
            QString::fromUtf8(origen),
            QStringLiteral("Ana Sanz Lorente"),
            QStringLiteral("3"),
            QString::fromUtf8(vr),
            QString(),
            QString(),
            QString(),
            QString::fromUtf8(tipo),
            QStringLiteral("Descripción"),
            QStringLiteral("Solución"),
            QStringLiteral("ENT Retraso"),
            QString(),
            QString::fromUtf8(decisores)};
}

} // namespace dovra::test
