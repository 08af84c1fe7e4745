#pragma once

#include <QString>

class QWidget;

namespace dovra {

// The remembered login's three keys of the settings file, written together; empty texts clear them.
bool writeRememberedKeys(const QString& code, const QString& token, const QString& computer);

// The settings file could not be written: its own failure only, never the database's.
void reportSettingsFailure(QWidget* window);

} // namespace dovra
