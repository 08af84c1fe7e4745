/*
 * Prepares workbook files for import tests and reads exported sheets back. Failed checks are
 * recorded without stopping the test, so the helpers that can fail return an empty optional the
 * caller must test. The broken files live in a temporary directory deleted with the steps object,
 * which must therefore outlive their paths.
 */
#include "record_sheet_steps.h"

#include <reports/libro_ficha.h>
#include <spreadsheet/cell_address.h>

#include <gtest/gtest.h>

#include <QFile>

namespace dovra::test {

std::optional<QString> RecordSheetSteps::byLibreOffice(const SheetRows& filas, const QString& formato,
                                                       const QString& hoja) {
    // The counter is raised first, so successive calls ask for ficha1, ficha2 and so on, and no
    // name repeats within one object.
    std::optional<QString> libro =
        calc.workbook(QStringLiteral("ficha%1").arg(++libros_), filas, formato, hoja);
    EXPECT_TRUE(libro) << "LibreOffice wrote no " << formato.toStdString() << " workbook";
    return libro;
}

QList<std::pair<QString, QString>> RecordSheetSteps::unreadable(const SheetRows& filas,
                                                                const QStringList& extensiones) {
    QList<std::pair<QString, QString>> casos;
    for (const QString& extension : extensiones) {
        // Leaving the loop body destroys the QFile, which flushes and closes it before any import
        // reads the path.
        QFile roto(carpeta_.filePath(QStringLiteral("roto.") + extension));
        EXPECT_TRUE(roto.open(QIODevice::WriteOnly));
        // Text where a zip archive should start, and filler bytes where a compound document should.
        roto.write(extension == QLatin1String("xls") ? QByteArray(600, '\x01')
                                                     : QByteArray("esto no es un libro"));
        casos.append({roto.fileName(), reports::ErrorLecturaLibro()});
    }
    // If the conversion fails, byLibreOffice has already recorded it and this case is left out.
    if (const std::optional<QString> sinHoja =
            byLibreOffice(filas, QStringLiteral("xlsx"), QStringLiteral("Datos"))) {
        casos.append({*sinHoja, reports::SinHoja1()});
    }
    return casos;
}

std::optional<spreadsheet::Workbook> RecordSheetSteps::onlyWorkbook(const QStringList& abiertos) {
    EXPECT_EQ(abiertos.size(), 1);
    // The expectation above does not return, so this test keeps first() off an empty list.
    if (abiertos.size() != 1) {
        return std::nullopt;
    }
    auto libro = spreadsheet::Workbook::open(abiertos.first());
    EXPECT_TRUE(libro.ok()) << libro.status().description().toStdString();
    return libro.ok() ? std::optional<spreadsheet::Workbook>(std::move(libro.value())) : std::nullopt;
}

spreadsheet::CellValue RecordSheetSteps::cell(const spreadsheet::Worksheet& hoja, const char* direccion) {
    return hoja.value(*spreadsheet::CellPosition::parse(QLatin1String(direccion)));
}

QStringList RecordSheetSteps::columnA(const spreadsheet::Worksheet& hoja, int filas) {
    QStringList textos;
    // Rows count from 1: filas = 3 reads A1 to A3, and 0 gives an empty list.
    for (int fila = 1; fila <= filas; ++fila) {
        textos << hoja.text({fila, 1});
    }
    return textos;
}

} // namespace dovra::test
