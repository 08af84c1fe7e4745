/*
 * Turns a file's bytes into a workbook, or makes a blank one. Every route ends in load: a zip
 * package goes there directly, while an old compound file is first read into plain sheets, whose
 * cells are then copied into a blank workbook that is itself built as a package and loaded. In
 * load the order matters: content types and relationships lead to the workbook part, and formats,
 * date system and shared texts must be known before the sheets, whose cells refer to them. The
 * first failing status ends the reading and is passed to the caller.
 */
#include <spreadsheet/package_reader.h>

#include <spreadsheet/package_parts.h>
#include <spreadsheet/workbook_parts.h>
#include <spreadsheet/xml_support.h>

#include <cstring>

namespace dovra::spreadsheet {

namespace {

Status notAWorkbook() {
    return Status::failure(QStringLiteral("El archivo no es un libro de Excel."));
}

Status damaged(const QString& detail) {
    return Status::failure(QStringLiteral("El libro está dañado (%1).").arg(detail));
}

Status parsePart(const ZipPackage& package, const QString& name, pugi::xml_document& document) {
    const ZipPackage::Entry* entry = package.find(name);
    if (!entry) {
        return damaged(QStringLiteral("falta la parte %1").arg(name));
    }
    auto data = package.contents(*entry);
    return data.ok() ? xml::parse(data.value(), document, name) : data.status();
}

// The namespace prefix is the file's own choice, so an attribute with whatever prefix and the
// local name "id" is taken. The plain "sheetId" has no colon and is not mistaken for it. Without a
// match the id is empty.
QString sheetRelationshipId(const pugi::xml_node& sheet) {
    for (const pugi::xml_attribute& attribute : sheet.attributes()) {
        const char* name = attribute.name();
        const char* colon = std::strchr(name, ':');
        if (colon && std::strcmp(colon + 1, "id") == 0) {
            return QString::fromUtf8(attribute.value());
        }
    }
    return {};
}

QByteArray blankWorkbookXml(const QStringList& sheetNames) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("workbook");
    root.append_attribute("xmlns").set_value("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    root.append_attribute("xmlns:r").set_value(
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    root.append_child("bookViews").append_child("workbookView");
    pugi::xml_node sheets = root.append_child("sheets");
    for (qsizetype i = 0; i < sheetNames.size(); ++i) {
        pugi::xml_node sheet = sheets.append_child("sheet");
        sheet.append_attribute("name").set_value(sheetNames[i].toUtf8().constData());
        sheet.append_attribute("sheetId").set_value(qulonglong(i + 1));
        // These ids must agree with the ones addRelationship hands out in blank: the sheets are
        // added first to an empty list, so sheet 1 gets rId1, sheet 2 rId2, and the styles come
        // after them.
        sheet.append_attribute("r:id").set_value(QStringLiteral("rId%1").arg(i + 1).toUtf8().constData());
    }
    return xml::serialize(document);
}

// The sheet has no rows; `selected` only adds the mark of the selected tab, which blank gives to
// the first sheet alone.
QByteArray blankWorksheetXml(bool selected) {
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
               "<sheetViews><sheetView ") +
           (selected ? QByteArrayLiteral("tabSelected=\"1\" ") : QByteArray()) +
           QByteArrayLiteral(
               "workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>"
               "<sheetData/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
               "header=\"0.3\" footer=\"0.3\"/></worksheet>");
}

// A sheet name the spreadsheet accepts: no characters it forbids, at most 31 long, not repeated.
QString acceptableSheetName(QString name, const QStringList& taken) {
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    // Control characters go too, as XML cannot carry most of them.
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || forbidden.contains(c); });
    name = name.left(31);
    if (name.isEmpty()) {
        name = QStringLiteral("Hoja");
    }
    QString candidate = name;
    // Names are compared without regard to case, so "VENTAS" after "Ventas" becomes "VENTAS (2)".
    // The name is cut to make room for the suffix: 31 characters less the 4 of " (2)" leave 27 of
    // the name.
    for (int number = 2; taken.contains(candidate, Qt::CaseInsensitive); ++number) {
        const QString suffix = QStringLiteral(" (%1)").arg(number);
        candidate = name.left(31 - suffix.size()) + suffix;
    }
    return candidate;
}

} // namespace

