#include <shell/panel_menus.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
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

// The kept picture is made in bands; it must be the picture one smooth stretch of the whole makes.
TEST(PanelMenusTest, ShowsThePictureAsOneSmoothStretchShowsIt) {
    QPixmap picture(40, 150);
    QPainter drawing(&picture);
    QLinearGradient gradient(0, 0, 40, 150);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(0.5, Qt::yellow);
    gradient.setColorAt(1, Qt::darkGreen);
    drawing.fillRect(picture.rect(), gradient);
    drawing.end();

    PanelMenus panel(nullptr);
    panel.setFondo(QIcon(picture));
    for (const QSize size : {QSize(40, 97), QSize(60, 300), QSize(25, 421)}) {
        panel.resize(size);
        QPixmap expected(size);
        QPainter stretch(&expected);
        stretch.setRenderHint(QPainter::SmoothPixmapTransform);
        stretch.drawPixmap(expected.rect(), picture);
        stretch.end();
        EXPECT_EQ(panel.grab().toImage().convertToFormat(QImage::Format_RGB32),
                  expected.toImage().convertToFormat(QImage::Format_RGB32))
            << size.width() << "x" << size.height();
    }
}

} // namespace
