#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace dovra {

// A button that shows a picture instead of a caption; name is its objectName and accessibleName what
// screen readers say for it.
QPushButton* addPictureButton(QWidget& window, const QString& name, const QString& picture,
                              const QString& accessibleName, const QRect& geometry);

} // namespace dovra
