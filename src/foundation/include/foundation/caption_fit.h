#pragma once

#include <QRect>

class QAbstractItemView;
class QDateTimeEdit;
class QLabel;
class QString;
class QWidget;

// Window geometry comes in twips drawn for a smaller font than today's desktops give: a caption may need
// more room than its control was given. Each window widens such controls into the free room beside them
// as it appears, so positions stay and texts read whole.
namespace dovra {

// The room a control's content takes in its parent: a label's text where its alignment puts it, a check
// box's or option's box and caption from its left, the whole control otherwise.
QRect takenRoom(const QWidget& control);

// Whether the control lies under the controls over it by design: a picture, an empty label, a bare frame
// or panel.
bool liesUnder(const QWidget& control);

// Whether the control is a picture: a label that shows an image and no text.
bool isPicture(const QWidget& control);

// Whether another control's room reaches partly under the picture: a picture lies under a text only as
// its background, holding the whole of it; a text that runs on under a picture beside it is hidden there.
bool runsUnder(const QRect& room, const QWidget& picture);

// Whether the control's children are controls of the window (a plain panel, a frame, a tab page), as
// against Qt's own parts of a list, a date field, a tab bar.
bool holdsControls(const QWidget& control);

// The width the control needs to show its whole text: a one-line label, a check box, an option, a button
// with a caption, a date field or a control holding one; 0 for the others.
int neededWidth(const QWidget& control);

// How many pixels the date field's box lacks to show its whole date; 0 or less when it shows it whole.
int dateShortfall(const QDateTimeEdit& date);

// Widens each control of the window that its place cuts (neededWidth) into the room beside it, on the side
// its text runs to, when that room lies inside its parent and clear of every other control; a control
// without such room stays as it was.
void widenCutControls(QWidget& window);

// Grows the control by wider and taller pixels, its window with it: what lies below the control moves down,
// what lies right of it moves right and what spans it widens. Nothing changes for 0 and 0.
void growInWindow(QWidget& control, int wider, int taller);

// What shares an item's cell with its text, and the text's weight.
struct ItemCell {
    bool picture = false; // a picture at the view's small size before the text
    bool check = false;   // a check box before the text
    bool bold = false;
};

// The width an item of the view takes to show text whole, with the room the style leaves around it and
// what shares its cell.
int itemTextWidth(const QAbstractItemView& view, const QString& text, const ItemCell& cell = {});

// A title band's title in its font's size, or smaller where its whole text would not fit the band's width
// otherwise (a long title with today's fonts).
void fitTitleBand(QLabel& title);

} // namespace dovra
