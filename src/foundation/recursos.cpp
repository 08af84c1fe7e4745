/*
 * Holds the pictures and fixed texts that the program shares, in a window whose labels serve as
 * picture stores. instancia() creates that window on first use and then runs the startup takeover
 * step, while cargado() returns null if it does not exist yet. The program's icon is kept apart,
 * tied to the application object.
 */
#include <foundation/recursos.h>

#include <foundation/pictures.h>
#include <foundation/startup.h>

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPointer>

namespace dovra {

namespace {

QPointer<Recursos> loaded;

// A picture's control; without a picture, an empty one that is filled when first used.
QLabel* pictureControl(QWidget& window, const QString& name, const QString& picture) {
    auto* label = new QLabel(&window);
    label->setObjectName(name);
    if (!picture.isEmpty()) {
        label->setPixmap(pngPicture(picture));
    }
    return label;
}

// The program's icon, read once and kept as long as the application: every window carries it.
class ProgramIcon : public QObject {
public:
    // Being a child of the application, the object and its pixmaps are destroyed with it.
    explicit ProgramIcon(QObject* application) : QObject(application) {
        for (const int size : {16, 24, 32, 48}) {
            icon.addPixmap(pngPicture(QStringLiteral(":/dovra/icono/%1.png").arg(size)));
        }
    }

    QIcon icon;
};

} // namespace

QIcon programIcon() {
    // The QPointer turns null when the application goes, so a later application in the same
    // process gets a fresh icon.
    static QPointer<ProgramIcon> kept;
    if (!kept) {
        kept = new ProgramIcon(qApp);
    }
    return kept->icon;
}

Recursos::Recursos()
    : WindowBase({.name = QStringLiteral("Recursos"),
                  .caption = QStringLiteral("Recursos"),
                  .flags = Qt::Window,
                  .defaultPointerOnShow = false}) {
    imgTitulo = pictureControl(*this, QStringLiteral("imgTitulo"), QStringLiteral(":/dovra/titulo.png"));
    // Both start without a picture; fondoTitulo() loads each on first request.
    imgFondoTitulo = {pictureControl(*this, QStringLiteral("imgFondoTitulo"), {}),
                      pictureControl(*this, QStringLiteral("imgFondoTitulo"), {})};
    imgFondoTituloAcceso = pictureControl(*this, QStringLiteral("imgFondoTituloAcceso"),
                                          QStringLiteral(":/dovra/fondo_titulo_acceso.png"));

    imgFondoAcceso =
        pictureControl(*this, QStringLiteral("imgFondoAcceso"), QStringLiteral(":/dovra/fondo_acceso.png"));
    imgLineaH = pictureControl(*this, QStringLiteral("imgLineaH"), QStringLiteral(":/dovra/linea_h.png"));
    imgLineaV = pictureControl(*this, QStringLiteral("imgLineaV"), QStringLiteral(":/dovra/linea_v.png"));

    Version = QStringLiteral("1.00");
    Compatibilidad = QStringLiteral("A");
    strFuncGrupos = QStringLiteral("GRH_GRU");
}

// The index, 0 or 1, also names the file: 1 loads ":/dovra/fondo_titulo_1.png". Later calls return
// the pixmap kept in the label.
QPixmap Recursos::fondoTitulo(std::size_t which) {
    QLabel* control = imgFondoTitulo.at(which);
    if (control->pixmap().isNull()) {
        control->setPixmap(pngPicture(QStringLiteral(":/dovra/fondo_titulo_%1.png").arg(which)));
    }
    return control->pixmap();
}

Recursos& Recursos::instancia() {
    if (!loaded) {
        // Assigned before the takeover runs, so a call to instancia() from inside it finds this
        // window instead of creating another and starting the takeover again.
        loaded = new Recursos;
        // Runs once the window exists, so that the takeover may use it; before the settings are read.
        if (const auto& takeOver = startupSteps().takeOverEarlierInstallation) {
            takeOver();
        }
    }
    return *loaded;
}

Recursos* Recursos::cargado() {
    return loaded;
}

void Recursos::descargar() {
    delete loaded;
}

} // namespace dovra
