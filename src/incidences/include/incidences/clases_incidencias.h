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

// The register of incidence classes "Clases de incidencias": every class, with the card for a new or the
// selected one, the delete of the selected classes that no incidence uses, and the exchange with
// workbooks (import, template or plain-sheet export).
class ClasesIncidencias final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    // The caption by which the card finds the open list.
    static const QString kTitulo;

    // Opens the one register, or brings it forward; nothing when no pooled connection can be had.
    static void Mostrar(Session& session);
    static ClasesIncidencias* cargado();

    explicit ClasesIncidencias(Session& session);
    ~ClasesIncidencias() override;

    // Takes the window's pooled connection and fills the list; false when no connection could be had.
    bool Cargar();

    RegisterList& lista() { return *lvwVista; }
    bool booAccesoEscritura() const { return booAccesoEscritura_; }

    // The row of a class a card saved, where it stands (appended when new), the only one selected; with
    // booBorrar only removed.
    void Actualizar(const ListRow& fila, bool booBorrar);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void CargarLista();
    void NuevaClase();
    void DetalleClase();
    void BorrarClases();
    void ImportarExcel();
    void ExportarExcel();

    Session& session_;
    std::optional<Conexion::PooledConnection> conexion_;
    bool booAccesoEscritura_ = false;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
};

} // namespace dovra
