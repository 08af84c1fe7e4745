#pragma once

#include <foundation/pooled_connection.h>
#include <foundation/window_base.h>

#include <QWidget>
#include <optional>

class QCloseEvent;
class QKeyEvent;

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
    bool booModificado() const { return booModificado_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void CargarLista();
    void NuevoElemento();
    bool ModificarNombre(const QString& codigo, const QString& nombre);
    void BorrarElementos();
    bool GrabarCambios();
    bool ComprobarCambios();

    Session& session_;
    std::optional<Conexion::PooledConnection> conexion_;
    bool booAccesoEscritura_ = false;
    bool booModificado_ = false;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
};

} // namespace dovra
