#pragma once

#include <QString>

namespace dovra {
struct Session;
}

namespace dovra::test {

// The session of a worker program standing for another workstation: logged in as user on the database
// file at path, with its connection pool started when the worker opens windows. False when the file
// cannot be opened.
bool openWorkstationSession(Session& session, const QString& path, const QString& user, bool pool = false);

} // namespace dovra::test
