/*
 * Opens, creates, saves and shows workbooks. Reading goes through PackageReader, which yields the
 * parts that the methods here work on. Saving a workbook, in whatever form, ends in write(), which
 * changes copies of those parts and streams the sheets first and the shared strings last, because
 * the string table fills while the sheets are written. save() replaces a file as a whole, while
 * showToUser() picks a free name in the documents folder and then opens the result. Failures come
 * back as a Status with a message in Spanish.
 */
#include <spreadsheet/workbook.h>

#include <spreadsheet/document_opener.h>
#include <spreadsheet/package_parts.h>
#include <spreadsheet/package_reader.h>
#include <spreadsheet/workbook_parts.h>
#include <spreadsheet/xml_support.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace dovra::spreadsheet {

namespace {

Result<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return Status::failure(
            QStringLiteral("No existe el archivo %1.").arg(QDir::toNativeSeparators(path)));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return Status::failure(QStringLiteral("No se puede abrir el archivo %1: %2.")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    // Checked before reading, so an oversized file is refused without being loaded into memory.
    if (file.size() > ZipPackage::kMaxTotalSize) {
        return Status::failure(QStringLiteral("El archivo %1 es demasiado grande para leerlo.")
                                   .arg(QDir::toNativeSeparators(path)));
    }
    return file.readAll();
}

// The shared strings part, written item by item; formatted items go as they were read.
void writeSharedStrings(const QList<SharedString>& table, const PieceSink& sink) {
    // Cells name a shared string by its position, so each table entry gives exactly one si
    // element, in table order.
    QByteArray piece(xml::kDeclaration);
    piece.append("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" uniqueCount=\"")
        .append(QByteArray::number(table.size()))
        .append("\">");
    struct PieceWriter : pugi::xml_writer {
        QByteArray* out = nullptr;
        void write(const void* data, size_t size) override {
            out->append(static_cast<const char*>(data), qsizetype(size));
        }
    } richWriter;
    richWriter.out = &piece;
    for (const SharedString& string : table) {
        pugi::xml_document rich;
        // Formatted text that does not parse falls back to its plain text, which still fills its
        // place in the table. The extra parse flag keeps a run that holds nothing but spaces.
        if (!string.richText.isEmpty() &&
            rich.load_buffer(string.richText.constData(), size_t(string.richText.size()),
                             pugi::parse_default | pugi::parse_ws_pcdata_single)) {
            pugi::xml_node item = rich.document_element();
            item.set_name("si");
            item.print(richWriter, "", pugi::format_raw, pugi::encoding_utf8);
        } else {
            // XML readers may drop spaces at the ends of a text unless it asks to keep them.
            const bool preserve =
                !string.text.isEmpty() && (string.text.front().isSpace() || string.text.back().isSpace());
            piece.append(preserve ? "<si><t xml:space=\"preserve\">" : "<si><t>");
            xml::appendEscapedText(piece, xml::encodeCellText(string.text));
            piece.append("</t></si>");
        }
        // Sent on in pieces of about 64 KiB, so a large table is not held whole as XML; resize(0)
        // keeps the buffer's memory for the next piece.
        if (piece.size() >= 64 * 1024) {
            sink(piece.constData(), piece.size());
            piece.resize(0);
        }
    }
    piece.append("</sst>");
    sink(piece.constData(), piece.size());
}

// A file name from a title: without the characters file systems or the desktop refuse.
QString fileBaseName(const QString& title) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = title;
    // A title like " ..a/b " loses the slash, then the outer spaces, then the leading dots, which
    // would hide the file on Unix, and ends as "ab".
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || forbidden.contains(c); });
    name = name.trimmed();
    while (name.startsWith(u'.')) {
        name.remove(0, 1);
    }
    return name.isEmpty() ? QStringLiteral("Libro") : name.left(120);
}

Status cannotSave(const QString& path, const QString& error) {
    return Status::failure(QStringLiteral("No se ha podido guardar el libro en %1: %2.")
                               .arg(QDir::toNativeSeparators(path), error));
}

} // namespace

Workbook::Workbook(std::unique_ptr<WorkbookParts> parts) : parts_(std::move(parts)) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
// Destroying the parts needs their full type, which this file includes. A moved-from workbook has
// none left and can only be assigned to or destroyed.
Workbook::~Workbook() = default;

