// The desktop tests' view of the window manager on the virtual X screen
// (tests/support/under_window_manager.sh), read through the X screen's tools: the windows it manages, in its
// stacking, and the one it has made active. A window a program shows reaches the screen only once the window
// manager has mapped it, and the activation Qt was asked for before that map goes out only at the map: a
// desktop test waits until the window manager shows a window (`windowManagerShows`) before it acts on it or
// opens the next one.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <string>

class QWidget;

namespace dovra::test {

// What one of the X screen's tools (xprop, xwininfo) prints of it.
QString told(const QString& tool, const QStringList& arguments);

// A window as the window manager has it: its X id (as xprop prints it), its title and the window it is kept
// above.
struct ManagedWindow {
    QString id;
    QString title;
    QString transientFor;

    // Whether it is the X window id (as xprop prints it or as Qt has it).
    bool is(const QString& other) const;
};

// The windows the window manager manages, from the bottom up as it stacks them.
QList<ManagedWindow> managedWindows();

// The window the window manager has made active, as a window of its stacking; an empty id when none is.
ManagedWindow activeWindow();

// The windows from the bottom up, with their titles, for a failure's message.
std::string described(const QList<ManagedWindow>& windows);

// How far the window manager has shown a window: mapped (on the screen, framed), or also made the active
// one (_NET_ACTIVE_WINDOW).
enum class Shown { mapped, active };

// Waits until the window manager shows the window that `is` recognises, as far as `how`; found, when given,
// receives it. A failure tells the stacking and the active window as they stood.
::testing::AssertionResult windowManagerShows(const char* what,
                                              const std::function<bool(const ManagedWindow&)>& is,
                                              Shown how = Shown::mapped, ManagedWindow* found = nullptr);

// The same for a window of this program, once Qt has also had its map (it is exposed): what Qt was asked
// before the map (its activation) has then gone to the window manager.
::testing::AssertionResult windowManagerShows(QWidget& window, Shown how = Shown::mapped);

} // namespace dovra::test
