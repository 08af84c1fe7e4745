/*
 * Lays out the fields that entry windows have in common: captions, the heading with number and
 * date, and multi-line text boxes. Each widget is created as a child of the window passed in,
 * which therefore owns it, and gets an object name by which it can be found.
 */
#include <incidences/entry_fields.h>

#include <foundation/date_box.h>
#include <foundation/twips.h>
#include <reports/entry_window.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace dovra {
namespace {

// The top of the heading's fields, in twips; their captions stand above it.
constexpr int kTop = 960;
// Subtracted from kTop to place the heading's captions: 960 - 240 = 720, so each caption ends
// exactly where its field begins.
constexpr int kCaptionHeight = 240;

} // namespace

QLabel* addEntryCaption(QWidget& window, const char* name, const char* text, int x, int y) {
    auto* label = new QLabel(QString::fromUtf8(text), &window);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(twipsRect(x, y, 4000, kCaptionHeight));
    return label;
}

// For the detector only the caption is placed here; no field is created for it, as the returned
// structure is filled just with the number and the date.
EntryHeadingFields addEntryHeading(QWidget& window, const EntryHeading& heading) {
    EntryHeadingFields fields;
    addEntryCaption(window, "Label1", heading.numberCaption, 360, kTop - kCaptionHeight);
    fields.TxtCodigo = addShownLine(window, "TxtCodigo", twipsRect(360, kTop, 1455, 285));

    // As wide as a whole date needs.
    addEntryCaption(window, "Label2", "Fecha de alta", heading.dateX, kTop - kCaptionHeight);
    fields.dtpFAlta = new DateBox(&window);
    fields.dtpFAlta->setObjectName(QStringLiteral("dtpFAlta"));
    fields.dtpFAlta->setGeometry(twipsRect(heading.dateX, kTop, 1530, 285));

    addEntryCaption(window, "Label4", heading.detectorCaption, heading.detectorX, kTop - kCaptionHeight);
    return fields;
}

QPlainTextEdit* addEntryText(QWidget& window, const char* name, const QRect& place) {
    auto* box = new QPlainTextEdit(&window);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of writing a tab character into the text.
    box->setTabChangesFocus(true);
    return box;
}

} // namespace dovra
