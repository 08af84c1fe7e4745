#pragma once

#include <QString>

namespace dovra::db {

// Whether the disk has no room for a new file in the folder of probe (no free entry for one, or the user's
// quota spent): makes one there and lets it go at once. The file has no name, so that nothing is left behind
// whatever becomes of the process; where the file system makes none (network shares among them), it is
// named probe followed by "-" and a unique ending, and removed at once: a file another probe left never
// answers for the room.
bool noRoomForFile(const QString& probe);
// The probe noRoomForFile is given beside a database file: its name followed by "-sonda".
QString probeBeside(const QString& file);
// Whether name is one a probe may have left in its folder, killed between the making of its file and the
// removal: probe's own name (as earlier versions made it), or it followed by "-" and a unique ending.
bool isProbeLeftover(const QString& name, const QString& probe);
// Removes what probes beside file (probeBeside) left there: only plain empty files of such names.
void removeProbeLeftovers(const QString& file);
// Whether name is prefix followed by a unique ending: six letters or digits.
bool isUniquelyNamed(const QString& name, const QString& prefix);

} // namespace dovra::db
