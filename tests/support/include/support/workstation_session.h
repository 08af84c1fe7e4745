#pragma once

#include <QString>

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

// What a save of the worker's window came to, as it tells the test: the message the save showed, or
// "grabado" when it showed none.
QString saveOutcome(const ScriptedResponder& responder);

} // namespace dovra::test
