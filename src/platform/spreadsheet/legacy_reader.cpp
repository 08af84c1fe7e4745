#include "legacy_reader.h"

#include <QTemporaryFile>
#include <freexl.h>

namespace dovra::spreadsheet {

namespace {

constexpr unsigned kMaxSheets = 1024;

struct Handle {
    const void* handle = nullptr;
    ~Handle() {
        if (handle) {
            freexl_close(handle);
        }
    }
};

Status unreadable() {
    return Status::failure(QStringLiteral("El archivo no es un libro de Excel válido o está dañado."));
}

Status passwordProtected() {
    return Status::failure(QStringLiteral("El libro está protegido con contraseña y no se puede leer."));
}

bool readCell(const FreeXL_CellValue& value, LegacyCell& cell) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.kind = LegacyCell::Kind::Number;
        cell.number = value.value.int_value;
        return true;
    case FREEXL_CELL_DOUBLE:
        cell.kind = LegacyCell::Kind::Number;
        cell.number = value.value.double_value;
        return true;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        cell.kind = LegacyCell::Kind::Text;
        cell.text = QString::fromUtf8(value.value.text_value);
        return !cell.text.isEmpty();
    case FREEXL_CELL_DATE:
        cell.kind = LegacyCell::Kind::Date;
        cell.moment =
            QDateTime(QDate::fromString(QString::fromUtf8(value.value.text_value), Qt::ISODate), QTime(0, 0));
        return cell.moment.isValid();
    case FREEXL_CELL_DATETIME:
        cell.kind = LegacyCell::Kind::DateTime;
        cell.moment = QDateTime::fromString(QString::fromUtf8(value.value.text_value),
                                            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return cell.moment.isValid();
    case FREEXL_CELL_TIME:
        cell.kind = LegacyCell::Kind::Time;
        cell.moment =
            QDateTime(QDate(1899, 12, 30), QTime::fromString(QString::fromUtf8(value.value.text_value),
                                                             QStringLiteral("HH:mm:ss")));
        return cell.moment.isValid();
    default:
        return false;
    }
}

} // namespace

bool isCompoundDocument(const QByteArray& data) {
    return data.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
}

Result<QList<LegacySheet>> readLegacyWorkbook(const QByteArray& data, qint64 maxCells) {
    // A new workbook encrypted with a password travels in the same container as a legacy one.
    if (data.contains(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32))) {
        return passwordProtected();
    }
    // libfreexl reads only from a file.
    QTemporaryFile file;
    if (!file.open() || file.write(data) != data.size() || !file.flush()) {
        return Status::failure(QStringLiteral("No se ha podido preparar la lectura del libro."));
    }
    Handle workbook;
    if (freexl_open(QFile::encodeName(file.fileName()).constData(), &workbook.handle) != FREEXL_OK) {
        return unreadable();
    }
    unsigned info = 0;
    if (freexl_get_info(workbook.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        return passwordProtected();
    }
    unsigned sheetCount = 0;
    if (freexl_get_info(workbook.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK ||
        sheetCount > kMaxSheets) {
        return unreadable();
    }
    QList<LegacySheet> sheets;
    qint64 budget = maxCells;
    for (unsigned short index = 0; index < sheetCount; ++index) {
        LegacySheet sheet;
        const char* name = nullptr;
        unsigned rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(workbook.handle, index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(workbook.handle, index) != FREEXL_OK ||
            freexl_worksheet_dimensions(workbook.handle, &rows, &columns) != FREEXL_OK) {
            return unreadable();
        }
        sheet.name = QString::fromUtf8(name);
        for (unsigned row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(workbook.handle, row, column, &value) != FREEXL_OK) {
                    return unreadable();
                }
                LegacyCell cell;
                cell.row = int(row) + 1;
                cell.column = int(column) + 1;
                if (!readCell(value, cell)) {
                    continue;
                }
                if (--budget < 0) {
                    return Status::failure(QStringLiteral("El libro tiene demasiadas celdas para leerlo."));
                }
                sheet.cells.append(cell);
            }
        }
        sheets.append(sheet);
    }
    return sheets;
}

} // namespace dovra::spreadsheet
