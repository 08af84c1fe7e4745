/*
 * Keeps at most one splash window, reached through static functions: cargar() creates it when
 * needed, cargada() only looks, descargar() deletes it. Creating it does not show it.
 */
#include <foundation/pictures.h>
#include <foundation/presentacion.h>

#include <QLabel>
#include <QPointer>

namespace dovra {

namespace {
// The window is deleted on close, and the QPointer then turns null by itself, so a later cargar()
// builds a new one instead of returning a dead window.
QPointer<Presentacion> loaded;
} // namespace

// A splash window: no frame, not in the task bar, not movable.
Presentacion::Presentacion()
    : WindowBase({.name = QStringLiteral("Presentacion"),
                  .flags = Qt::SplashScreen | Qt::FramelessWindowHint,
                  .widthTwips = 8085,
                  .heightTwips = 4455,
                  .deleteOnClose = true,
                  .defaultPointerOnShow = false,
                  .centring = Centring::OnLoad}) {
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    imgPresentacion = new QLabel(this);
    imgPresentacion->setObjectName(QStringLiteral("imgPresentacion"));
    imgPresentacion->setGeometry(rect());
    imgPresentacion->setFrameShape(QFrame::Box);
    imgPresentacion->setLineWidth(1);
    imgPresentacion->setScaledContents(true);
    imgPresentacion->setPixmap(pngPicture(picturePath({}, QStringLiteral("presentacion"))));
}

Presentacion& Presentacion::cargar() {
    if (!loaded) {
        loaded = new Presentacion;
    }
    return *loaded;
}

Presentacion* Presentacion::cargada() {
    return loaded;
}

void Presentacion::descargar() {
    // Harmless when nothing is loaded, as the pointer is then null.
    delete loaded;
}

} // namespace dovra
