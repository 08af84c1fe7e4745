#pragma once

#include <QList>
#include <QString>
#include <pugixml.hpp>

namespace dovra::spreadsheet::package {

// Part names inside the container, without the leading "/".
constexpr const char* kContentTypes = "[Content_Types].xml";
constexpr const char* kRootRelationships = "_rels/.rels";

namespace contentType {
constexpr const char* kWorkbook =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr const char* kTemplate =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
constexpr const char* kMacroWorkbook = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
constexpr const char* kMacroTemplate = "application/vnd.ms-excel.template.macroEnabled.main+xml";
constexpr const char* kWorksheet =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr const char* kStyles = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
constexpr const char* kSharedStrings =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
} // namespace contentType

namespace relationship {
constexpr const char* kBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
} // namespace relationship

struct Relationship {
    pugi::xml_node node;
    QString id;
    QString type; // the last part of the type, "worksheet", "styles" ...
    QString target;
    bool external = false;
};

QList<Relationship> relationships(const pugi::xml_document& document);
// Adds a relationship of the standard type `type` and gives its new id.
QString addRelationship(pugi::xml_document& document, const QString& type, const QString& target);

// The part a relationship of `source` points to; empty when it points outside the container.
QString resolveTarget(const QString& source, const QString& target);
QString relationshipsPartOf(const QString& part);
QString relativeTarget(const QString& source, const QString& part);

QString contentTypeOf(const pugi::xml_document& contentTypes, const QString& part);
void setContentType(pugi::xml_document& contentTypes, const QString& part, const QString& type);
void removeContentType(pugi::xml_document& contentTypes, const QString& part);

} // namespace dovra::spreadsheet::package
