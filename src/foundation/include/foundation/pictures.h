#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's pictures, compiled in from resources/pictures/<folder>/<name>.png by the library that
// uses them (dovra_add_pictures).
namespace dovra {

// The resource path of a picture; an empty folder names the shared pictures at the top of the folder.
QString picturePath(const QString& folder, const QString& name);

// One of the program's own PNG pictures read by its path; a null pixmap when it cannot be read. The format
// is named and no image plugin is asked whether it reads the file better, which would load every one of
// them: the windows shown at start-up read their pictures this way.
QPixmap pngPicture(const QString& path);

// The picture as an icon, which finds a "@2x" file beside it by itself; a null icon when the picture does
// not exist, which the caller reports as the error it is.
QIcon pictureIcon(const QString& folder, const QString& name);

} // namespace dovra
