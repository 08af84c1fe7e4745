#pragma once

#include <customers/cliente_fila.h>
#include <foundation/picker_base.h>

namespace dovra {

struct Session;

// "Selección de cliente": the choice of one customer, all of them or only the active ones (the choices
// for new data); picked() answers its code and name. "Nuevo" opens a new customer's card, whose save
// shows the customer here, selected, until the user accepts it.
class ClientesSel final : public PickerBase {
    Q_OBJECT
public:
    ClientesSel(Session& session, QWidget* owner, bool soloActivos);

    bool soloActivos() const { return soloActivos_; }

    // A customer a card saved: its row shows it and is the only selected one; a retired customer leaves a
    // picker of active customers.
    void Actualizar(const ClienteFila& cliente, bool booBorrar);

private:
    void CargarClientes(Session& session);

    bool soloActivos_;
};

} // namespace dovra
