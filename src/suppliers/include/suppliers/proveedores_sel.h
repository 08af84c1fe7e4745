#pragma once

#include <foundation/picker_base.h>
#include <suppliers/proveedor_fila.h>

namespace dovra {

struct Session;

// The supplier picker "Selección de proveedor": one active supplier for another window, or a new one
// made on the spot in a supplier card. It answers picked(): the code and the name.
class ProveedoresSel final : public PickerBase {
    Q_OBJECT
public:
    // The caption by which the supplier card finds the open picker.
    static const QString kTitulo;

    ProveedoresSel(Session& session, QWidget* owner);

    // The picker's row of a supplier.
    static ListRow Fila(const ProveedorFila& proveedor);

private:
    void CargarLista(Session& session);
};

} // namespace dovra
