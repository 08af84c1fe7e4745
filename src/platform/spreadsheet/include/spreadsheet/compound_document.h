#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace dovra::spreadsheet {

// One stream of a compound document (the container of 97-2003 Office files), found by its name without
// regard to case; nothing when the document holds no such stream or is damaged. Every length and sector
// number inside the file is checked against the file itself.
std::optional<QByteArray> compoundStream(const QByteArray& document, const QString& name);

} // namespace dovra::spreadsheet
