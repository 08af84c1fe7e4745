/*
 * Holds the workbook's styles as an XML document that is edited in place, with the fonts, formats
 * and date flags read from it kept alongside for quick lookup. Loading parses the document and
 * then indexes it, and the lookups rest on that index. A cell names its format by position, so a
 * new look is made by copying an existing format, changing one attribute and appending the copy;
 * numbers already given to cells stay valid. Dates and fills remember the formats they made, so
 * asking again for the same look returns the same number.
 */
#include <spreadsheet/style_sheet.h>

#include <spreadsheet/value_text.h>
#include <spreadsheet/xml_support.h>

#include <QMap>
#include <array>
#include <cstring>

namespace dovra::spreadsheet {

namespace {

// The spreadsheet's default palette, colour indexes 1 to 56.
constexpr std::array<QRgb, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Compared byte for byte with the codes in the file, so the same format spelled in capitals is not
// recognised and a new entry is added.
constexpr const char* kDateFormatCode = "dd/mm/yyyy";

// A snapshot of handles: nodes appended afterwards are not in the list, so callers ask again when
// they need the new count.
QList<pugi::xml_node> children(const pugi::xml_node& parent, const char* name) {
    QList<pugi::xml_node> found;
    for (pugi::xml_node node = xml::child(parent, name); node; node = xml::nextSibling(node, name)) {
        found.append(node);
    }
    return found;
}

// Counts the children afresh instead of adding one, so a wrong count in a loaded file is put right
// as well.
void updateCount(pugi::xml_node section, const char* itemName) {
    const auto count = children(section, itemName).size();
    (section.attribute("count") ? section.attribute("count") : section.append_attribute("count"))
        .set_value(qulonglong(count));
}

// Reuses an attribute that is there, because a second one of the same name would make the XML
// malformed.
void setOrAdd(pugi::xml_node node, const char* name, unsigned value) {
    (node.attribute(name) ? node.attribute(name) : node.append_attribute(name)).set_value(value);
}

} // namespace

// The smallest set whose references all resolve: the single format points to font, fill, border
// and base style 0. The first two fills are the reserved ones, so the first colour added becomes
// fill 2.
QByteArray StyleSheet::emptyStylesXml() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        "borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
        "xfId=\"0\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>");
}

Status StyleSheet::load(const QByteArray& xml) {
    const Status parsed = xml::parse(xml, document_, QStringLiteral("de estilos"));
    if (!parsed.ok()) {
        return parsed;
    }
    // Compares the local name, so a root element with a namespace prefix is accepted too.
    if (std::strcmp(xml::localName(document_.document_element()), "styleSheet") != 0) {
        return Status::failure(QStringLiteral("La parte de estilos del libro no es válida."));
    }
    index();
    return Status::success();
}

QByteArray StyleSheet::serialize() const {
    return xml::serialize(document_);
}

void StyleSheet::index() {
    const pugi::xml_node root = document_.document_element();
    // Collected first, because telling whether a format is a date takes the code behind its
    // number. A number without an entry, such as a built-in one, is passed on with an empty code.
    QMap<int, QString> codes;
    for (const pugi::xml_node& format : children(xml::child(root, "numFmts"), "numFmt")) {
        codes.insert(format.attribute("numFmtId").as_int(),
                     QString::fromUtf8(format.attribute("formatCode").value()));
    }
    fonts_.clear();
    for (const pugi::xml_node& font : children(xml::child(root, "fonts"), "font")) {
        CellFont cellFont;
        cellFont.family = QString::fromUtf8(xml::child(font, "name").attribute("val").as_string("Calibri"));
        cellFont.points = xml::child(font, "sz").attribute("val").as_double(11);
        // A size outside 1 to 409 points is replaced by the same 11 used when the size is missing.
        if (cellFont.points < 1 || cellFont.points > 409) {
            cellFont.points = 11;
        }
        const pugi::xml_node bold = xml::child(font, "b");
        const pugi::xml_node italic = xml::child(font, "i");
        // The element alone means yes, as in <b/>; with val="0" it means no, and so does its
        // absence.
        cellFont.bold = bold && bold.attribute("val").as_bool(true);
        cellFont.italic = italic && italic.attribute("val").as_bool(true);
        fonts_.push_back(cellFont);
    }
    // Both lists run parallel to the xf elements, and a format number is a position in them, so
    // whatever adds to one has to add to the other.
    formats_.clear();
    dates_.clear();
    for (const pugi::xml_node& format : children(xml::child(root, "cellXfs"), "xf")) {
        const int id = format.attribute("numFmtId").as_int();
        formats_.push_back(format);
        dates_.push_back(isDateFormat(id, codes.value(id)));
    }
    if (formats_.empty()) {
        // Cells always name a format; a formats part without any still needs the default one.
        pugi::xml_node cellXfs = section("cellXfs", {"numFmts", "fonts", "fills", "borders", "cellStyleXfs"});
        pugi::xml_node format = cellXfs.append_child(xml::qualified(cellXfs, "xf").constData());
        format.append_attribute("numFmtId").set_value(0);
        updateCount(cellXfs, "xf");
        formats_.push_back(format);
        dates_.push_back(false);
    }
}

