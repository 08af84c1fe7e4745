#pragma once

#include <spreadsheet/status.h>

#include <QHash>
#include <QRgb>
#include <QString>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace dovra::spreadsheet {

struct CellFont {
    QString family;
    double points = 11;
    bool bold = false;
    bool italic = false;
};

// The workbook's formats part: which cell formats show dates, their fonts, and the new formats that
// writing dates and fill colours needs (each made once and reused).
class StyleSheet {
public:
    Status load(const QByteArray& xml);
    QByteArray serialize() const;
    static QByteArray emptyStylesXml();

    quint32 formatCount() const { return quint32(formats_.size()); }
    bool isDate(quint32 format) const { return format < dates_.size() && dates_[format]; }
    CellFont font(quint32 format) const;
    CellFont defaultFont() const { return font(0); }

    // A colour of the classic 56-colour palette (index 1 to 56), from the workbook's own palette when it
    // has one.
    std::optional<QRgb> paletteColor(int index) const;

    // The solid fill of a format as "#RRGGBB"; empty when it has none.
    QString fillColor(quint32 format) const;

    // The format `format` with the short date form, or with a solid fill of `color`.
    quint32 withDateFormat(quint32 format);
    quint32 withFill(quint32 format, QRgb color);

private:
    void index();
    pugi::xml_node section(const char* name, std::initializer_list<const char*> predecessors);
    quint32 addFormat(quint32 basedOn, const char* attribute, unsigned value, const char* applyAttribute);
    int dateNumberFormat();

    pugi::xml_document document_;
    std::vector<pugi::xml_node> formats_;
    std::vector<bool> dates_;
    std::vector<CellFont> fonts_;
    QHash<quint32, quint32> dateFormats_;
    QHash<QPair<quint32, QRgb>, quint32> fillFormats_;
    int dateNumberFormat_ = -1;
};

} // namespace dovra::spreadsheet
