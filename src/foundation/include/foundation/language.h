#pragma once

class QCoreApplication;

namespace dovra {

// Makes the program Spanish whatever the desktop's language: Qt's own texts (standard dialogs, buttons,
// context menus) from Qt's Spanish translations, and Spanish (Spain) for dates, numbers and sorting.
// Called once, right after the application object is made. False when Qt's Spanish translations are not
// installed: the program's own texts are Spanish all the same, Qt's then stay in English.
bool useSpanish(QCoreApplication& application);

} // namespace dovra