Workbook Workbook::create() {
    return PackageReader::blank({QStringLiteral("Hoja1")});
}

Result<Workbook> Workbook::open(const QString& path) {
    auto data = readFile(path);
    if (!data.ok()) {
        return data.status();
    }
    return openData(data.value());
}

Result<Workbook> Workbook::openData(const QByteArray& data) {
    return PackageReader::read(data);
}

Result<Workbook> Workbook::createFromTemplate(const QString& path) {
    auto workbook = open(path);
    if (workbook.ok()) {
        PackageReader::makeWorkbookFromTemplate(workbook.value());
    }
    return workbook;
}

Result<Workbook> Workbook::createFromTemplateData(const QByteArray& data) {
    auto workbook = openData(data);
    if (workbook.ok()) {
        PackageReader::makeWorkbookFromTemplate(workbook.value());
    }
    return workbook;
}

int Workbook::sheetCount() const {
    return int(parts_->sheets.size());
}

QStringList Workbook::sheetNames() const {
    QStringList names;
    for (const auto& sheet : parts_->sheets) {
        names << sheet->name();
    }
    return names;
}

Worksheet* Workbook::sheet(const QString& name) {
    for (const auto& sheet : parts_->sheets) {
        if (sheet->name().compare(name, Qt::CaseInsensitive) == 0) {
            return sheet.get();
        }
    }
    return nullptr;
}

Worksheet* Workbook::sheet(int index) {
    return index >= 0 && index < sheetCount() ? parts_->sheets[std::size_t(index)].get() : nullptr;
}

bool Workbook::hasMacros() const {
    // Judged by the content type declared for the workbook part alone; no macro code is looked
    // for.
    return package::contentTypeOf(parts_->contentTypes, parts_->workbookPart)
        .contains(QStringLiteral("macroEnabled"));
}

Result<QByteArray> Workbook::toData() const {
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    if (Status written = write(device); !written.ok()) {
        return written;
    }
    device.close();
    return data;
}

Status Workbook::write(QIODevice& device, const SheetWriter& sheetWriter) const {
    const WorkbookParts& book = *parts_;
    // Copies take all the changes below, so this const method leaves the workbook as it was and
    // can run again.
    ZipPackage package = book.package;
    pugi::xml_document contentTypes;
    contentTypes.reset(book.contentTypes);
    pugi::xml_document relationships;
    relationships.reset(book.relationships);
    pugi::xml_document workbook;
    workbook.reset(book.workbook);

    // The sheets are written while the container is, and the shared strings after them, once every
    // sheet has given its texts.
    SharedStringTable strings;
    // These functions are run by package.write() at the end, so strings and sheetWriter have to
    // outlive that call. The shared strings go in last, when the table is complete.
    QList<ZipPackage::StreamedPart> streamed;
    bool hasFormulas = false;
    for (const auto& sheet : book.sheets) {
        const Worksheet* written = sheet.get();
        streamed.append({sheet->partName_, [written, &strings, &sheetWriter](const PieceSink& sink) {
                             // A caller's own writer is not given the string table, so it has to
                             // put its texts in the sheet itself.
                             if (sheetWriter) {
                                 sheetWriter(*written, sink);
                             } else {
                                 SheetIo::write(*written, strings, sink);
                             }
                         }});
        // Every formula cell is among those the sheet keeps; a kept one may have lost its formula since.
        for (const FormulaIndex::Entry& entry : sheet->formulaCells_.entries()) {
            const Cell* cell = sheet->findCell({entry.row, entry.column});
            hasFormulas = hasFormulas || (cell && cell->hasFormula());
        }
    }

    QString sharedStringsPart;
    QString stylesPart;
    for (const package::Relationship& relationship : package::relationships(relationships)) {
        const QString part = package::resolveTarget(book.workbookPart, relationship.target);
        if (relationship.type == QStringLiteral("sharedStrings")) {
            sharedStringsPart = part;
        } else if (relationship.type == QStringLiteral("styles")) {
            stylesPart = part;
        } else if (relationship.type == QStringLiteral("calcChain")) {
            // The order of calculation names cells by place; once cells have moved it would mislead.
            package.remove(part);
            package::removeContentType(contentTypes, part);
            // The part, its content type and its relationship go together, or the package would
            // point at something absent.
            relationship.node.parent().remove_child(relationship.node);
        }
    }
    if (sharedStringsPart.isEmpty()) {
        // A book without shared strings gets the part next to its workbook part, since the sheets
        // written above refer to it.
        sharedStringsPart = package::resolveTarget(book.workbookPart, QStringLiteral("sharedStrings.xml"));
        package::addRelationship(relationships, QStringLiteral("sharedStrings"),
                                 package::relativeTarget(book.workbookPart, sharedStringsPart));
    }
    package::setContentType(contentTypes, sharedStringsPart,
                            QString::fromLatin1(package::contentType::kSharedStrings));
    streamed.append(
        {sharedStringsPart, [&strings](const PieceSink& sink) { writeSharedStrings(strings.items, sink); }});
    package.put(stylesPart, book.styles.serialize());

    if (hasFormulas) {
        // Formulas keep the values last computed for them; the program that opens the file computes anew.
        pugi::xml_node root = workbook.document_element();
        pugi::xml_node calcPr = xml::child(root, "calcPr");
        if (!calcPr) {
            // The schema fixes the order of the workbook's children, so calcPr goes after the last
            // of these that is present: with sheets and definedNames, after definedNames.
            pugi::xml_node after = xml::child(root, "sheets");
            for (const char* name : {"functionGroups", "externalReferences", "definedNames"}) {
                after = xml::child(root, name) ? xml::child(root, name) : after;
            }
            calcPr = root.insert_child_after(xml::qualified(root, "calcPr").constData(), after);
        }
        // Removed first so an existing value does not leave the attribute there twice.
        calcPr.remove_attribute("fullCalcOnLoad");
        calcPr.append_attribute("fullCalcOnLoad").set_value("1");
    }
    package.put(book.workbookPart, xml::serialize(workbook));
    package.put(book.relationshipsPart, xml::serialize(relationships));
    package.put(QString::fromLatin1(package::kContentTypes), xml::serialize(contentTypes));
    return package.write(device, streamed);
}

