#pragma once

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRect;
class QWidget;

// The fields of a window that enters one record of the incidence register (an incidence, an audit
// non-conformity), built alike in each.
namespace dovra {

// The caption "name" above a field, 4000 by 240 twips with its top left at x, y.
QLabel* addEntryCaption(QWidget& window, const char* name, const char* text, int x, int y);

// What differs in the row under the title band: the number's caption, and where the entry date and the
// detector's caption stand.
struct EntryHeading {
    const char* numberCaption;
    int dateX;
    const char* detectorCaption;
    int detectorX;
};

struct EntryHeadingFields {
    QLineEdit* TxtCodigo = nullptr;
    QDateEdit* dtpFAlta = nullptr;
};

// The row under the title band: the record's number "TxtCodigo" at the left, shown only (locked, out of
// the tab order), the entry date "dtpFAlta" with its calendar, and the detector's caption "Label4" (the
// detector itself is the window's own), each with its caption above it.
EntryHeadingFields addEntryHeading(QWidget& window, const EntryHeading& heading);

// A text of several lines "name" at place, its scroll bar always shown; Tab moves on from it.
QPlainTextEdit* addEntryText(QWidget& window, const char* name, const QRect& place);

} // namespace dovra
