#pragma once

#include <foundation/window_base.h>
#include <foundation/window_transaction.h>

#include <QWidget>

namespace dovra {

struct Session;
class RegisterCommands;
class RegisterList;

// The catalogue of evaluation types "Tipos de evaluación": types added, named in place and deleted
// inside one transaction of the window, kept with "Grabar" or "Aceptar" and dropped when the window
// closes without them.
class TiposEvaluacion final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static TiposEvaluacion* cargado();

    explicit TiposEvaluacion(Session& session);
    ~TiposEvaluacion() override;

    // Takes the pooled connection, begins the transaction and fills the list; false without a connection.
    bool Cargar();

    RegisterList& lista() { return *lvwVista; }
    bool booModificado() const { return transaccion_.booModificado(); }

private:
    void CargarLista();
    void NuevoElemento();
    bool ModificarNombre(const QString& codigo, const QString& nombre);
    void BorrarElementos();

    Session& session_;
    WindowTransaction transaccion_;
    bool booAccesoEscritura_ = false;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
};

} // namespace dovra
