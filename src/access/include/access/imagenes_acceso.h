#pragma once

#include <QString>

namespace dovra::ImagenesAcceso {

// A button picture of the users register and the employee card ("aceptar", "nuevo"...).
QString Boton(const QString& nombre);

} // namespace dovra::ImagenesAcceso
