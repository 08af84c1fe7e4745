#pragma once

#include <QRect>
#include <QString>

class QAction;
class QIcon;
class QPushButton;
class QToolBar;
class QWidget;

// Buttons that show a picture instead of their caption. The caption is still theirs: it is their tooltip
// and what screen readers say for them, so that buttons of alike pictures are told apart.
namespace dovra {

// name is the button's objectName; a window that explains the button otherwise sets its own tooltip.
QPushButton* addPictureButton(QWidget& window, const QString& name, const QString& picture,
                              const QString& caption, const QRect& geometry);
QAction* addPictureAction(QToolBar& toolbar, const QIcon& picture, const QString& caption);

} // namespace dovra
