#pragma once

#include <QString>
#include <functional>

class QDialog;

// The help: F1 and the help picture of a window open a new help viewer on the page of the window's help
// key; the help menu and the notification-area menu open one on its contents or its search tab. Every
// request gets a viewer of its own, so several can be open at once. The viewer is a window of the shell,
// which registers how to make one.
namespace dovra::Ayudas {

// What the openers use of a help viewer.
class VisorAyuda {
public:
    virtual ~VisorAyuda() = default;
    // The viewer's window, which deletes itself when it closes.
    virtual QDialog& ventana() = 0;
    // The side panel: 0 hidden, 1 on its contents tab, 2 on its search tab.
    virtual void setEstado(int intEstado) = 0;
    // Loads the page of a help key, a functionality code of the catalogue.
    virtual void CargarTema(const QString& strFunc) = 0;
};

// Makes and loads a new viewer; nullptr when none can be made.
using FabricaVisor = std::function<VisorAyuda*()>;
void setFabricaVisor(FabricaVisor fabrica);

// A new viewer on the page of the help key, its side panel hidden. A viewer that cannot be made or shown
// is reported to the user.
void MostrarAyuda(const QString& key);
// A new viewer on its contents tab, or on its search tab, with the start page. Report nothing: without a
// viewer nothing happens.
void AbrirTemasAyuda();
void AbrirBusquedaAyuda();

// Shows a viewer modeless; while a modal window is up, which would leave a modeless one unusable, modal
// over it, returning when it closes.
void MostrarFormulario(QDialog& ventana);

} // namespace dovra::Ayudas
