/*
 * Builds small workbooks in memory and stores them as template rows in the database, so that
 * export tests can start from known contents. Failures are recorded as test failures and do not
 * stop the caller.
 */
#include "excel_templates.h"

#include <db/connection.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

#include <gtest/gtest.h>

namespace dovra::test {

QByteArray workbookWith(const QList<std::pair<QString, QString>>& celdas) {
    spreadsheet::Workbook libro = spreadsheet::Workbook::create();
    for (const auto& [direccion, texto] : celdas) {
        const std::optional<spreadsheet::CellPosition> celda = spreadsheet::CellPosition::parse(direccion);
        // A malformed address leaves the optional empty, and the && then keeps it from being
        // dereferenced; the remaining cells are still written.
        EXPECT_TRUE(celda && libro.sheet(0)->setText(*celda, texto).ok()) << direccion.toStdString();
    }
    auto contenido = libro.toData();
    EXPECT_TRUE(contenido.ok());
    return contenido.ok() ? contenido.value() : QByteArray();
}

QList<std::pair<QString, QString>> alongRow(int fila, const QStringList& textos) {
    QList<std::pair<QString, QString>> celdas;
    for (int columna = 0; columna < textos.size(); ++columna) {
        // List positions count from 0 and sheet columns from 1, so the first text lands in column
        // A.
        celdas.append({spreadsheet::CellPosition{fila, columna + 1}.address(), textos[columna]});
    }
    return celdas;
}

void storeExcelTemplate(db::Connection& conexion, const ExcelTemplate& plantilla,
                        const QByteArray& contenido) {
    storeTemplate(conexion, plantilla, QStringLiteral("E"), contenido);
}

void storeTemplate(db::Connection& conexion, const ExcelTemplate& plantilla, const QString& tipo,
                   const QByteArray& contenido) {
    // The values are bound by position and must keep the order of the column list; the size goes
    // in beside the bytes.
    const db::Status status = conexion.execute(
        QStringLiteral("INSERT INTO PLAPLA (PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLABPRE, PLANLON, PLACFIC, "
                       "FUP2COD) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {plantilla.numero, plantilla.nombre, plantilla.fichero, tipo,
         plantilla.predeterminada ? QStringLiteral("T") : QStringLiteral("F"), qint64(contenido.size()),
         contenido, plantilla.punto});
    EXPECT_TRUE(status.ok()) << status.description().toStdString();
}

} // namespace dovra::test
