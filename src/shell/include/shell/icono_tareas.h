#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

class QAction;
class QMenu;

namespace dovra {

class Principal;

// The program's icon in the desktop's notification area, from the main window's first paint until
// its unload. A double-click brings the main window back, hidden or minimised; its menu opens the main
// window, the help on its contents or search tab, the about box, or leaves the program. It shows the
// program's icon, and the executable's name as its tooltip.
class IconoTareas final : public QObject {
    Q_OBJECT
public:
    explicit IconoTareas(Principal& principal);
    ~IconoTareas() override;

    // Whether the icon stands in a notification area: without one the main window must never be hidden.
    bool Visible() const;
    // What a click on the icon does: only a double-click restores the main window.
    void Activar(QSystemTrayIcon::ActivationReason reason);
    // Shows the main window when it is hidden and gives it its normal size when it is minimised.
    void RestaurarPrincipal();

    QSystemTrayIcon* icono;
    QMenu* mnuPopup;
    QAction* mnuAbrir;
    QMenu* mnuAyuda;
    QAction* mnuTemas;
    QAction* mnuBuscar;
    QAction* mnuAcerca;
    QAction* mnuSalir;

private:
    void MostrarAcercaDe();

    QPointer<Principal> principal_;
};

} // namespace dovra
