#pragma once

#include <spreadsheet/status.h>

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

namespace dovra::spreadsheet::xml {

// Parses one part of a workbook. Entities are never expanded and a document type declaration is
// refused, so a hostile part cannot grow or reach outside the file.
Status parse(const QByteArray& data, pugi::xml_document& document, const QString& partName);

QByteArray serialize(const pugi::xml_document& document);
// The declaration every part starts with.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Appends UTF-8 text escaped as an element's text, or as an attribute value between double quotes.
void appendEscapedText(QByteArray& out, QByteArrayView text);
void appendEscapedAttribute(QByteArray& out, QByteArrayView text);

// An element's name without its namespace prefix, so parts written with prefixes read the same.
const char* localName(const pugi::xml_node& node);
pugi::xml_node child(const pugi::xml_node& parent, const char* name);
pugi::xml_node nextSibling(const pugi::xml_node& node, const char* name);
// A new child `name` placed after the last child named in `predecessors` (first when there is none), as
// the parts' schemas order their elements.
pugi::xml_node insertInOrder(pugi::xml_node parent, const char* name,
                             std::initializer_list<const char*> predecessors);
// A new element named like its siblings, with the parent's namespace prefix when it has one.
QByteArray qualified(const pugi::xml_node& parent, const char* name);

// Text of the cells, where characters XML cannot carry stand as "_xHHHH_".
QString decodeCellText(const char* text);
QByteArray encodeCellText(const QString& text);

inline QString toQString(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace dovra::spreadsheet::xml
