#pragma once

#include <QString>

namespace dovra::Ficheros {

// The generic message of a table that could not be read, for a failure that has no message of its own.
QString tableAccessError();

} // namespace dovra::Ficheros
