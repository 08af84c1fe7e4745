#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace dovra::reports {

// A print logo as the user chose it: its picture, and whether it came from an icon or cursor file.
struct LogoImpresion {
    QImage imagen;
    bool icono = false;
};

// Reads a picture file in any format Qt reads, known by its content whatever its name; a null picture
// when it cannot be read, with the reason in `motivo`.
LogoImpresion LeerLogo(const QString& fichero, QString& motivo);

// The logo as the parameter row keeps it: an icon file for icons and cursors, else a Windows bitmap
// file. A bitmap has no transparency, so transparent parts become the white of the paper. Empty when
// the picture cannot be written.
QByteArray FicheroLogo(const LogoImpresion& logo);

} // namespace dovra::reports
