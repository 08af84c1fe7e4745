#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace dovra {

struct Session;

// Whether the logged-in user may change the data of a window's functionality now. Windows ask it when
// they load, to hide their changing controls, and every changing command asks it again when it runs, so
// a grant withdrawn meanwhile at any workstation counts at once.
using WriteGrant = std::function<bool()>;

// The grant of the functionality for the session's user (PermisoEscritura).
WriteGrant writeGrantFor(Session& session, const QString& functionality);

// Asks the grant again; without it tells the user so and answers false.
bool ConfirmarPermisoEscritura(QWidget* window, const WriteGrant& grant);

} // namespace dovra