// The first bytes decide the way: an old compound document is read by the legacy reader, "PK"
// opens a zip package, and anything else is reported as not being a workbook.
Result<Workbook> PackageReader::read(const QByteArray& data) {
    if (isCompoundDocument(data)) {
        auto sheets = readLegacyWorkbook(data, WorkbookParts::kMaxCells);
        if (!sheets.ok()) {
            return sheets.status();
        }
        return fromLegacy(sheets.value());
    }
    if (!data.startsWith("PK")) {
        return notAWorkbook();
    }
    auto package = ZipPackage::read(data);
    if (!package.ok()) {
        return package.status();
    }
    return load(std::move(package.value()));
}

// Takes the package by value because loading changes it: parts already turned into cells or texts
// are emptied, the archive is released, and what is left moves into the workbook to be kept with
// it.
Result<Workbook> PackageReader::load(ZipPackage package) {
    auto parts = std::make_unique<WorkbookParts>();
    WorkbookParts& book = *parts;
    // Asked before parsing so that an ordinary zip file is reported as not being a workbook, where
    // parsePart would call it a damaged one.
    if (!package.find(QString::fromLatin1(package::kContentTypes))) {
        return notAWorkbook();
    }
    pugi::xml_document rootRelationships;
    Status status = parsePart(package, QString::fromLatin1(package::kContentTypes), book.contentTypes);
    if (status.ok()) {
        status = parsePart(package, QString::fromLatin1(package::kRootRelationships), rootRelationships);
    }
    if (!status.ok()) {
        return status;
    }
    // The first internal relationship of this type names the workbook part, wherever it lies. The
    // source is empty because these targets count from the package's root.
    for (const package::Relationship& relationship : package::relationships(rootRelationships)) {
        if (relationship.type == QStringLiteral("officeDocument") && !relationship.external) {
            book.workbookPart = package::resolveTarget(QString(), relationship.target);
            break;
        }
    }
    const QString type = package::contentTypeOf(book.contentTypes, book.workbookPart);
    // Workbooks and templates are accepted, each with or without macros. The type is what counts,
    // not the part's name, and a binary workbook is told apart by its type to give a clearer
    // message.
    if (book.workbookPart.isEmpty() || (type != QLatin1String(package::contentType::kWorkbook) &&
                                        type != QLatin1String(package::contentType::kTemplate) &&
                                        type != QLatin1String(package::contentType::kMacroWorkbook) &&
                                        type != QLatin1String(package::contentType::kMacroTemplate))) {
        return type.contains(QStringLiteral("binary"))
                   ? Status::failure(QStringLiteral("Los libros binarios (.xlsb) no se pueden leer."))
                   : notAWorkbook();
    }
    book.relationshipsPart = package::relationshipsPartOf(book.workbookPart);
    status = parsePart(package, book.workbookPart, book.workbook);
    if (status.ok()) {
        status = parsePart(package, book.relationshipsPart, book.relationships);
    }
    if (!status.ok()) {
        return status;
    }
    const pugi::xml_node workbookRoot = book.workbook.document_element();
    // Without the attribute the value is false and the 1900 system applies. It must be set before
    // the sheets are read, since they turn written dates into serial numbers with it.
    book.dateSystem = xml::child(workbookRoot, "workbookPr").attribute("date1904").as_bool()
                          ? DateSystem::From1904
                          : DateSystem::From1900;

    // The list is taken once, before a styles relationship may be added below, and serves both
    // this loop and the one over the sheets.
    const QList<package::Relationship> relationships = package::relationships(book.relationships);
    QString stylesPart;
    SharedStrings sharedStrings;
    for (const package::Relationship& relationship : relationships) {
        const QString part = package::resolveTarget(book.workbookPart, relationship.target);
        // An external target lies outside the package and is not looked up; the null entry then
        // makes both branches below pass it over, as they do a missing part.
        const ZipPackage::Entry* entry = relationship.external ? nullptr : package.find(part);
        if (relationship.type == QStringLiteral("styles") && entry) {
            auto data = package.contents(*entry);
            if (!data.ok()) {
                return data.status();
            }
            stylesPart = part;
            status = book.styles.load(data.value());
        } else if (relationship.type == QStringLiteral("sharedStrings") && entry) {
            // Pulled as it unpacks, like the sheets: the part's text is never held whole.
            auto reader = package.open(*entry);
            if (!reader.ok()) {
                return reader.status();
            }
            status = SheetIo::readSharedStrings(*reader.value(), QStringLiteral("de textos compartidos"),
                                                sharedStrings, book.texts);
            // The reader was opened on this entry, so it is let go before the entry's contents are
            // replaced.
            reader.value().reset();
            package.put(part, {}); // written anew from the cells
        }
        if (!status.ok()) {
            return status;
        }
    }
    if (stylesPart.isEmpty()) {
        // Every cell format refers to the formats part; a workbook without one gets the default.
        stylesPart = package::resolveTarget(book.workbookPart, QStringLiteral("styles.xml"));
        // Loaded before any sheet, because a cell's format number is checked against the number of
        // formats. The part is also given a relationship, a content type and contents, so that the
        // package stays consistent with the styles in memory.
        if (Status loaded = book.styles.load(StyleSheet::emptyStylesXml()); !loaded.ok()) {
            return loaded;
        }
        package::addRelationship(book.relationships, QStringLiteral("styles"),
                                 package::relativeTarget(book.workbookPart, stylesPart));
        package::setContentType(book.contentTypes, stylesPart,
                                QString::fromLatin1(package::contentType::kStyles));
        package.put(stylesPart, book.styles.serialize());
    }

    // One budget serves all the sheets: each read counts it down through the reference, so the
    // limit holds for the whole workbook and not for each sheet.
    qint64 cellBudget = WorkbookParts::kMaxCells;
    QStringList sheetParts;
    const pugi::xml_node sheets = xml::child(workbookRoot, "sheets");
    // The sheets are taken in the order the workbook lists them, which need not be the order of
    // the relationships.
    for (pugi::xml_node sheet = xml::child(sheets, "sheet"); sheet;
         sheet = xml::nextSibling(sheet, "sheet")) {
        const QString id = sheetRelationshipId(sheet);
        for (const package::Relationship& relationship : relationships) {
            // A listed sheet of another kind, such as a chart sheet, matches no worksheet
            // relationship and is passed over, so `book.sheets` can hold fewer sheets than the
            // list.
            if (relationship.id != id || relationship.type != QStringLiteral("worksheet") ||
                relationship.external) {
                continue;
            }
            const QString part = package::resolveTarget(book.workbookPart, relationship.target);
            const ZipPackage::Entry* entry = package.find(part);
            if (!entry) {
                return damaged(QStringLiteral("falta la hoja %1")
                                   .arg(QString::fromUtf8(sheet.attribute("name").value())));
            }
            auto worksheet =
                SheetIo::make(&book, QString::fromUtf8(sheet.attribute("name").value()), entry->name);
            auto reader = package.open(*entry);
            if (!reader.ok()) {
                return reader.status();
            }
            status = SheetIo::read(*worksheet, *reader.value(), sharedStrings, cellBudget);
            if (!status.ok()) {
                return status;
            }
            sheetParts << part;
            book.sheets.push_back(std::move(worksheet));
        }
    }
    // Emptied only after the last sheet is read: if two listed sheets named the same part,
    // emptying it earlier would leave the second without its rows.
    for (const QString& part : std::as_const(sheetParts)) {
        package.put(part, {}); // written anew from the cells
    }
    book.texts.squeeze();
    package.releaseArchive();
    // Stored last, since the entries used above belong to the local package.
    book.package = std::move(package);
    return Workbook(std::move(parts));
}

