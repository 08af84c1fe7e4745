#pragma once

#include <foundation/register_window.h>
#include <foundation/window_transaction.h>

namespace dovra {

struct Session;

// The catalogue of evaluation types "Tipos de evaluación": types added, named in place and deleted
// inside one transaction of the window, kept with "Grabar" or "Aceptar" and dropped when the window
// closes without them.
class TiposEvaluacion final : public RegisterWindow {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static TiposEvaluacion* cargado();

    explicit TiposEvaluacion(Session& session);
    ~TiposEvaluacion() override;

    // Takes the pooled connection, begins the transaction and fills the list; false without a connection.
    bool Cargar();

    bool booModificado() const { return transaccion_.booModificado(); }

private:
    void CargarLista();
    void NuevoElemento();
    bool ModificarNombre(const QString& codigo, const QString& nombre);
    void BorrarElementos();

    WindowTransaction transaccion_;
};

} // namespace dovra
