#pragma once

#include <messaging/fila_mensaje.h>

#include <foundation/window_base.h>

#include <QDialog>
#include <optional>

class QComboBox;
class QPushButton;

namespace dovra {
class OptionalDateEdit;
struct Session;
} // namespace dovra

namespace dovra::Mensajeria {

class Mensajes;

// The search of the mailbox: sender, recipient, sending and reading dates and the folder to look in.
// Codes travel as item data, so two employees of one name stay two.
class BuscarMensajes final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    BuscarMensajes(Session& session, Mensajes* buzon);

    struct Eleccion {
        QString carpeta;
        FiltroBusqueda filtro;
    };
    // After "Aceptar"; empty when the search was cancelled.
    const std::optional<Eleccion>& filtroElegido() const { return eleccion_; }

    QComboBox* icmCarpetas;
    QComboBox* cmbDe;
    QComboBox* cmbPara;
    OptionalDateEdit* dtpEnviadoD;
    OptionalDateEdit* dtpEnviadoH;
    OptionalDateEdit* dtpLeidoD;
    OptionalDateEdit* dtpLeidoH;
    QPushButton* BotAceptar;
    QPushButton* BotCancelar;

private:
    void CargarUsuarios(Session& session);
    void SeleccionarUsuario(Session& session, QComboBox* lista);
    void Aceptar();

    std::optional<Eleccion> eleccion_;
};

} // namespace dovra::Mensajeria
