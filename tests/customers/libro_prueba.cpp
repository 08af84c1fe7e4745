/*
 * Makes workbooks for tests by way of LibreOffice and reads them back as text. Cells are first
 * saved as a plain .xlsx by the spreadsheet layer, then a headless soffice process converts that
 * file to the wanted format; reading back runs the same conversion towards csv. Everything but the
 * input given to csv() lives in one temporary folder, and a failure at any stage that is checked
 * comes back as an empty optional.
 */
#include "libro_prueba.h"

#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace dovra::test {

// findExecutable gives an empty string when the program is not on the search path, and that is
// what instalado() tests.
LibreOffice::LibreOffice() : programa_(QStandardPaths::findExecutable(QStringLiteral("soffice"))) {}

std::optional<QString> LibreOffice::convertir(const QString& fichero, const QString& filtro,
                                              const QString& carpeta) {
    QProcess proceso;
    // A profile of its own, so that a running LibreOffice or another test does not interfere.
    proceso.start(programa_, {QStringLiteral("-env:UserInstallation=file://") +
                                  carpeta_.filePath(QStringLiteral("perfil")),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), filtro,
                              QStringLiteral("--outdir"), carpeta, fichero});
    // Waits up to three minutes. A process that could not start also ends here, as waitForFinished
    // then returns false.
    if (!proceso.waitForFinished(180000) || proceso.exitCode() != 0) {
        return std::nullopt;
    }
    // The filter begins with the extension: "xls:MS Excel 97" gives "xls", and for fuente/a.xlsx
    // the result is looked for as a.xls in the output folder.
    const QString extension = filtro.section(QLatin1Char(':'), 0, 0);
    const QString hecho =
        QDir(carpeta).filePath(QFileInfo(fichero).completeBaseName() + QLatin1Char('.') + extension);
    // An exit code of 0 is not enough; the converted file has to be there.
    if (!QFileInfo::exists(hecho)) {
        return std::nullopt;
    }
    return hecho;
}

std::optional<QString> LibreOffice::libro(const QString& nombre, const QList<QVariantList>& filas,
                                          const QString& formato) {
    spreadsheet::Workbook nuevo = spreadsheet::Workbook::create();
    spreadsheet::Worksheet& hoja = *nuevo.sheet(0);
    for (int fila = 0; fila < filas.size(); ++fila) {
        for (int columna = 0; columna < filas[fila].size(); ++columna) {
            const QVariant& valor = filas[fila][columna];
            // Cell positions count from 1, so indexes 0, 0 are A1.
            const spreadsheet::CellPosition celda{fila + 1, columna + 1};
            if (valor.typeId() == QMetaType::QDate) {
                static_cast<void>(hoja.setDate(celda, valor.toDate()));
            } else if (!valor.toString().isEmpty()) {
                static_cast<void>(hoja.setText(celda, valor.toString()));
            }
        }
    }
    // Source and result need separate folders, because an xlsx converted to xlsx keeps its name
    // and would otherwise be read and written at one path.
    QDir(carpeta_.path()).mkpath(QStringLiteral("fuente"));
    QDir(carpeta_.path()).mkpath(QStringLiteral("hecho"));
    const QString fuente = carpeta_.filePath(QStringLiteral("fuente/") + nombre + QStringLiteral(".xlsx"));
    if (!nuevo.save(fuente).ok()) {
        return std::nullopt;
    }
    const QString filtro = formato == QLatin1String("xls") ? QStringLiteral("xls:MS Excel 97")
                                                           : QStringLiteral("xlsx:Calc MS Excel 2007 XML");
    return convertir(fuente, filtro, carpeta_.filePath(QStringLiteral("hecho")));
}

std::optional<QStringList> LibreOffice::csv(const QString& libro) {
    const QString carpeta = carpeta_.filePath(QStringLiteral("csv"));
    QDir(carpeta_.path()).mkpath(QStringLiteral("csv"));
    const auto hecho = convertir(libro, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), carpeta);
    if (!hecho) {
        return std::nullopt;
    }
    QFile fichero(*hecho);
    if (!fichero.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Empty parts are dropped, so the newline at the end adds no extra line.
    return QString::fromUtf8(fichero.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace dovra::test
