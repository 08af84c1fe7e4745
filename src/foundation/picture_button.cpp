#include <foundation/picture_button.h>

#include <QIcon>
#include <QPushButton>

namespace dovra {

QPushButton* addPictureButton(QWidget& window, const QString& name, const QString& picture,
                              const QString& accessibleName, const QRect& geometry) {
    auto* button = new QPushButton(&window);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setIcon(QIcon(picture));
    button->setIconSize(geometry.size() - QSize(12, 8));
    button->setAccessibleName(accessibleName);
    // Enter presses the window's default button only, never the button that happens to have the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace dovra
