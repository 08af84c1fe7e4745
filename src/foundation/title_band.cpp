/*
 * Builds the band across a window's top from child labels and two lines, placed in twips, and
 * shrinks the title's font to fit its label. addTitleBand fits the title once; fitTitleBand has to
 * run again when the text changes later, as nothing here watches the label.
 */
#include <foundation/title_band.h>

#include <foundation/caption_fit.h>
#include <foundation/recursos.h>
#include <foundation/twips.h>

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

namespace dovra {

namespace {

constexpr double kTitlePoints = 15.75;
constexpr double kSmallestTitlePoints = 9;

QFrame* addLine(QWidget& window, const QString& name, int topTwips, int widthTwips, const QColor& colour) {
    auto* line = new QFrame(&window);
    line->setObjectName(name);
    // The height is one pixel, not twips, so the line stays thin at any scale.
    line->setGeometry(0, twips(topTwips), twips(widthTwips), 1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

} // namespace

TitleBand addTitleBand(QWidget& window, int widthTwips, const QString& title, const QPixmap& picture,
                       const QPixmap& background) {
    TitleBand band;
    band.imgFondoTitulo = new QLabel(&window);
    band.imgFondoTitulo->setObjectName(QStringLiteral("imgFondoTitulo"));
    band.imgFondoTitulo->setGeometry(twipsRect(0, 0, widthTwips, 525));
    band.imgFondoTitulo->setScaledContents(true);
    band.imgFondoTitulo->setPixmap(background.isNull() ? Recursos::instancia().fondoTitulo(0) : background);

    band.imgTitulo = new QLabel(&window);
    band.imgTitulo->setObjectName(QStringLiteral("imgTitulo"));
    band.imgTitulo->setGeometry(twipsRect(120, 40, 495, 450));
    band.imgTitulo->setScaledContents(true);
    band.imgTitulo->setPixmap(picture);

    band.labTitulo = new QLabel(title, &window);
    band.labTitulo->setObjectName(QStringLiteral("labTitulo"));
    // Starts at 840 and leaves 120 free at the right: a width of 6000 gives a label of 5040 that
    // ends at 5880.
    band.labTitulo->setGeometry(twipsRect(840, 90, widthTwips - 960, 405));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(kTitlePoints);
    band.labTitulo->setFont(font);
    fitTitleBand(*band.labTitulo);

    addLine(window, QStringLiteral("Line1"), 525, widthTwips, QColor(0x80, 0x80, 0x80));
    addLine(window, QStringLiteral("Line2"), 540, widthTwips, Qt::white);
    return band;
}

void fitTitleBand(QLabel& title) {
    QFont font = title.font();
    // Starting from the full size each time lets the title grow back when its text gets shorter.
    font.setPointSizeF(kTitlePoints);
    // Steps down by 0.25, at most 27 times from 15.75 to 9; a title still too wide then keeps 9
    // points.
    while (font.pointSizeF() > kSmallestTitlePoints &&
           QFontMetrics(font).horizontalAdvance(title.text()) + 2 * title.margin() > title.width()) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    title.setFont(font);
}

} // namespace dovra
