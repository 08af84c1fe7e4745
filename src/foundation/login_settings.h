#pragma once

#include <db/status.h>

#include <QString>

class QWidget;

namespace dovra {

// The remembered login's three keys of the settings file, written together; empty texts clear them.
bool writeRememberedKeys(const QString& code, const QString& token, const QString& computer);

void reportSettingsFailure(QWidget* window, const db::Status& status = db::Status::success());

} // namespace dovra
