#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <optional>

namespace dovra::test {

// Workbooks as LibreOffice Calc writes and reads them, where it is installed.
class LibreOffice {
public:
    LibreOffice();
    bool instalado() const { return !programa_.isEmpty(); }

    // Saves the cells (rows from 1, columns from A; a QDate is a date cell, anything else text) as an .xlsx
    // of the spreadsheet layer, then has LibreOffice convert it to `formato` ("xlsx" or "xls") under
    // `nombre`; the converted file's path, or nothing.
    std::optional<QString> libro(const QString& nombre, const QList<QVariantList>& filas,
                                 const QString& formato);
    // The first sheet of a workbook as comma-separated lines, or nothing.
    std::optional<QStringList> csv(const QString& libro);

private:
    std::optional<QString> convertir(const QString& fichero, const QString& filtro, const QString& carpeta);

    QString programa_;
    QTemporaryDir carpeta_;
};

} // namespace dovra::test
