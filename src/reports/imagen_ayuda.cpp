/*
 * Puts a help picture near a window's bottom right corner, with the window filtering the picture's
 * events.
 */
#include <reports/imagen_ayuda.h>

#include <foundation/twips.h>

#include <QLabel>

namespace dovra::reports {

QLabel* AnadirImagenAyuda(QWidget& ventana, int anchoTwips, int altoTwips) {
    auto* imagen = new QLabel(&ventana);
    imagen->setObjectName(QStringLiteral("imgAyuda"));
    imagen->setPixmap(QPixmap(QStringLiteral(":/dovra/ayuda.png")));
    imagen->setScaledContents(true);
    // The 480 offset less the 360 side leaves a 120 twip margin: width 6000 gives 5520 to 5880.
    imagen->setGeometry(twipsRect(anchoTwips - 480, altoTwips - 480, 360, 360));
    imagen->setToolTip(QStringLiteral(" Pulse aquí o F1 para obtener ayuda sobre esta pantalla "));
    imagen->installEventFilter(&ventana);
    return imagen;
}

} // namespace dovra::reports
