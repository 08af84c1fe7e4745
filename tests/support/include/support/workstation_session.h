#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

class QAbstractButton;

namespace dovra {
class ScriptedResponder;
struct Session;
} // namespace dovra

namespace dovra::test {

// The session of a worker program standing for another workstation: logged in as user on the database
// file at path, with its connection pool started when the worker opens windows, its connections waiting
// busyTimeoutMs for a lock or a journal (the program's own time when 0). False when the file cannot be
// opened.
bool openWorkstationSession(Session& session, const QString& path, const QString& user, bool pool = false,
                            int busyTimeoutMs = 0);

// Runs tick (a round of the worker's polls) again and again, a few milliseconds apart, until the count that
// pendingSql reads through the session with params (what is still to announce, unclaimed) is zero, or until
// kPatienceMs has passed: true when it reached zero. A tick that meets another's write gives up at once and
// its alerts come at a later one, so on a busy machine any number of ticks can pass without one: a count of
// ticks never stands for the time they take. A read of the count refused for another's write reads again.
bool pollUntilNoneLeft(Session& session, const QString& pendingSql, const QVariantList& params,
                       const std::function<void()>& tick);

// A save as a user makes it while another workstation saves too: clicks save, and again after each time the
// save told the lock (another's write held the file the whole busy time) and pending (the window still
// holds its changes) is true, within kPatienceMs: how many tries another's writes take is no count fixed
// beforehand. True when the changes went; false at once when the save told anything else.
bool saveAgainAfterTheLock(QAbstractButton& save, const std::function<bool()>& pending,
                           const ScriptedResponder& responder);

// What a save of the worker's window came to, as it tells the test: the message the save showed, or
// "grabado" when it showed none.
QString saveOutcome(const ScriptedResponder& responder);

} // namespace dovra::test
