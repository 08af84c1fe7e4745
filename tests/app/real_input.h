// Real input on an X screen under a window manager: the pointer's moves and clicks, and keys, given to the
// screen as the user gives them, and the program's controls found where the user sees them.
#pragma once

#include "program_run.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace dovra::apptest {

// Runs xdotool, which gives the X screen real input: the pointer's moves and clicks, and keys, as the user
// gives them.
inline ::testing::AssertionResult xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(kPatienceMs) || xdotool.exitStatus() != QProcess::NormalExit ||
        xdotool.exitCode() != 0) {
        return ::testing::AssertionFailure() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString()
                                             << " failed: " << xdotool.readAllStandardError().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The pointer moved to a place of the screen and its left button clicked there, or only pressed, or let go
// (a move of the pointer's own: the server takes them in the order given).
inline ::testing::AssertionResult pointerAt(int x, int y, const char* button) {
    return xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                    QString::fromLatin1(button), QStringLiteral("1")});
}

inline ::testing::AssertionResult clickAt(int x, int y) {
    return pointerAt(x, y, "click");
}

// A key pressed on the keyboard, reaching the window that has the keyboard.
inline ::testing::AssertionResult pressKey(const char* key) {
    return xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
}

// The program on an X screen under a window manager; elsewhere the case is skipped.
class OnAWindowManager : public FirstRun {
public:
    void SetUp() override {
        if (!onADesktop() || !qEnvironmentVariableIsSet("DISPLAY")) {
            GTEST_SKIP()
                << "real input, the windows' stacking and the active window need an X screen and a "
                   "window manager: these cases run under one (tests/support/under_window_manager.sh)";
        }
        ASSERT_NO_FATAL_FAILURE(FirstRun::SetUp());
    }

    // Where the program has a control of a shown window on the screen (x, y, width, height); empty when it
    // is not shown. A control followed by a key names a list's row.
    QList<int> placeOf(const QString& window, const QString& control) {
        QList<int> place;
        for (const QString& number : askAbout(QStringLiteral("where"), window, control)
                                         .value_or(QString())
                                         .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            place << number.toInt();
        }
        return place;
    }

    // A click in the middle of a control, where the user sees it.
    ::testing::AssertionResult clickOn(const QString& window, const QString& control) {
        const QList<int> place = placeOf(window, control);
        if (place.size() != 4) {
            return ::testing::AssertionFailure() << control.toStdString() << " of " << window.toStdString()
                                                 << " is not on the screen; " << seen();
        }
        return clickAt(place[0] + place[2] / 2, place[1] + place[3] / 2);
    }
};

} // namespace dovra::apptest
