/*
 * Shows a window and tells how many dialogs appeared and how many busy waits ran out meanwhile,
 * each a running count less its earlier value.
 */
#include <support/watched_show.h>

#include <db/busy_wait.h>
#include <support/scripted_responder.h>

#include <QWidget>

namespace dovra::test {

DuringShow showWatched(QWidget& window, const ScriptedResponder& responder) {
    const qsizetype shown = responder.shown().size();
    const int waits = db::BusyWait::waitsRunOut();
    window.show();
    return {responder.shown().size() - shown, db::BusyWait::waitsRunOut() - waits};
}

} // namespace dovra::test
