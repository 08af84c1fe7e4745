/*
 * Makes push buttons and toolbar actions that show a picture, and gives the caption as tool tip
 * and accessible name because no text need be visible. The new objects belong to the window or
 * toolbar passed in.
 */
#include <foundation/picture_button.h>

#include <QAction>
#include <QIcon>
#include <QPushButton>
#include <QToolBar>

namespace dovra {

QPushButton* addPictureButton(QWidget& window, const QString& name, const QString& picture,
                              const QString& caption, const QRect& geometry) {
    auto* button = new QPushButton(&window);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setIcon(QIcon(picture));
    // Leaves a margin around the picture: a button of 40 by 30 gets an icon of 28 by 22.
    button->setIconSize(geometry.size() - QSize(12, 8));
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    // Enter presses the window's default button only, never the button that happens to have the focus.
    button->setAutoDefault(false);
    return button;
}

QAction* addPictureAction(QToolBar& toolbar, const QIcon& picture, const QString& caption) {
    QAction* action = toolbar.addAction(picture, caption);
    action->setToolTip(caption);
    if (QWidget* button = toolbar.widgetForAction(action)) {
        button->setAccessibleName(caption);
    }
    return action;
}

} // namespace dovra
