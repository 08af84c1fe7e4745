#pragma once

#include <foundation/window_base.h>

#include <QDialog>
#include <optional>

class QPushButton;
class QTreeWidget;

namespace dovra {
struct Session;
}

namespace dovra::Mensajeria {

// The choice of where the selected messages go: one of the user's folders, or the root ("RA"), which
// sends them back to Recibidos or Enviados.
class MoverMensajes final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    MoverMensajes(Session& session, QWidget* owner);
    // The chosen node's key, empty when nothing was chosen.
    const std::optional<QString>& eleccion() const { return eleccion_; }

    QTreeWidget* tvwCarpetas;
    QPushButton* BotAceptar;
    QPushButton* BotCancelar;

private:
    void Aceptar();
    std::optional<QString> eleccion_;
};

} // namespace dovra::Mensajeria
