#include <spreadsheet/formula_references.h>
#include <spreadsheet/workbook_parts.h>
#include <spreadsheet/xml_support.h>

#include <QDateTime>
#include <cmath>
#include <cstring>

namespace dovra::spreadsheet {

namespace {

struct SharedFormula {
    QString formula;
    CellPosition origin;
};

Status damagedSheet(const QString& name, const QString& detail) {
    return Status::failure(QStringLiteral("La hoja %1 del libro está dañada (%2).").arg(name, detail));
}

Attributes attributesOf(const pugi::xml_node& node, std::initializer_list<const char*> skipped) {
    Attributes attributes;
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        bool skip = false;
        for (const char* name : skipped) {
            skip = skip || std::strcmp(attribute.name(), name) == 0;
        }
        if (!skip) {
            attributes.append({QByteArray(attribute.name()), QByteArray(attribute.value())});
        }
    }
    return attributes;
}

// The text of an inline or shared string item; phonetic runs are not part of what the cell shows.
QString itemText(const pugi::xml_node& item) {
    QString text;
    for (pugi::xml_node node = item.first_child(); node; node = node.next_sibling()) {
        const char* name = xml::localName(node);
        if (std::strcmp(name, "t") == 0) {
            text += xml::decodeCellText(node.child_value());
        } else if (std::strcmp(name, "r") == 0) {
            text += xml::decodeCellText(xml::child(node, "t").child_value());
        }
    }
    return text;
}

std::optional<double> isoDateSerial(const QString& text, DateSystem system) {
    QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid()) {
        moment = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    }
    const auto day = dateSerial(moment.date(), system);
    if (!day) {
        return std::nullopt;
    }
    return *day + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

void readCellValue(const pugi::xml_node& node, Cell& cell, const QList<SharedString>& sharedStrings,
                   DateSystem dateSystem, bool& damaged) {
    const char* type = node.attribute("t").value();
    const pugi::xml_node valueNode = xml::child(node, "v");
    const char* value = valueNode.child_value();
    if (std::strcmp(type, "inlineStr") == 0) {
        cell.type = CellType::Text;
        cell.text = itemText(xml::child(node, "is"));
        return;
    }
    if (!valueNode) {
        return;
    }
    if (std::strcmp(type, "s") == 0) {
        bool ok = false;
        const qlonglong index = QByteArray(value).trimmed().toLongLong(&ok);
        if (!ok || index < 0 || index >= sharedStrings.size()) {
            damaged = true;
            return;
        }
        cell.type = CellType::Text;
        cell.text = sharedStrings[index].text;
        cell.richText = sharedStrings[index].richText;
    } else if (std::strcmp(type, "str") == 0) {
        cell.type = CellType::Text;
        cell.text = xml::decodeCellText(value);
    } else if (std::strcmp(type, "b") == 0) {
        cell.type = CellType::Boolean;
        cell.number = QByteArray(value).trimmed() == "1" ? 1 : 0;
    } else if (std::strcmp(type, "e") == 0) {
        cell.type = CellType::Error;
        cell.text = QString::fromUtf8(value);
    } else if (std::strcmp(type, "d") == 0) {
        if (const auto serial = isoDateSerial(QString::fromUtf8(value).trimmed(), dateSystem)) {
            cell.type = CellType::Number;
            cell.number = *serial;
        } else {
            cell.type = CellType::Text;
            cell.text = QString::fromUtf8(value);
        }
    } else {
        bool ok = false;
        const double number = QByteArray(value).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number)) {
            damaged = true;
            return;
        }
        cell.type = CellType::Number;
        cell.number = number;
    }
}

void readFormula(const pugi::xml_node& node, Cell& cell, const CellPosition& position,
                 QHash<int, SharedFormula>& shared) {
    const pugi::xml_node formula = xml::child(node, "f");
    if (!formula) {
        return;
    }
    const char* type = formula.attribute("t").value();
    const QString text = QString::fromUtf8(formula.child_value());
    if (std::strcmp(type, "shared") == 0) {
        // Each cell of a shared formula gets its own copy, so cells can move and be copied one by one.
        const int group = formula.attribute("si").as_int(-1);
        if (!text.isEmpty()) {
            shared.insert(group, {text, position});
            cell.formula = text;
        } else if (const auto master = shared.constFind(group); master != shared.constEnd()) {
            cell.formula = translateFormula(master->formula, position.row - master->origin.row,
                                            position.column - master->origin.column);
        }
    } else if (std::strcmp(type, "array") == 0) {
        cell.formula = text;
        cell.arrayRange = QString::fromUtf8(formula.attribute("ref").value());
        if (cell.arrayRange.isEmpty()) {
            cell.arrayRange = position.address();
        }
    } else if (std::strcmp(type, "dataTable") != 0) {
        cell.formula = text; // a what-if table keeps only its values
    }
}

