#pragma once

#include <db/status.h>

#include <QString>

namespace dovra {

struct Session;

// Carries out a functionality code for the logged-in user: opens its window or runs its action, as the
// subsystem that owns the code registered it. The user must still hold a grant of the code, or the code
// must be fixed for everyone: the menus are built at login, and a grant taken away since then, or a code
// that reaches the dispatcher by another way, does nothing. An unknown code, or one that differs in case,
// does nothing either. A code the login's load read as fixed (the session's fixedCodes) runs with nothing
// read, whatever another workstation is writing; for any other, a grant that could not be read is
// told to the user (another workstation's write as the lock) and nothing is opened. Reports nothing to its
// caller.
void LanzarFuncionalidad(Session& session, const QString& Clave);

// Whether the catalogue marks the code fixed (shown to every user without a grant), or the read's failure.
db::Result<bool> EsFuncionalidadFija(Session& session, const QString& code);

} // namespace dovra
