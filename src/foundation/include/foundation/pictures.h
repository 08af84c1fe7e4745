#pragma once

#include <QIcon>
#include <QString>

// The program's pictures, compiled in from resources/pictures/<folder>/<name>.png by the library that
// uses them (dovra_add_pictures).
namespace dovra {

// The resource path of a picture; an empty folder names the shared pictures at the top of the folder.
QString picturePath(const QString& folder, const QString& name);

// The picture as an icon, which finds a "@2x" file beside it by itself; a null icon when the picture does
// not exist, which the caller reports as the error it is.
QIcon pictureIcon(const QString& folder, const QString& name);

} // namespace dovra
