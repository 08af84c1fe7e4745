#include <foundation/date_box.h>
#include <foundation/optional_date_edit.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <support/patience.h>

using namespace dovra;

namespace {

// The date boxes of the program: the box itself and the one inside the optional date.
struct DateWidget {
    const char* name;
    std::function<QDateEdit*(QWidget& window)> make;
};

const DateWidget kWidgets[] = {
    {"DateBox", [](QWidget& window) { return new DateBox(QDate(2026, 12, 15), &window); }},
    {"OptionalDateEdit",
     [](QWidget& window) {
         auto* optional = new OptionalDateEdit(&window, QStringLiteral("dtpAlta"));
         optional->setDate(QDate(2026, 12, 15));
         return optional->editor();
     }},
};

struct Typed {
    const char* keys;
    QDate taken; // null: the box keeps the date it held
};

const Typed kTyped[] = {
    {"31/02/2025", {}},
    {"29/02/2025", {}},
    {"31/04/2025", {}},
    {"31022025", {}},
    {"29/02/2024", QDate(2024, 2, 29)},
    {"30/04/2025", QDate(2025, 4, 30)},
    {"01012027", QDate(2027, 1, 1)},
    {"5-3-2025", QDate(2025, 3, 5)},
};

// How the typing starts: over the whole text selected, or with the cursor put before the day (the editor
// would drop digits typed into the full day).
enum class Start { AllSelected, CursorBeforeTheDay };

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digits += c;
        }
    }
    return digits;
}

// A user's typing, then the box left. While the keys are typed the box shows them, or nothing, never a
// date the editor makes of them on the way ("31/02/2025" read as "04/02/2025", a year 0000).
void typeAndLeave(QDateEdit& box, QWidget& next, Start start, const QString& keys) {
    box.setFocus();
    auto* line = box.findChild<QLineEdit*>();
    if (start == Start::AllSelected) {
        line->selectAll();
    } else {
        line->deselect();
        line->setCursorPosition(0);
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QTest::keyClick(&box, keys.at(i).toLatin1());
        const QString shown = box.text();
        EXPECT_TRUE(shown.isEmpty() || digitsOf(shown) == digitsOf(keys.left(i + 1)))
            << keys.left(i + 1).toStdString() << " shows " << shown.toStdString();
    }
    next.setFocus();
}

// A whole date typed is taken, shown as typed on the way; one that does not exist brings back the date held.
TEST(DateBoxes, TakeAWholeDateAsTypedAndNeverAnImpossibleOne) {
    for (const DateWidget& widget : kWidgets) {
        for (const Start start : {Start::AllSelected, Start::CursorBeforeTheDay}) {
            for (const Typed& typed : kTyped) {
                SCOPED_TRACE(std::string(widget.name) + (start == Start::AllSelected ? " all " : " day ") +
                             typed.keys);
                QWidget window;
                QDateEdit* box = widget.make(window);
                auto* after = new QLineEdit(&window);
                after->move(0, 40);
                window.show();
                window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window, dovra::test::kPatienceMs));
                typeAndLeave(*box, *after, start, QString::fromLatin1(typed.keys));
                const QDate expected = typed.taken.isValid() ? typed.taken : QDate(2026, 12, 15);
                EXPECT_EQ(box->date(), expected) << box->date().toString(Qt::ISODate).toStdString();
                EXPECT_EQ(box->text(), expected.toString(QStringLiteral("dd/MM/yyyy")));
            }
        }
    }
}

