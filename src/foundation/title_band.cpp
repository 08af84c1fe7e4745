#include <foundation/title_band.h>

#include <foundation/recursos.h>
#include <foundation/twips.h>

#include <QFont>
#include <QFrame>
#include <QLabel>

namespace dovra {

namespace {

QFrame* addLine(QWidget& window, const QString& name, int topTwips, int widthTwips, const QColor& colour) {
    auto* line = new QFrame(&window);
    line->setObjectName(name);
    line->setGeometry(0, twips(topTwips), twips(widthTwips), 1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

} // namespace

TitleBand addTitleBand(QWidget& window, int widthTwips, const QString& title, const QPixmap& picture) {
    TitleBand band;
    band.imgFondoTitulo = new QLabel(&window);
    band.imgFondoTitulo->setObjectName(QStringLiteral("imgFondoTitulo"));
    band.imgFondoTitulo->setGeometry(twipsRect(0, 0, widthTwips, 525));
    band.imgFondoTitulo->setScaledContents(true);
    band.imgFondoTitulo->setPixmap(Recursos::instancia().imgFondoTitulo[0]->pixmap());

    band.imgTitulo = new QLabel(&window);
    band.imgTitulo->setObjectName(QStringLiteral("imgTitulo"));
    band.imgTitulo->setGeometry(twipsRect(120, 40, 495, 450));
    band.imgTitulo->setScaledContents(true);
    band.imgTitulo->setPixmap(picture);

    band.labTitulo = new QLabel(title, &window);
    band.labTitulo->setObjectName(QStringLiteral("labTitulo"));
    band.labTitulo->setGeometry(twipsRect(840, 90, widthTwips - 960, 405));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(15.75);
    band.labTitulo->setFont(font);

    addLine(window, QStringLiteral("Line1"), 525, widthTwips, QColor(0x80, 0x80, 0x80));
    addLine(window, QStringLiteral("Line2"), 540, widthTwips, Qt::white);
    return band;
}

} // namespace dovra
