#include <foundation/presentacion.h>

#include <foundation/recursos.h>
#include <foundation/twips.h>

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace dovra {

namespace {
QPointer<Presentacion> loaded;
} // namespace

Presentacion::Presentacion() {
    setObjectName(QStringLiteral("Presentacion"));
    // A splash window: no frame, not in the task bar, not movable.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(8085), twips(4455));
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
    imgPresentacion->setPixmap(QPixmap(QStringLiteral(":/dovra/presentacion.png")));
    setWindowIcon(programIcon());

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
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
    delete loaded;
}

} // namespace dovra