// Builds the whole package in memory and loads it like a file, so a new workbook ends up in the
// same state as one that was read. The names go in as given; fromLegacy makes them acceptable
// first.
Workbook PackageReader::blank(const QStringList& sheetNames) {
    ZipPackage package;
    pugi::xml_document contentTypes;
    contentTypes.load_string("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                             "<Default Extension=\"rels\" "
                             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                             "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>");
    pugi::xml_document rootRelationships;
    rootRelationships.load_string(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>");
    pugi::xml_document relationships;
    // Copies the empty root element, so it must come before the first relationship is added to the
    // document it copies from.
    relationships.reset(rootRelationships);
    package::addRelationship(rootRelationships, QStringLiteral("officeDocument"),
                             QStringLiteral("xl/workbook.xml"));
    package::setContentType(contentTypes, QStringLiteral("xl/workbook.xml"),
                            QString::fromLatin1(package::contentType::kWorkbook));
    for (qsizetype i = 0; i < sheetNames.size(); ++i) {
        // Content types want the full part name, but targets count from the workbook's folder, so
        // `mid(3)` cuts off "xl/" and leaves "worksheets/sheet1.xml". The sheets must be added
        // before the styles to get the ids that blankWorkbookXml writes.
        const QString part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
        package::addRelationship(relationships, QStringLiteral("worksheet"), part.mid(3));
        package::setContentType(contentTypes, part, QString::fromLatin1(package::contentType::kWorksheet));
    }
    package::addRelationship(relationships, QStringLiteral("styles"), QStringLiteral("styles.xml"));
    package::setContentType(contentTypes, QStringLiteral("xl/styles.xml"),
                            QString::fromLatin1(package::contentType::kStyles));

    package.put(QString::fromLatin1(package::kContentTypes), xml::serialize(contentTypes));
    package.put(QString::fromLatin1(package::kRootRelationships), xml::serialize(rootRelationships));
    package.put(QStringLiteral("xl/workbook.xml"), blankWorkbookXml(sheetNames));
    package.put(QStringLiteral("xl/_rels/workbook.xml.rels"), xml::serialize(relationships));
    package.put(QStringLiteral("xl/styles.xml"), StyleSheet::emptyStylesXml());
    for (qsizetype i = 0; i < sheetNames.size(); ++i) {
        package.put(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), blankWorksheetXml(i == 0));
    }
    return std::move(load(std::move(package)).value());
}

