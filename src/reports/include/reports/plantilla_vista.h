#pragma once

#include <foundation/pictures.h>
#include <foundation/register_model.h>

class QWidget;

namespace dovra {
class RegisterList;
}

namespace dovra::reports {

// The folder of the template windows' pictures.
inline const QString kTemplatePictures = QStringLiteral("templates");

// The list of templates of the template windows (lvwVista): one column "Nombre", a row per template
// whose code is the template's number, pictured by its kind ("W" and "E", "WP" and "EP" for the default
// ones, at 48 and 16 pixels). It opens in large icons.
RegisterList* templateList(QWidget* parent, bool multipleSelection);

// A template's row in that list: its number, its name and its picture's key.
ListRow templateRow(qint64 number, const QString& name, const QString& picture);

} // namespace dovra::reports
