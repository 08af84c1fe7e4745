#pragma once

#include <db/recordset.h>
#include <foundation/window_base.h>

#include <QDialog>
#include <array>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace dovra {
class RegisterList;
struct Session;
} // namespace dovra

namespace dovra::reports {

// "Selección de plantilla de exportación": the user picks one of the templates of type ("E" or "W") stored
// for an export point. chosen() is the chosen template's number, none when nothing was chosen.
class PlantillasSel final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    PlantillasSel(Session& session, QWidget* propietario, const QString& tipo, qint32 punto);

    std::optional<qint32> chosen() const { return chosen_; }

    db::Recordset rsTabla;

    std::array<QPushButton*, 6> botVista;
    RegisterList* lvwVista;
    QPushButton* BotAceptar;
    QPushButton* BotCancelar;
    QMenu* mnuEdicion;
    QAction* mnuSeleccionar;

private:
    void CargarPlantillas();
    void SeleccionarPlantilla();
    void pulsarVista(int boton);

    Session& session_;
    QString strTipoPlantilla;
    qint32 intPuntoExportacion;
    std::optional<qint32> chosen_;
};

} // namespace dovra::reports
