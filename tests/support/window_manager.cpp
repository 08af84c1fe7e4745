/*
 * Reads the window manager's own view of the desktop by running the xprop tool and picking ids,
 * titles and states out of its text with regular expressions. The stacking and the active window
 * are two separate queries, and windows are matched across them by numeric id. The waiting check
 * repeats both queries until a window passes or the patience runs out, and builds its failure text
 * from the last reading. The check for a Qt widget waits for exposure first and then hands over
 * its native id.
 */
#include <support/patience.h>
#include <support/window_manager.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace dovra::test {
namespace {

QString xprop(const QStringList& arguments) {
    return told(QStringLiteral("xprop"), arguments);
}

// The window manager marks a window it has mapped (and not minimised) in its WM_STATE.
bool mappedIn(const QString& properties) {
    static const QRegularExpression state(QStringLiteral("window state: Normal"));
    return state.match(properties).hasMatch();
}

// The active window's X id; empty when none is.
QString activeId() {
    // The group keeps the number alone; a text without it gives an empty string.
    static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
    return id.match(xprop({QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})).captured(1);
}

} // namespace

QString told(const QString& tool, const QStringList& arguments) {
    QProcess run;
    run.start(tool, arguments);
    // The wait's result is not looked at: a tool that did not start or overran gives what it has
    // written so far, possibly nothing, so callers must take an empty text as no answer.
    run.waitForFinished(kPatienceMs);
    return QString::fromUtf8(run.readAllStandardOutput());
}

bool ManagedWindow::is(const QString& other) const {
    // Base 0 follows the 0x prefix, so 0x01A0 and 0x1a0 are the same window. Empty or unreadable
    // text gives 0, and the test against 0 keeps two such ids from matching.
    const qulonglong own = id.toULongLong(nullptr, 0);
    return own != 0 && own == other.toULongLong(nullptr, 0);
}

namespace {

// A window of the stacking with whether the window manager has it mapped.
struct StackedWindow {
    ManagedWindow window;
    bool mapped = false;
};

QList<StackedWindow> readStacking() {
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    // The greedy group runs to the last quote of its line, so quotes inside a title stay in it.
    static const QRegularExpression title(QStringLiteral("_NET_WM_NAME\\(UTF8_STRING\\) = \"(.*)\""));
    static const QRegularExpression over(
        QStringLiteral("WM_TRANSIENT_FOR\\(WINDOW\\): window id # (0x[0-9a-fA-F]+)"));
    QList<StackedWindow> windows;
    const QString list = xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    // The ids follow the first '#'. Without one the section is empty and the loop does not run.
    for (auto found = id.globalMatch(list.section(QLatin1Char('#'), 1)); found.hasNext();) {
        const QString window = found.next().captured();
        // One call per window fetches the three properties together; what is missing from the
        // answer leaves the title or owner empty, or the window not mapped.
        const QString properties = xprop({QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME"),
                                          QStringLiteral("WM_TRANSIENT_FOR"), QStringLiteral("WM_STATE")});
        windows << StackedWindow{
            {window, title.match(properties).captured(1), over.match(properties).captured(1)},
            mappedIn(properties)};
    }
    return windows;
}

} // namespace

QList<ManagedWindow> managedWindows() {
    QList<ManagedWindow> windows;
    for (const StackedWindow& window : readStacking()) {
        windows << window.window;
    }
    return windows;
}

ManagedWindow activeWindow() {
    const QString active = activeId();
    for (const ManagedWindow& window : managedWindows()) {
        if (window.is(active)) {
            return window;
        }
    }
    return {};
}

std::string described(const QList<ManagedWindow>& windows) {
    QStringList listed;
    for (const ManagedWindow& window : windows) {
        // One arg call with three texts fills the places in a single pass, so a title that itself
        // holds "%3" is left as it is.
        listed << QStringLiteral("%1 \"%2\"%3")
                      .arg(window.id, window.title,
                           window.transientFor.isEmpty() ? QString()
                                                         : QStringLiteral(" over ") + window.transientFor);
    }
    return "from the bottom up: " + listed.join(QStringLiteral(", ")).toStdString();
}

::testing::AssertionResult windowManagerShows(const char* what,
                                              const std::function<bool(const ManagedWindow&)>& is, Shown how,
                                              ManagedWindow* found) {
    QList<StackedWindow> windows;
    QString active;
    ManagedWindow shown;
    // Fills the outer variables, so the last round's stacking and active id are still there for
    // the failure text.
    const auto reached = [&] {
        windows = readStacking();
        active = activeId();
        for (const StackedWindow& window : windows) {
            // Mapped is required in both modes; the lowest window that passes is taken.
            if (window.mapped && is(window.window) && (how == Shown::mapped || window.window.is(active))) {
                shown = window.window;
                return true;
            }
        }
        return false;
    };
    // Events are processed between tries, so the application can react to the window manager while
    // the test waits.
    if (QTest::qWaitFor(reached, kPatienceMs)) {
        if (found) {
            *found = shown;
        }
        return ::testing::AssertionSuccess();
    }
    QList<ManagedWindow> stacking;
    QString activeTitle;
    for (const StackedWindow& window : windows) {
        stacking << window.window;
        if (window.window.is(active)) {
            activeTitle = window.window.title;
        }
    }
    return ::testing::AssertionFailure()
           << "the window manager does not show " << what
           << (how == Shown::active ? " as the active window" : " on the screen")
           << "; the active window is \"" << activeTitle.toStdString() << "\"; " << described(stacking);
}

::testing::AssertionResult windowManagerShows(QWidget& window, Shown how) {
    const std::string name = window.objectName().toStdString();
    if (!QTest::qWaitForWindowExposed(&window, kPatienceMs)) {
        return ::testing::AssertionFailure() << name << " is not exposed";
    }
    // Hexadecimal with the prefix that the id comparison expects: 255 becomes 0xff.
    const QString id = QStringLiteral("0x%1").arg(window.winId(), 0, 16);
    return windowManagerShows(
        name.c_str(), [&id](const ManagedWindow& managed) { return managed.is(id); }, how);
}

} // namespace dovra::test