// Falls back step by step: an unknown format uses font 0, an unknown font the first one, and
// without any fonts the answer is Calibri.
CellFont StyleSheet::font(quint32 format) const {
    const quint32 fontId = format < formats_.size() ? formats_[format].attribute("fontId").as_uint() : 0;
    if (fontId < fonts_.size()) {
        return fonts_[fontId];
    }
    return fonts_.empty() ? CellFont{QStringLiteral("Calibri")} : fonts_.front();
}

std::optional<QRgb> StyleSheet::paletteColor(int index) const {
    if (index < 1 || index > 56) {
        return std::nullopt;
    }
    const pugi::xml_node indexed = xml::child(
        xml::child(xml::child(document_.document_element(), "colors"), "indexedColors"), "rgbColor");
    // The node found above is the first rgbColor, so its parent is the palette element; a workbook
    // without its own palette gives an empty list.
    const QList<pugi::xml_node> custom = children(indexed.parent(), "rgbColor");
    if (custom.size() >= 64) {
        // The workbook's palette numbers its colours from 8 on, in the order of the classic indexes.
        bool ok = false;
        // Index 3 reads entry 10, and index 56 reads entry 63, the last that the size test
        // guarantees. An entry that is not hexadecimal falls through to the default palette, where
        // index 3 is red.
        const uint argb = QByteArray(custom[index + 7].attribute("rgb").value()).toUInt(&ok, 16);
        if (ok) {
            return QRgb(argb & 0xFFFFFF);
        }
    }
    return kPalette[std::size_t(index - 1)];
}

// Gives #RRGGBB for a solid fill whose colour is written as rgb or as an index, and an empty
// string otherwise. The alpha byte is dropped and zeros are padded: FF00CC99 becomes #00CC99.
QString StyleSheet::fillColor(quint32 format) const {
    if (format >= formats_.size()) {
        return {};
    }
    const QList<pugi::xml_node> fills = children(xml::child(document_.document_element(), "fills"), "fill");
    const qsizetype fillId = formats_[format].attribute("fillId").as_int();
    if (fillId < 0 || fillId >= fills.size()) {
        return {};
    }
    const pugi::xml_node pattern = xml::child(fills[fillId], "patternFill");
    if (std::strcmp(pattern.attribute("patternType").value(), "solid") != 0) {
        return {};
    }
    const pugi::xml_node color = xml::child(pattern, "fgColor");
    std::optional<QRgb> rgb;
    if (color.attribute("rgb")) {
        bool ok = false;
        const uint argb = QByteArray(color.attribute("rgb").value()).toUInt(&ok, 16);
        rgb = ok ? std::optional<QRgb>(argb & 0xFFFFFF) : std::nullopt;
    } else if (color.attribute("indexed")) {
        // File indexes 8 to 63 correspond to palette indexes 1 to 56, so 10 becomes 3. An index
        // outside the palette, such as 64, gives no colour.
        rgb = paletteColor(color.attribute("indexed").as_int() - 7);
    }
    return rgb ? QStringLiteral("#%1").arg(*rgb, 6, 16, QLatin1Char('0')).toUpper() : QString();
}

// The predecessors matter only when the section has to be created: they name the elements it must
// come after, as the schema fixes the order.
pugi::xml_node StyleSheet::section(const char* name, std::initializer_list<const char*> predecessors) {
    pugi::xml_node root = document_.document_element();
    pugi::xml_node existing = xml::child(root, name);
    return existing ? existing : xml::insertInOrder(root, name, predecessors);
}

