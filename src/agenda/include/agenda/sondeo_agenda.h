#pragma once

#include <agenda/wall_time.h>

namespace dovra {
struct Session;
}

// The agenda's alert polls, which the main window's Timer4 and Timer5 run every minute through the internal
// mail's alert sequence: each thing to announce is claimed by its stamp, committed before its window shows,
// so it is announced once whatever workstations the user is logged in at and whatever fails later.
namespace dovra::Agenda {

// The user's annotations with their alert on: a one-time annotation when its advance alert time ("V",
// stamp NOTTINA) and its own time ("A", stamp NOTTINF) have come today; a recurring one once on each of its
// occurrence days, from its time of day on ("A", stamp NOTTINF). A row that cannot be read is passed over.
void SondeoAnotaciones(Session& session);
void SondeoAnotacionesEn(Session& session, const WallTime& ahora);

// The user's planned pick-ups (LABPDM) whose alert date PDMDPRO has come: each occurrence announced once
// ("P"), PDMDPRO moved on to the next occurrence less the advance, or to Null once the series has ended. A
// row that cannot be read (its advance unit outside minutes, hours, days and weeks) is passed over.
void SondeoRecogidas(Session& session);
void SondeoRecogidasEn(Session& session, const WallTime& ahora);

} // namespace dovra::Agenda
