#include <foundation/date_box.h>

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>

namespace dovra {

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
}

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

bool DateBox::IsImpossibleDate(const QString& text) {
    static const QRegularExpression partes(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch fecha = partes.match(text);
    return fecha.hasMatch() &&
           !QDate(fecha.captured(3).toInt(), fecha.captured(2).toInt(), fecha.captured(1).toInt()).isValid();
}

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

void DateBox::fixup(QString& input) const {
    if (!IsImpossibleDate(input)) {
        QDateEdit::fixup(input);
    }
}

void DateBox::startTyping() {
    held_ = date();
    keys_.clear();
}

void DateBox::takeTypedDate() {
    const std::optional<QDate> typed = TypedDate(keys_);
    if (typed) {
        setDate(typed->isValid() ? *typed : held_);
    } else if (IsImpossibleDate(text())) {
        setDate(held_);
    }
    startTyping();
}

void DateBox::focusInEvent(QFocusEvent* event) {
    startTyping();
    QDateEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    QDateEdit::focusOutEvent(event);
    takeTypedDate();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    hookCalendar();
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QDateEdit::keyPressEvent(event);
        takeTypedDate();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        keys_.chop(1);
    } else if (text.size() == 1 && (text.at(0).isDigit() || QStringLiteral("/.-").contains(text.at(0)))) {
        keys_ += text;
    } else if (event->key() != Qt::Key_Shift) {
        // Arrows, Tab between the parts, page keys: the user changes a part, not typing a whole date.
        startTyping();
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    hookCalendar();
    keys_.clear();
    QDateEdit::mousePressEvent(event);
}

void DateBox::wheelEvent(QWheelEvent* event) {
    keys_.clear();
    QDateEdit::wheelEvent(event);
}

} // namespace dovra
