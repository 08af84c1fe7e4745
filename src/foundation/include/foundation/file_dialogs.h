#pragma once

#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

namespace dovra {

// The program's file and folder dialogs: Qt's own dialog, whose texts come from Qt's Spanish
// translations, with a list that shows kinds, sizes and dates in Spanish whatever language the desktop
// speaks ("Carpeta", "1,5 kB", "14/12/2026 10:00"), where Qt's list would take them from the desktop.
std::unique_ptr<QFileDialog> fileDialog(QWidget* owner, const QString& filter, const QString& folder);
std::unique_ptr<QFileDialog> folderDialog(QWidget* owner, const QString& title);

// Where a choice of folder starts: the desktop folder when the user has one, else the home folder.
QString folderChoiceStart();

} // namespace dovra
