#pragma once

#include <QString>

namespace dovra {

// The folder where the earlier product, Norvo Tesk, kept its settings file "Norvo Tesk.ini" and, by default,
// its database "Norvo Tesk.dat": the build setting DOVRA_EARLIER_INSTALLATION, in which a leading "~/" stands
// for the user's home folder. By default the folder that a Windows installation of it has under Wine.
QString carpetaInstalacionAnterior();

// Run by the resources window's load: while this installation has no settings file and the earlier
// installation's is in place, offers to take it over. The settings file is moved to this installation's
// (program::settingsFile), and the database it names is moved among the user's files (program::userFile) as
// Dovra.dat when it lay in the earlier installation's
// folder, or renamed Dovra.dat in its own folder otherwise; the settings then name it.
void RestaurarConfiguracionAnterior();

} // namespace dovra
