#pragma once

#include <customers/cliente_fila.h>
#include <foundation/register_window.h>
#include <foundation/write_grant.h>

namespace dovra {

struct Session;

// The customer register "Clientes": every customer, active and retired, with the commands that open
// their cards, delete, retire and reinstate them, import them from Excel and export them to Excel and
// vCard.
class Clientes final : public RegisterWindow {
    Q_OBJECT
public:
    // Opens the one register, or brings it forward; nothing when no pooled connection can be had.
    static void Mostrar(Session& session);
    // The open register, or null.
    static Clientes* cargado();

    explicit Clientes(Session& session);
    ~Clientes() override;

    // Takes the window's pooled connection and fills the list; false when no connection could be had.
    bool Cargar();

    // A customer a card saved: its row shows the values given (or leaves the list with booBorrar) and
    // becomes the only selected row.
    void Actualizar(const ClienteFila& cliente, bool booBorrar);

    void DetalleCliente();
    void NuevoCliente();
    void BorrarClientes();
    void DarDeBaja();
    void ImportarExcel();
    void ExportarExcel();
    void ExportarVCard();

private:
    // Rebuilds the list from the table; a failed read shows fallo (the refill's text unless said).
    void CargarClientes(const QString& fallo = {});

    WriteGrant permiso_;
};

} // namespace dovra