// Keys that name no whole date change the part they were typed over, as the editor does; taking every key
// back leaves the box as it was.
TEST(DateBoxes, KeysTypedOverOnePartChangeThatPart) {
    struct Case {
        int start;
        int length;
        const char* keys;
        int backspaces;
        QDate taken;
    };
    const Case cases[] = {
        {6, 4, "2027", 0, QDate(2027, 12, 15)},
        {3, 2, "03", 0, QDate(2026, 3, 15)},
        {0, 2, "07", 0, QDate(2026, 12, 7)},
        {0, 2, "31", 2, QDate(2026, 12, 15)},
    };
    for (const Case& typed : cases) {
        SCOPED_TRACE(std::string(typed.keys) + " at " + std::to_string(typed.start));
        QWidget window;
        DateBox box(QDate(2026, 12, 15), &window);
        auto* after = new QLineEdit(&window);
        after->move(0, 40);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, dovra::test::kPatienceMs));
        box.setFocus();
        auto* line = box.findChild<QLineEdit*>();
        line->setSelection(typed.start, typed.length);
        QTest::keyClicks(&box, QString::fromLatin1(typed.keys));
        for (int i = 0; i < typed.backspaces; ++i) {
            QTest::keyClick(&box, Qt::Key_Backspace);
        }
        if (typed.backspaces > 0) {
            EXPECT_EQ(box.text(), QStringLiteral("15/12/2026"));
        }
        after->setFocus();
        EXPECT_EQ(box.date(), typed.taken) << box.date().toString(Qt::ISODate).toStdString();
    }
}

// A box builds no calendar until the user reaches it; once he has typed into it, a day picked in the
// calendar is the date, and the keys typed before it no longer count when he leaves.
TEST(DateBoxes, ADayPickedAfterTypingIsKept) {
    for (const DateWidget& widget : kWidgets) {
        SCOPED_TRACE(widget.name);
        QWidget window;
        QDateEdit* box = widget.make(window);
        auto* after = new QLineEdit(&window);
        after->move(0, 40);
        EXPECT_EQ(box->findChild<QCalendarWidget*>(), nullptr);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, dovra::test::kPatienceMs));
        box->setFocus();
        box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(box, QStringLiteral("01012027"));
        QCalendarWidget* calendar = box->calendarWidget();
        const QDate picked(2025, 5, 5);
        calendar->setSelectedDate(picked);
        emit calendar->clicked(picked);
        after->setFocus();
        EXPECT_EQ(box->date(), picked) << box->date().toString(Qt::ISODate).toStdString();
    }
}

// Enter takes the typing as leaving the box does.
TEST(DateBoxes, EnterTakesTheTypedDate) {
    for (const Typed& typed : {kTyped[0], kTyped[4]}) {
        SCOPED_TRACE(typed.keys);
        QWidget window;
        DateBox box(QDate(2026, 12, 15), &window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, dovra::test::kPatienceMs));
        box.setFocus();
        box.findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(typed.keys));
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.date(), typed.taken.isValid() ? typed.taken : QDate(2026, 12, 15));
    }
}

TEST(DateBoxes, ShowTheYearWhole) {
    for (const DateWidget& widget : kWidgets) {
        SCOPED_TRACE(widget.name);
        QWidget window;
        const QDateEdit* box = widget.make(window);
        EXPECT_EQ(box->text(), QStringLiteral("15/12/2026"));
        EXPECT_TRUE(box->calendarPopup());
    }
}

TEST(DateBoxes, ReadTheDateTheKeysName) {
    const std::pair<const char*, std::optional<QDate>> casos[] = {
        {"31/03/2025", QDate(2025, 3, 31)},
        {"1.2.2025", QDate(2025, 2, 1)},
        {"31122025", QDate(2025, 12, 31)},
        {"31/02/2025", QDate()},
        {"00/01/2025", QDate()},
        {"10/13/2025", QDate()},
        {"31/03/25", std::nullopt},
        {"3103", std::nullopt},
        {"31/03/2025/", std::nullopt},
    };
    for (const auto& [keys, date] : casos) {
        EXPECT_EQ(DateBox::TypedDate(QString::fromLatin1(keys)), date) << keys;
    }
    EXPECT_TRUE(DateBox::IsImpossibleDate(QStringLiteral("31/02/2025")));
    EXPECT_FALSE(DateBox::IsImpossibleDate(QStringLiteral("29/02/2024")));
    EXPECT_FALSE(DateBox::IsImpossibleDate(QStringLiteral("31/02/202"))) << "a year still being typed";
}

} // namespace
