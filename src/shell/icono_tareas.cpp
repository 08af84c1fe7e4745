/*
 * Puts an icon with a menu in the notification area and turns its clicks into calls on the main
 * window, the help and the about box. The main window owns the object, and the handlers that use
 * it test the pointer first.
 */
#include <shell/icono_tareas.h>

#include <foundation/ayudas.h>
#include <foundation/program.h>
#include <foundation/recursos.h>
#include <shell/acerca_de.h>
#include <shell/principal.h>

#include <QMenu>

namespace dovra {

IconoTareas::IconoTareas(Principal& principal) : QObject(&principal), principal_(&principal) {
    setObjectName(QStringLiteral("IconoTareas"));
    const QString nombre = program::name();

    // Has no parent, since a menu takes a widget as parent and this object is not one; the
    // destructor deletes it.
    mnuPopup = new QMenu(QStringLiteral("Principal"));
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuAbrir = mnuPopup->addAction(QStringLiteral("Abrir ") + nombre + QStringLiteral(" ..."));
    mnuAbrir->setObjectName(QStringLiteral("mnuAbrir"));
    // Bold marks the command that a double click on the icon also runs.
    QFont negrita = mnuAbrir->font();
    negrita.setBold(true);
    mnuAbrir->setFont(negrita);
    mnuPopup->setDefaultAction(mnuAbrir);
    mnuPopup->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    mnuAyuda = mnuPopup->addMenu(QStringLiteral("Ayuda"));
    mnuAyuda->setObjectName(QStringLiteral("mnuAyuda"));
    mnuTemas = mnuAyuda->addAction(QStringLiteral("Temas ..."));
    mnuTemas->setObjectName(QStringLiteral("mnuTemas"));
    mnuBuscar = mnuAyuda->addAction(QStringLiteral("Buscar ..."));
    mnuBuscar->setObjectName(QStringLiteral("mnuBuscar"));
    mnuAcerca = mnuPopup->addAction(QStringLiteral("Acerca de ..."));
    mnuAcerca->setObjectName(QStringLiteral("mnuAcerca"));
    mnuPopup->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    mnuSalir = mnuPopup->addAction(QStringLiteral("Cerrar"));
    mnuSalir->setObjectName(QStringLiteral("mnuSalir"));

    connect(mnuAbrir, &QAction::triggered, this, &IconoTareas::RestaurarPrincipal);
    connect(mnuTemas, &QAction::triggered, this, [] { Ayudas::AbrirTemasAyuda(); });
    connect(mnuBuscar, &QAction::triggered, this, [] { Ayudas::AbrirBusquedaAyuda(); });
    connect(mnuAcerca, &QAction::triggered, this, &IconoTareas::MostrarAcercaDe);
    connect(mnuSalir, &QAction::triggered, this, [this] {
        if (principal_) {
            principal_->SalirAplicacion();
        }
    });

    icono = new QSystemTrayIcon(programIcon(), this);
    icono->setObjectName(QStringLiteral("TrayIcon"));
    icono->setToolTip(nombre);
    icono->setContextMenu(mnuPopup);
    connect(icono, &QSystemTrayIcon::activated, this, &IconoTareas::Activar);
    icono->show();
}

IconoTareas::~IconoTareas() {
    // The icon leaves the notification area with its owner; the menu has no owner of its own.
    delete icono;
    // Deleted after the icon, which uses it as its context menu without owning it.
    delete mnuPopup;
}

// isVisible tells just that the icon was shown; on a desktop without a notification area the user
// would not see it, so both are required.
bool IconoTareas::Visible() const {
    return icono->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

// Other kinds of click are ignored here; the context menu is opened by the icon itself.
void IconoTareas::Activar(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) {
        RestaurarPrincipal();
    }
}

void IconoTareas::RestaurarPrincipal() {
    if (!principal_) {
        return;
    }
    if (!principal_->isVisible()) {
        principal_->show();
    }
    // Hidden and minimised are separate states: a window that was both is shown first and then
    // still needs restoring.
    if (principal_->isMinimized()) {
        principal_->showNormal();
    }
}

void IconoTareas::MostrarAcercaDe() {
    // The about box takes a session by reference, so without one nothing opens.
    if (principal_ && principal_->session()) {
        AcercaDe::Mostrar(*principal_->session());
    }
}

} // namespace dovra
