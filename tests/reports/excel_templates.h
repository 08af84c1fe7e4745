#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace dovra::db {
class Connection;
}

namespace dovra::test {

// An Excel template of an export point as the templates table holds it.
struct ExcelTemplate {
    qint32 numero = 0;
    qint32 punto = 0;
    QString nombre;
    QString fichero;
    bool predeterminada = true;
};

// The file of a workbook whose first sheet holds the texts at the cells given by address ("B2").
QByteArray workbookWith(const QList<std::pair<QString, QString>>& celdas);

// Cells along a row from column A, one text each: the band of a list's template.
QList<std::pair<QString, QString>> alongRow(int fila, const QStringList& textos);

// Stores the template with that workbook directly, as another workstation would have; a failure of the
// test when it could not.
void storeExcelTemplate(db::Connection& conexion, const ExcelTemplate& plantilla,
                        const QByteArray& contenido);
// The same for a template of the kind given by its letter ("E" Excel, "W" Word), whatever the file holds.
void storeTemplate(db::Connection& conexion, const ExcelTemplate& plantilla, const QString& tipo,
                   const QByteArray& contenido);

} // namespace dovra::test
