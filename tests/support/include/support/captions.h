#pragma once

#include <QStringList>

class QWidget;

namespace dovra::test {

// Whether the control is a part of one of Qt's compound controls (a combo box's text box or list, a date's
// or a number's text box, a calendar's grid) or of another window, rather than one of the window's own
// controls (which may stand inside a control of the program's own).
bool partOfQtControl(const QWidget& window, const QWidget& control);

// The texts of the window that their place cuts, each followed by the room it needs and the room it has,
// in pixels: one-line labels (and wrapped ones their height cuts), check boxes, option buttons, buttons
// with a caption, frame titles, list heads, tab bars that need arrows to show every tab, the items of
// large-icon views, the rows of small-icon and list views (each within its own row), the items of trees and
// the dates, times, numbers and codes of lists and grids in their columns (in their rows' font, beside their
// pictures), any text in a column of pictures (a column without a head whose cells show pictures shows them
// alone), the text a combo box shows, the whole text of a line edit, date fields too narrow for a whole date
// (named by the field) and month calendars smaller than their headings and days need. Hidden controls and
// pictures are left out, but not those on a page of a stacked widget (a tab widget's page not shown now).
QStringList cutCaptions(const QWidget& window);

// The controls of the window that lie over a sibling, in pairs: "a / b". A label counts for the room its
// text takes, a check box or option for its box and caption; empty labels and bare panels lie under other
// controls by design and are left out, and so does a picture under a control it holds whole (a
// background), but not one a control runs partly under. Qt's own parts of a control (a list's scroll bars, a
// date field's text box) are not walked.
QStringList overlappingControls(const QWidget& window);

// The controls of the window that reach past the edge of the panel, frame or window that holds them,
// which cuts them off there: "a reaches past the edge of b (by n)", in pixels; and the buttons, captions
// and fields that reach to the very edge of the window, a pixel or less from it: "[a] stands against the
// window's edge". What scrolls with a list or a scroll area is left out.
QStringList controlsBeyondTheirParents(const QWidget& window);

// The captions of the window (labels, check boxes, options) that stand on one line so close to the one
// before them that the two read as one text, no more than a space of their font apart: "captions read as one
// [a "text" / b "text"] (gap <= space)", in pixels. A label in a box of its own is left out; captions that
// lie over each other are told as overlapping.
QStringList captionsReadAsOne(const QWidget& window);

// The four above.
QStringList layoutFaults(const QWidget& window);

// The columns of a file dialog's detailed list that do not read whole at the dialog's size: a column that
// lies wholly or partly beyond the list's right edge (behind a sideways scroll), and a size, kind or date
// wider than its column (the heads are checked as every list's are). Names are left out: a list of files
// may shorten a long name.
QStringList cutFileColumns(const QWidget& dialog);

} // namespace dovra::test