// The copy keeps everything else of the base format, so a date that gets a fill keeps its date
// format and font. An unknown base counts as format 0.
quint32 StyleSheet::addFormat(quint32 basedOn, const char* attribute, unsigned value,
                              const char* applyAttribute) {
    pugi::xml_node cellXfs = xml::child(document_.document_element(), "cellXfs");
    const pugi::xml_node original = formats_[basedOn < formats_.size() ? basedOn : 0];
    // It has to go at the end: the number returned is the position in cellXfs, and inserting
    // earlier would shift the formats of cells already written.
    pugi::xml_node copy = cellXfs.append_copy(original);
    setOrAdd(copy, attribute, value);
    // Removed first, so that the attribute ends up as 1 even where the base format had switched it
    // off.
    copy.remove_attribute(applyAttribute);
    copy.append_attribute(applyAttribute).set_value("1");
    updateCount(cellXfs, "xf");
    const quint32 added = quint32(formats_.size());
    formats_.push_back(copy);
    // Any change of numFmtId is taken to give a date, which holds because withDateFormat() is the
    // one caller that changes it. Setting another number format through here would need a
    // different test.
    dates_.push_back(std::strcmp(attribute, "numFmtId") == 0 || isDate(basedOn));
    return added;
}

int StyleSheet::dateNumberFormat() {
    if (dateNumberFormat_ >= 0) {
        return dateNumberFormat_;
    }
    pugi::xml_node numFmts = section("numFmts", {});
    // Custom number formats start at 164, the numbers below being reserved for built-in ones. If
    // the file already uses 164 and 170, the new format gets 171.
    int id = 164;
    for (const pugi::xml_node& format : children(numFmts, "numFmt")) {
        if (std::strcmp(format.attribute("formatCode").value(), kDateFormatCode) == 0) {
            return dateNumberFormat_ = format.attribute("numFmtId").as_int();
        }
        id = qMax(id, format.attribute("numFmtId").as_int() + 1);
    }
    pugi::xml_node format = numFmts.append_child(xml::qualified(numFmts, "numFmt").constData());
    format.append_attribute("numFmtId").set_value(id);
    format.append_attribute("formatCode").set_value(kDateFormatCode);
    updateCount(numFmts, "numFmt");
    return dateNumberFormat_ = id;
}

quint32 StyleSheet::withDateFormat(quint32 format) {
    // A format that is already a date is returned as it is, so it keeps its own way of showing
    // dates.
    if (isDate(format)) {
        return format;
    }
    if (const auto found = dateFormats_.constFind(format); found != dateFormats_.constEnd()) {
        return *found;
    }
    const quint32 added = addFormat(format, "numFmtId", unsigned(dateNumberFormat()), "applyNumberFormat");
    dateFormats_.insert(format, added);
    return added;
}

// Remembers the result by base format and colour together, since the same colour over a date and
// over a plain number needs two formats. A fill that the base already had is replaced in the copy.
quint32 StyleSheet::withFill(quint32 format, QRgb color) {
    const QPair<quint32, QRgb> key{format, color};
    if (const auto found = fillFormats_.constFind(key); found != fillFormats_.constEnd()) {
        return *found;
    }
    pugi::xml_node fills = section("fills", {"numFmts", "fonts"});
    if (children(fills, "fill").isEmpty()) {
        // The first two fills are reserved: none and the grey pattern.
        for (const char* pattern : {"none", "gray125"}) {
            fills.append_child(xml::qualified(fills, "fill").constData())
                .append_child(xml::qualified(fills, "patternFill").constData())
                .append_attribute("patternType")
                .set_value(pattern);
        }
    }
    pugi::xml_node fill = fills.append_child(xml::qualified(fills, "fill").constData());
    pugi::xml_node pattern = fill.append_child(xml::qualified(fills, "patternFill").constData());
    pattern.append_attribute("patternType").set_value("solid");
    // The opaque alpha byte also keeps the text at eight digits, because number() does not pad:
    // 0x0000FF gives FF0000FF.
    const QByteArray argb = QByteArray::number(0xFF000000u | color, 16).toUpper();
    pattern.append_child(xml::qualified(fills, "fgColor").constData())
        .append_attribute("rgb")
        .set_value(argb.constData());
    pattern.append_child(xml::qualified(fills, "bgColor").constData())
        .append_attribute("indexed")
        .set_value(64);
    updateCount(fills, "fill");
    // The new fill was appended last, so its id is the count less one: after the two reserved
    // fills, the first colour gets 2.
    const quint32 added =
        addFormat(format, "fillId", unsigned(children(fills, "fill").size() - 1), "applyFill");
    fillFormats_.insert(key, added);
    return added;
}

} // namespace dovra::spreadsheet
