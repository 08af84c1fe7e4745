#pragma once

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/register_window.h>

#include <memory>
#include <optional>

class QPushButton;

namespace dovra {
struct Session;
namespace Conexion {
class PooledConnection;
}
} // namespace dovra

namespace dovra::Mensajeria {

// The user's private predefined texts. One is open at a time; it keeps a transaction on its pooled
// connection from opening to closing, so new texts, changes and deletions reach the database only at
// "Grabar" or "Aceptar". A text another catalogue of the same user changed or deleted meanwhile makes the
// save fail and says so; nothing is lost silently.
class MensajesPredefinidos final : public RegisterWindow {
    Q_OBJECT
public:
    static MensajesPredefinidos* Mostrar(Session& session);
    ~MensajesPredefinidos() override;

    bool GrabarCambios();
    void NuevoElemento();
    void DetalleElemento();
    void BorrarElementos();
    bool booModificado = false;
    bool booAccesoEscritura = false;

    using RegisterWindow::lvwVista;
    QPushButton* BotAceptar;
    QPushButton* BotGrabar;
    QPushButton* botNuevo;
    QPushButton* BotBorrar;
    QPushButton* BotCancelar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The closing question: true when the window may close (nothing changed, "Sí" saved, or "No").
    bool mayDropOrSaveChanges();
    MensajesPredefinidos(Session& session, std::unique_ptr<Conexion::PooledConnection> conexion);
    bool CargarLista();
    // Runs the detail dialog on the recordset's current row (nuevo false) or a new one; true when it
    // wrote the row.
    bool EditarTexto(bool nuevo, const QString& texto);

    std::unique_ptr<Conexion::PooledConnection> conexion_;
    // The catalogue's one transaction from its opening to its close; "Grabar" commits it and begins the next.
    std::optional<db::TransactionGuard> transaccion_;
    db::Recordset rsTabla;
};

} // namespace dovra::Mensajeria
