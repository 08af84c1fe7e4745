#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>
#include <optional>

namespace dovra {

// The program's date box: the date reads "dd/MM/yyyy" (the year whole) and a calendar drops down. A whole
// date typed into it ("31/03/2025", "31032025") is taken as typed once the box is left or Enter is pressed,
// whichever part the cursor stood in, where the editor alone would drop digits into full parts and keep
// the rest. A typed date that does not exist ("31/02/2025") is never taken nor bent into another one: the
// box shows again the date it held before the typing. While the keys are typed the box shows them as they
// are, never a date the editor would make of them on the way; keys that name no whole date change the
// parts they were typed into, as the editor does, once the typing ends.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent);

    // True when text names a day, a month and a whole year and no such date exists.
    static bool IsImpossibleDate(const QString& text);
    // The date that keys typed one after the other name: day, month and whole year with "/", "-" or "."
    // between them, or eight digits; nullopt when they name no whole date, a null date when they name one
    // that does not exist.
    static std::optional<QDate> TypedDate(const QString& keys);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // What the keys typed since the box took the focus name: that date, or the one held before; keys that
    // name no whole date go to the editor's parts.
    void takeTypedDate();
    void startTyping();
    // Gives the editor the keys typed, from the text and cursor it had when they began.
    void replayKeys();
    // The calendar is made when the box is first pressed or typed into, the only ways it drops down: a
    // window of many date boxes opens without building a calendar for each.
    void hookCalendar();

    QDate held_;
    QString keys_;
    // The editor's text and its cursor and selection when the keys began.
    QString heldText_;
    int heldCursor_ = 0;
    int heldAnchor_ = 0;
    bool calendarHooked_ = false;
};

} // namespace dovra
