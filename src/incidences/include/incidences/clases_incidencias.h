#pragma once

#include <foundation/register_window.h>

namespace dovra {

struct Session;

// The register of incidence classes "Clases de incidencias": every class, with the card for a new or the
// selected one, the delete of the selected classes that no incidence uses, and the exchange with
// workbooks (import, template or plain-sheet export).
class ClasesIncidencias final : public RegisterWindow {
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

    // The row of a class a card saved, where it stands (appended when new), the only one selected; with
    // booBorrar only removed.
    void Actualizar(const ListRow& fila, bool booBorrar);

private:
    void CargarLista();
    void NuevaClase();
    void DetalleClase();
    void BorrarClases();
    void ImportarExcel();
    void ExportarExcel();
};

} // namespace dovra
