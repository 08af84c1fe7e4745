/*
 * A date editor that holds back typed digits and separators and reads them as one date when the
 * typing ends. keyPressEvent() gathers them in keys_ and shows them raw; Enter, other keys, the
 * mouse, the wheel or loss of focus lead to takeTypedDate(), which sets the date, returns to held_
 * when the day does not exist, or replays the keys into QDateEdit when they make no whole date.
 * The held fields describe the box before the first key, so they are taken only while keys_ is
 * empty.
 */
#include <foundation/date_box.h>

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace dovra {

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
}

// Runs at the first key or mouse press, and the flag keeps the signals from being connected twice.
// calendarWidget() gives null unless the calendar popup is enabled, which the constructor has
// done.
void DateBox::hookCalendar() {
    if (calendarHooked_) {
        return;
    }
    calendarHooked_ = true;
    // A day picked in the calendar is no typing.
    connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] { startTyping(); });
    connect(calendarWidget(), &QCalendarWidget::activated, this, [this] { startTyping(); });
}

DateBox::DateBox(const QDate& date, QWidget* parent) : DateBox(parent) {
    setDate(date);
}

// True only for a complete date that names no real day, such as 31/02/2024. Unfinished text such
// as 31/02/20 gives false and is left to QDateEdit.
bool DateBox::IsImpossibleDate(const QString& text) {
    static const QRegularExpression partes(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch fecha = partes.match(text);
    return fecha.hasMatch() &&
           !QDate(fecha.captured(3).toInt(), fecha.captured(2).toInt(), fecha.captured(1).toInt()).isValid();
}

// Keys that form no whole date give nullopt, while a whole date that does not exist gives an
// invalid QDate; takeTypedDate() treats the two differently. Both 05032024 and 5.3.2024 give 5
// March 2024.
std::optional<QDate> DateBox::TypedDate(const QString& keys) {
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch parts = separated.match(keys);
    if (!parts.hasMatch()) {
        parts = digits.match(keys);
    }
    if (!parts.hasMatch()) {
        return std::nullopt;
    }
    return QDate(parts.captured(3).toInt(), parts.captured(2).toInt(), parts.captured(1).toInt());
}

// The editor would otherwise move the day of a date that does not exist to the last of the month.
QValidator::State DateBox::validate(QString& input, int& pos) const {
    if (IsImpossibleDate(input)) {
        return QValidator::Intermediate;
    }
    return QDateEdit::validate(input, pos);
}

// An impossible date is left unrepaired, so that takeTypedDate() can still recognise it and put
// held_ back.
void DateBox::fixup(QString& input) const {
    if (!IsImpossibleDate(input)) {
        QDateEdit::fixup(input);
    }
}

void DateBox::startTyping() {
    held_ = date();
    keys_.clear();
}

// Restores the text, cursor and selection from before the first key, then feeds the keys in one by
// one, so that a partial entry such as 12 is read by the editor's own rules for the part it was
// typed in.
void DateBox::replayKeys() {
    QLineEdit* line = lineEdit();
    line->setText(heldText_);
    if (heldAnchor_ == heldCursor_) {
        line->setCursorPosition(heldCursor_);
    } else {
        // A negative length selects backwards, which leaves the cursor at heldCursor_ again.
        line->setSelection(heldAnchor_, heldCursor_ - heldAnchor_);
    }
    for (const QChar key : std::as_const(keys_)) {
        const int code = key.isDigit() ? Qt::Key_0 + key.digitValue() : key.unicode();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(key));
        // Calls the base class directly: this class's own handler would gather the keys again.
        QDateEdit::keyPressEvent(&press);
    }
}

void DateBox::takeTypedDate() {
    if (!keys_.isEmpty()) {
        const std::optional<QDate> typed = TypedDate(keys_);
        if (typed) {
            setDate(typed->isValid() ? *typed : held_);
        } else {
            replayKeys();
        }
    }
    // Checked even when no keys were held, since the editor's own text may name a day that does
    // not exist.
    if (IsImpossibleDate(text())) {
        setDate(held_);
    }
    // Empties keys_, so that the second call in the focus and Enter handlers does not apply them
    // again.
    startTyping();
}

void DateBox::focusInEvent(QFocusEvent* event) {
    startTyping();
    QDateEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    // The keys go to the editor before it reads its text on leaving.
    takeTypedDate();
    QDateEdit::focusOutEvent(event);
    takeTypedDate();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    hookCalendar();
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken before the editor handles Enter, so that it works on the finished date, and again
        // afterwards in case its text ends up as an impossible one.
        takeTypedDate();
        QDateEdit::keyPressEvent(event);
        takeTypedDate();
        return;
    }
    const bool typed =
        text.size() == 1 && (text.at(0).isDigit() || QStringLiteral("/.-").contains(text.at(0)));
    // Backspace is handled here only while there are held keys to take back; otherwise it goes to
    // the editor.
    if (typed || (event->key() == Qt::Key_Backspace && !keys_.isEmpty())) {
        QLineEdit* line = lineEdit();
        if (keys_.isEmpty()) {
            held_ = date();
            heldText_ = line->text();
            heldCursor_ = line->cursorPosition();
            // The anchor is the end of the selection away from the cursor: with 3 to 5 selected, a
            // cursor at 3 gives 5 and a cursor at 5 gives 3. Without a selection it equals the
            // cursor.
            heldAnchor_ = line->hasSelectedText() && line->selectionStart() == heldCursor_
                              ? line->selectionEnd()
                          : line->hasSelectedText() ? line->selectionStart()
                                                    : heldCursor_;
        }
        if (typed) {
            keys_ += text;
        } else {
            keys_.chop(1);
        }
        if (keys_.isEmpty()) {
            // Every key typed taken back: the box is as it was.
            line->setText(heldText_);
            setDate(held_);
        } else {
            // Shown as typed: the editor reads them once the typing ends.
            const QSignalBlocker quiet(line);
            line->setText(keys_);
        }
        event->accept();
        return;
    }
    // Shift alone must not end the typing, as some keyboards need it for a separator.
    if (event->key() == Qt::Key_Shift) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // Arrows, Tab between the parts, page keys: the user changes a part, not typing a whole date.
    takeTypedDate();
    QDateEdit::keyPressEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    hookCalendar();
    takeTypedDate();
    QDateEdit::mousePressEvent(event);
}

void DateBox::wheelEvent(QWheelEvent* event) {
    takeTypedDate();
    QDateEdit::wheelEvent(event);
}

} // namespace dovra
