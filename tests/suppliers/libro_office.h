#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Workbooks made and read by LibreOffice, so that the import reads files another program wrote and the
// exports are read back by another program.
namespace dovra::test {

QString Soffice(); // empty when LibreOffice is not installed

// One cell of a flat OpenDocument sheet.
struct CeldaOds {
    enum class Tipo { Vacia, Texto, Numero, Fecha };
    Tipo tipo = Tipo::Vacia;
    QString valor; // the text, the number, or the date as YYYY-MM-DD

    static CeldaOds texto(QString v) { return {Tipo::Texto, std::move(v)}; }
    static CeldaOds numero(QString v) { return {Tipo::Numero, std::move(v)}; }
    static CeldaOds fecha(QString v) { return {Tipo::Fecha, std::move(v)}; }
};

// Writes a flat OpenDocument spreadsheet with one sheet of the given name and rows.
QString EscribirFods(const QString& carpeta, const QString& hoja, const QList<QList<CeldaOds>>& filas);

// Converts a file with LibreOffice to the format ("xlsx", "xls", or the CSV filter of csvLineas) in the
// same folder; the converted file, or nothing when the conversion failed.
std::optional<QString> Convertir(const QString& fichero, const QString& formato);
// The first sheet of a workbook as comma-separated lines.
std::optional<QStringList> LineasCsv(const QString& libro);

} // namespace dovra::test
