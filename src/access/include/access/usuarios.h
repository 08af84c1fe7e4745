#pragma once

#include <foundation/pooled_connection.h>
#include <foundation/register_model.h>
#include <foundation/window_base.h>

#include <QWidget>
#include <optional>

class QKeyEvent;

namespace dovra {

struct Session;
class RegisterCommands;
class RegisterList;

// The users register: every employee of the company, who are also the application's accounts, with
// the commands that delete them and retire or reinstate them.
class Usuarios final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    // Opens the one register, or brings it forward; nothing when no pooled connection can be had.
    static void Mostrar(Session& session);
    static Usuarios* cargado();

    explicit Usuarios(Session& session);
    ~Usuarios() override;

    // Takes the window's pooled connection and fills the list; false when no connection could be had.
    bool Cargar();

    RegisterList& lista() { return *lvwVista; }

    // Shows an employee as a card saved him, where his row stands or at the end, as the only selected
    // row; with booBorrar, only takes his row out.
    void Actualizar(ListRow fila, bool booBorrar);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void addLegend();
    void CargarEmpleados();
    void MostrarEmpleado();
    void NuevoEmpleado();
    void BorrarEmpleados();
    void DarDeBaja();
    void ImportarExcel();
    void ExportarExcel();

    Session& session_;
    std::optional<Conexion::PooledConnection> conexion_;
    bool booAccesoEscritura = false;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
};

} // namespace dovra