// Names are made acceptable one by one against those before them, and exactly one is added per
// sheet, so the same index finds a sheet in both the legacy list and the new workbook.
Workbook PackageReader::fromLegacy(const QList<LegacySheet>& sheets) {
    QStringList names;
    for (const LegacySheet& sheet : sheets) {
        names << acceptableSheetName(sheet.name, names);
    }
    if (names.isEmpty()) {
        // A workbook needs a sheet to show, so an empty file gets one; the copying loop then has
        // nothing to do.
        names << QStringLiteral("Hoja1");
    }
    Workbook workbook = blank(names);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        Worksheet& sheet = *workbook.sheet(int(i));
        for (const LegacyCell& cell : sheets[i].cells) {
            const CellPosition position{cell.row, cell.column};
            // A value the sheet cannot hold (a number that is not finite, in a damaged file) leaves its
            // cell empty; the rest of the sheet still reads.
            switch (cell.kind) {
            case LegacyCell::Kind::Text:
                // Excel holds at most 32767 characters in a cell; the rest of a longer text is
                // dropped.
                static_cast<void>(sheet.setText(position, cell.text.left(32767)));
                break;
            case LegacyCell::Kind::Number:
                static_cast<void>(sheet.setNumber(position, cell.number));
                break;
            case LegacyCell::Kind::Date:
                // A date is stored as a number, so its cell needs a date format as well.
                static_cast<void>(SheetIo::writeDateSerial(sheet, position, cell.number));
                break;
            }
        }
    }
    return workbook;
}

// Only the content type tells a template from a workbook, so changing it is enough. Macro
// templates become macro workbooks, and any other type stays as it is, so a second call changes
// nothing.
void PackageReader::makeWorkbookFromTemplate(Workbook& workbook) {
    WorkbookParts& book = *workbook.parts_;
    const QString type = package::contentTypeOf(book.contentTypes, book.workbookPart);
    if (type == QLatin1String(package::contentType::kTemplate)) {
        package::setContentType(book.contentTypes, book.workbookPart,
                                QString::fromLatin1(package::contentType::kWorkbook));
    } else if (type == QLatin1String(package::contentType::kMacroTemplate)) {
        package::setContentType(book.contentTypes, book.workbookPart,
                                QString::fromLatin1(package::contentType::kMacroWorkbook));
    }
}

} // namespace dovra::spreadsheet
