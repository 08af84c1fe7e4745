#pragma once

#include <db/recordset.h>
#include <foundation/window_base.h>

#include <QDialog>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace dovra {
struct Session;
}

namespace dovra::reports {

class VistaPlantillas;

// "Selección de plantilla de exportación": the user picks the template of one export. It reads the
// template type, a NUL character and the export point from strRetorno, and answers there the chosen
// template's number, or an empty text when nothing was chosen.
class PlantillasSel final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    PlantillasSel(Session& session, QWidget* propietario);

    db::Recordset rsTabla;

    std::array<QPushButton*, 6> botVista;
    VistaPlantillas* lvwVista;
    QPushButton* BotAceptar;
    QPushButton* BotCancelar;
    QMenu* mnuEdicion;
    QAction* mnuSeleccionar;

private:
    void CargarPlantillas();
    void AnadirPlantilla();
    void SeleccionarPlantilla();
    void pulsarVista(int boton);
    void dobleClic();
    void teclaPulsada(int tecla);

    Session& session_;
    QString strTipoPlantilla;
    QString strPuntoExportacion;
    bool booElementoPulsado = false;
};

} // namespace dovra::reports
