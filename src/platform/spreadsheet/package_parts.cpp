/*
 * Reads and edits the XML that ties a package's parts together: relationship lists, which name the
 * parts a part uses, and the content types list, which says what each part is. Part names are
 * passed around without a leading slash, such as "xl/workbook.xml"; the slash is added only in the
 * content types list and in targets outside the source's folder. The path functions turn a
 * relationship's target into a part name and back. Nothing is kept between calls: the functions
 * work on the caller's documents.
 */
#include <spreadsheet/package_parts.h>

#include <spreadsheet/xml_support.h>

#include <QDir>
#include <cstring>

namespace dovra::spreadsheet::package {

namespace {

// The slash stays on, so "xl/workbook.xml" gives "xl/" and a name without a folder gives an empty
// string; callers can put a file name straight after it.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

QString partName(const QString& path) {
    return u'/' + path;
}

} // namespace

QList<Relationship> relationships(const pugi::xml_document& document) {
    QList<Relationship> found;
    const pugi::xml_node root = document.document_element();
    for (pugi::xml_node node = xml::child(root, "Relationship"); node;
         node = xml::nextSibling(node, "Relationship")) {
        Relationship relationship;
        relationship.node = node;
        relationship.id = QString::fromUtf8(node.attribute("Id").value());
        const QString type = QString::fromUtf8(node.attribute("Type").value());
        // The type is a long URI of which only the last segment is kept, so callers compare it
        // with short words such as "styles". Without a slash the index is -1 and the whole type
        // stays.
        relationship.type = type.mid(type.lastIndexOf(u'/') + 1);
        relationship.target = QString::fromUtf8(node.attribute("Target").value());
        relationship.external = QByteArray(node.attribute("TargetMode").value()) == "External";
        found.append(relationship);
    }
    return found;
}

QString addRelationship(pugi::xml_document& document, const QString& type, const QString& target) {
    QStringList ids;
    for (const Relationship& relationship : relationships(document)) {
        ids << relationship.id;
    }
    // The search starts one above the count and only goes up: with rId1 and rId3 taken it tries
    // rId3, then settles on rId4. Gaps below are not filled.
    int number = int(ids.size()) + 1;
    while (ids.contains(QStringLiteral("rId%1").arg(number))) {
        ++number;
    }
    const QString id = QStringLiteral("rId%1").arg(number);
    pugi::xml_node root = document.document_element();
    pugi::xml_node node = root.append_child(xml::qualified(root, "Relationship").constData());
    node.append_attribute("Id").set_value(id.toUtf8().constData());
    node.append_attribute("Type").set_value(
        (QString::fromLatin1(relationship::kBase) + type).toUtf8().constData());
    node.append_attribute("Target").set_value(target.toUtf8().constData());
    return id;
}

// Gives the part name a target stands for, seen from the folder of `source`, or an empty string
// when it names nothing in the package. From "xl/workbook.xml", "styles.xml" gives "xl/styles.xml"
// and "../docProps/app.xml" gives "docProps/app.xml"; a leading slash means the package's root.
QString resolveTarget(const QString& source, const QString& target) {
    if (target.isEmpty()) {
        return {};
    }
    const QString joined = target.startsWith(u'/') ? target.mid(1) : folderOf(source) + target;
    const QString clean = QDir::cleanPath(joined);
    // The path is already cleaned, so dots left in front mean that the target climbs above the
    // root. A name that merely begins with two dots is refused too.
    if (clean.startsWith(QStringLiteral("..")) || clean.startsWith(u'/') || clean == QStringLiteral(".")) {
        return {};
    }
    return clean;
}

// For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels".
QString relationshipsPartOf(const QString& part) {
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(part.lastIndexOf(u'/') + 1) +
           QStringLiteral(".rels");
}

QString relativeTarget(const QString& source, const QString& part) {
    const QString folder = folderOf(source);
    // A part outside the source's folder gets an absolute target, which resolveTarget reads back
    // to the same name.
    return part.startsWith(folder) ? part.mid(folder.size()) : u'/' + part;
}

// An entry for the part itself wins over the default for its extension, so all the overrides are
// looked through first. The result is empty when neither names a type.
QString contentTypeOf(const pugi::xml_document& contentTypes, const QString& part) {
    const pugi::xml_node root = contentTypes.document_element();
    for (pugi::xml_node node = xml::child(root, "Override"); node;
         node = xml::nextSibling(node, "Override")) {
        if (QString::fromUtf8(node.attribute("PartName").value())
                .compare(partName(part), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(node.attribute("ContentType").value());
        }
    }
    const QString extension = part.mid(part.lastIndexOf(u'.') + 1);
    for (pugi::xml_node node = xml::child(root, "Default"); node; node = xml::nextSibling(node, "Default")) {
        if (QString::fromUtf8(node.attribute("Extension").value()).compare(extension, Qt::CaseInsensitive) ==
            0) {
            return QString::fromUtf8(node.attribute("ContentType").value());
        }
    }
    return {};
}

// Changes the part's own entry where there is one, so that the part is not listed twice; a default
// for its extension is left alone and simply overruled.
void setContentType(pugi::xml_document& contentTypes, const QString& part, const QString& type) {
    pugi::xml_node root = contentTypes.document_element();
    for (pugi::xml_node node = xml::child(root, "Override"); node;
         node = xml::nextSibling(node, "Override")) {
        if (QString::fromUtf8(node.attribute("PartName").value())
                .compare(partName(part), Qt::CaseInsensitive) == 0) {
            node.attribute("ContentType").set_value(type.toUtf8().constData());
            return;
        }
    }
    pugi::xml_node node = root.append_child(xml::qualified(root, "Override").constData());
    node.append_attribute("PartName").set_value(partName(part).toUtf8().constData());
    node.append_attribute("ContentType").set_value(type.toUtf8().constData());
}

void removeContentType(pugi::xml_document& contentTypes, const QString& part) {
    pugi::xml_node root = contentTypes.document_element();
    for (pugi::xml_node node = xml::child(root, "Override"); node;
         node = xml::nextSibling(node, "Override")) {
        if (QString::fromUtf8(node.attribute("PartName").value())
                .compare(partName(part), Qt::CaseInsensitive) == 0) {
            root.remove_child(node);
            // The removed node no longer exists, so the loop must not step on from it.
            return;
        }
    }
}

} // namespace dovra::spreadsheet::package
