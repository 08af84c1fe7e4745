#pragma once

#include <QString>
#include <functional>

namespace dovra {

struct Session;

// What the login window hands over to windows built above foundation. The program's main wires them;
// a step left empty is skipped, as noted on each.
struct LoginHandOver {
    // Restores the user's window layout and shows the main window once a user is in.
    std::function<void(Session&)> startSession;
    // Unloads the main window (and with it every other window) when the login window unloads.
    std::function<void()> unloadMainWindow;
    // Logs off before the database file is replaced: unloads every other window (any of which may refuse
    // to close), then the main window and the login window, which is deleted before it returns true. False
    // when a window refused: the session goes on. Empty: unloading the login window is the whole log-off.
    std::function<bool()> unloadForLogOff;
    // Backs the database file up and converts it from the format of the given compatibility letter;
    // true when the converted database is open again on the session's main connection. Empty: an
    // older database is refused as unreadable.
    std::function<bool(Session&, const QString& letter)> convertDatabase;
    // Shows the connection assistant modally over the login window, which stays with its connection
    // closed unless the assistant restarts the login. Opened when the settings name no database, when
    // the one they name cannot be opened or read as this program's, or when its conversion is refused.
    std::function<void()> openConnectionAssistant;
    // Tells the user that the database engine of this computer cannot open encrypted databases at all
    // (a missing or broken engine, not a file it cannot read); the program then ends.
    std::function<void()> showEngineNotice;
    // Told with the database's path once the login's load has opened it and read it as this program's (at
    // each start and each return to the login): what earlier runs left beside it can be tidied away then.
    std::function<void(const QString& database)> databaseOpened;
};

LoginHandOver& loginHandOver();

} // namespace dovra