Status Workbook::save(const QString& path) const {
    return saveFile(path, [this](QIODevice& device) { return write(device); });
}

Status Workbook::saveFile(const QString& path, const FileWriter& writer) {
    // QSaveFile writes to a temporary file and renames it on commit(). An early return drops that
    // file and leaves the one at path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return cannotSave(path, file.errorString());
    }
    if (Status written = writer(file); !written.ok()) {
        return written;
    }
    if (!file.commit()) {
        return cannotSave(path, file.errorString());
    }
    return Status::success();
}

Result<ShownFile> Workbook::showToUser(const QString& title) const {
    return showFile(title, fileExtension(), [this](QIODevice& device) { return write(device); });
}

Result<ShownFile> Workbook::showFile(const QString& title, const QString& extension,
                                     const FileWriter& writer) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    if (!QDir().mkpath(folder)) {
        return Status::failure(
            QStringLiteral("No se puede crear la carpeta %1.").arg(QDir::toNativeSeparators(folder)));
    }
    const QString base = fileBaseName(title);
    // The first try is the plain name, then "Informe (2)", "Informe (3)" and so on up to 9999.
    for (int number = 1; number < 10000; ++number) {
        const QString name = number == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(number);
        const QString path = QDir(folder).filePath(name + u'.' + extension);
        QFile file(path);
        // NewOnly: another program creating the same name meanwhile makes this attempt fail, not overwrite.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Only a name already taken is worth another number; an error such as a missing
            // permission would repeat each time.
            if (file.exists()) {
                continue;
            }
            return cannotSave(path, file.errorString());
        }
        Status written = writer(file);
        // Flushing brings out write errors still hidden in the buffer, such as a full disk, before
        // the file counts as written.
        if (written.ok() && !file.flush()) {
            written = cannotSave(path, file.errorString());
        }
        if (!written.ok()) {
            // NewOnly guarantees that this call created the file, so removing the partial one
            // cannot delete somebody else's.
            file.remove();
            return written;
        }
        // Closed before it is opened for the user, so the other program finds it complete and not
        // held open here. A failure to open it does not remove the file.
        file.close();
        return ShownFile{path, openDocument(path)};
    }
    return Status::failure(QStringLiteral("No se ha encontrado un nombre libre para el libro en %1.")
                               .arg(QDir::toNativeSeparators(folder)));
}

} // namespace dovra::spreadsheet