void removeChildren(pugi::xml_node root, const char* name) {
    while (pugi::xml_node node = xml::child(root, name)) {
        root.remove_child(node);
    }
}

} // namespace

std::unique_ptr<Worksheet> SheetIo::make(WorkbookParts* book, const QString& name, const QString& partName) {
    return std::unique_ptr<Worksheet>(new Worksheet(book, name, partName));
}

Status SheetIo::writeDateSerial(Worksheet& sheet, const CellPosition& position, double serial) {
    const Status written = sheet.setNumber(position, serial);
    if (written.ok()) {
        Cell* cell = sheet.cellForWriting(position);
        cell->style = sheet.book_->styles.withDateFormat(cell->style);
    }
    return written;
}

Status SheetIo::read(Worksheet& sheet, const QByteArray& data, const QList<SharedString>& sharedStrings,
                     qint64& cellBudget) {
    auto document = std::make_unique<pugi::xml_document>();
    const Status parsed = xml::parse(data, *document, sheet.name_);
    if (!parsed.ok()) {
        return parsed;
    }
    pugi::xml_node root = document->document_element();
    if (std::strcmp(xml::localName(root), "worksheet") != 0) {
        return damagedSheet(sheet.name_, QStringLiteral("no es una hoja de cálculo"));
    }
    const DateSystem dateSystem = sheet.book_->dateSystem;
    const quint32 formatCount = sheet.book_->styles.formatCount();
    QHash<int, SharedFormula> sharedFormulas;
    bool damaged = false;
    int rowNumber = 0;
    const pugi::xml_node sheetData = xml::child(root, "sheetData");
    for (pugi::xml_node rowNode = xml::child(sheetData, "row"); rowNode;
         rowNode = xml::nextSibling(rowNode, "row")) {
        rowNumber = rowNode.attribute("r") ? rowNode.attribute("r").as_int() : rowNumber + 1;
        if (rowNumber < 1 || rowNumber > kMaxRow) {
            return damagedSheet(sheet.name_, QStringLiteral("número de fila no válido"));
        }
        Row& row = sheet.rows_[rowNumber];
        row.attributes = attributesOf(rowNode, {"r", "spans"});
        int column = 0;
        for (pugi::xml_node cellNode = xml::child(rowNode, "c"); cellNode;
             cellNode = xml::nextSibling(cellNode, "c")) {
            if (--cellBudget < 0) {
                return Status::failure(
                    QStringLiteral("El libro tiene demasiadas celdas para leerlo (más de %L1).")
                        .arg(WorkbookParts::kMaxCells));
            }
            CellPosition position{rowNumber, column + 1};
            if (cellNode.attribute("r")) {
                const auto parsedPosition =
                    CellPosition::parse(QString::fromUtf8(cellNode.attribute("r").value()));
                if (!parsedPosition || parsedPosition->row != rowNumber) {
                    return damagedSheet(sheet.name_, QStringLiteral("referencia de celda no válida"));
                }
                position = *parsedPosition;
            }
            if (position.column > kMaxColumn) {
                return damagedSheet(sheet.name_, QStringLiteral("columna no válida"));
            }
            column = position.column;
            Cell cell;
            cell.style = cellNode.attribute("s").as_uint();
            if (cell.style >= formatCount) {
                cell.style = 0;
            }
            readCellValue(cellNode, cell, sharedStrings, dateSystem, damaged);
            if (damaged) {
                return damagedSheet(sheet.name_,
                                    QStringLiteral("valor no válido en %1").arg(position.address()));
            }
            readFormula(cellNode, cell, position, sharedFormulas);
            if (!cell.formula.isEmpty()) {
                sheet.formulaCells_.insert({position.row, position.column});
            }
            row.cells[position.column] = std::move(cell);
        }
    }
    for (pugi::xml_node col = xml::child(xml::child(root, "cols"), "col"); col;
         col = xml::nextSibling(col, "col")) {
        const int first = col.attribute("min").as_int();
        const int last = col.attribute("max").as_int();
        if (first >= 1 && last >= first && last <= kMaxColumn) {
            sheet.columns_.append({first, last, attributesOf(col, {"min", "max"})});
        }
    }
    const pugi::xml_node mergeCells = xml::child(root, "mergeCells");
    for (pugi::xml_node merge = xml::child(mergeCells, "mergeCell"); merge;
         merge = xml::nextSibling(merge, "mergeCell")) {
        if (const auto range = CellRange::parse(QString::fromUtf8(merge.attribute("ref").value()))) {
            sheet.merges_.append(*range);
        }
    }
    removeChildren(root, "sheetData");
    removeChildren(root, "cols");
    removeChildren(root, "mergeCells");
    sheet.rest_ = std::move(document);
    return Status::success();
}

} // namespace dovra::spreadsheet
