#pragma once

#include <QString>

namespace dovra {
struct Session;
}

namespace dovra::test {

// A worker program's session, as another workstation's: the database file at path opened with the
// default password, logged in as user, the connection pool started. False when the file cannot be opened.
bool openWorkstationSession(Session& session, const QString& path, const QString& user);

} // namespace dovra::test
