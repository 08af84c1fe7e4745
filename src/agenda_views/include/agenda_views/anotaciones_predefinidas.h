#pragma once

#include <agenda_views/categorias_estados_datos.h>
#include <agenda_views/categorias_estados_transaccion.h>
#include <agenda_views/predefinidas_datos.h>
#include <foundation/register_window.h>

#include <QHash>

namespace dovra {

struct Session;

// "Anotaciones predefinidas" (AGE_PRE): the logged-in user's predefined annotations, made and changed in
// the detail dialog and deleted without a question, all inside one transaction of the window begun at
// load, kept with "Grabar" or "Aceptar" and dropped when the window closes without them.
class AnotacionesPredefinidas final : public RegisterWindow {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static AnotacionesPredefinidas* cargado();

    explicit AnotacionesPredefinidas(Session& session);
    ~AnotacionesPredefinidas() override;

    // Takes the pooled connection, begins the transaction and fills the list; false without a connection.
    bool Cargar();

    bool booModificado() const { return transaccion_.booModificado(); }
    bool booAccesoEscritura() const { return accesoEscritura(); }

private:
    void CargarLista();
    // The names of states and categories again, after the detail may have shown newer ones.
    void LeerNombres();
    ListRow FilaDe(const Predefinidas::Predefinida& fila);
    void NuevoElemento();
    void MostrarDetalle();
    void BorrarElementos();

    CatalogueTransaction transaccion_;
    // Each listed row as read or last written here, by code: what the detail shows and checks.
    QHash<QString, Predefinidas::Predefinida> filas_;
    CatalogosAgenda::Descripciones descripciones_;
};

} // namespace dovra
