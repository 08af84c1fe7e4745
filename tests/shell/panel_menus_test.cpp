#include <shell/panel_menus.h>

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using dovra::PanelMenus;

namespace {

QIcon filled(const QColor& color) {
    QPixmap picture(40, 150);
    picture.fill(color);
    return QIcon(picture);
}

// The colours the panel shows at its corners and its middle, as painted now.
QList<QColor> shown(PanelMenus& panel) {
    const QImage image = panel.grab().toImage();
    QList<QColor> colors;
    for (const QPoint at : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1),
                            QPoint(image.width() / 2, image.height() / 2)}) {
        colors << image.pixelColor(at);
    }
    return colors;
}

// The stretched picture is kept between paints: it must follow the module's picture and the panel's size.
TEST(PanelMenusTest, ShowsTheCurrentPictureStretchedToTheCurrentSize) {
    PanelMenus panel(nullptr);
    panel.resize(60, 300);
    panel.setFondo(filled(Qt::red));
    const QList<QColor> red(3, QColor(Qt::red));
    EXPECT_EQ(shown(panel), red);

    panel.setFondo(filled(Qt::blue));
    const QList<QColor> blue(3, QColor(Qt::blue));
    EXPECT_EQ(shown(panel), blue);

    for (const QSize size : {QSize(60, 500), QSize(30, 120)}) {
        panel.resize(size);
        EXPECT_EQ(panel.grab().size(), size);
        EXPECT_EQ(shown(panel), blue) << size.width() << "x" << size.height();
    }
}

} // namespace
