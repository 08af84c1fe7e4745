#pragma once

#include <QString>

namespace dovra {

// Registers the help, the about box, the application settings, the notification-area icon and the toolbar
// customisation: the codes AYU_TEM, AYU_BUS, AYU_WEB, AYU_ACE and CON_APL with the dispatcher, the help
// viewer with the help openers, and the icon and the customisation with the main window.
void registrarAyuda();

// The maker's web page that AYU_WEB opens: [CONFIG] WEB of the settings file, without its "http://", else
// the address set at build time (DOVRA_MAKER_WEB_ADDRESS).
QString direccionWeb();

} // namespace dovra
