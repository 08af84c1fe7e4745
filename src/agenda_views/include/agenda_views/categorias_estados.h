#pragma once

#include <agenda_views/categorias_estados_datos.h>
#include <agenda_views/categorias_estados_transaccion.h>
#include <foundation/register_window.h>

#include <QPixmap>
#include <QRect>
#include <functional>

namespace dovra {

struct Session;

// What a catalogue of the agenda declares: its frame, its table, its own popup items (placed before the
// shared ones) and how a row of its table is shown.
struct AgendaCatalogueSetup {
    WindowSetup window{};
    const CatalogosAgenda::Tabla* tabla = nullptr;
    QString titulo{};
    QPixmap dibujo{};
    QString pista{}; // the hint line under the list; empty for none
    QList<ListCommand> propias{};
    QString captionNombre{}; // "Cambiar nombre"
    QString captionNuevo{};  // "Nuevo ..."
    QString abre{};          // the popup's default item, which a double click runs too
    QList<ListKey> teclas{}; // besides Delete, Insert and Ctrl+E
    QStringList separadoresSinEscritura{};
    QStringList desactivadasSinEscritura{}; // popup items shown but disabled without write access
    QHash<QString, QIcon> imagenes{};
    std::function<QString(const CatalogosAgenda::Fila&)> imagen{};
};

// The catalogues of annotation categories and states: rows added, named in place and deleted inside one
// transaction of the window on its pooled connection, begun at load, kept with "Grabar" or "Aceptar" and
// dropped when the window closes without them. A failed save keeps the window open with its changes.
class AgendaCatalogue : public RegisterWindow {
    Q_OBJECT
public:
    ~AgendaCatalogue() override;

    // Takes the pooled connection, begins the transaction and fills the list; false without a connection.
    bool Cargar();

    bool booModificado() const { return transaccion_.booModificado(); }
    bool booAccesoEscritura() const { return accesoEscritura(); }

protected:
    AgendaCatalogue(Session& session, AgendaCatalogueSetup setup);

    // A new row: asks what it needs first; the states' asks nothing.
    virtual void NuevoElemento();
    // Adds a row under a key taken from the table's counter, with its picture where it has one.
    void AnadirNuevo(int icono);
    // The row of the code is gone: told, and taken out of the list once the list is done with it.
    void QuitarBorrado(const QString& codigo);
    bool ConfirmarEscritura();
    ListRow FilaDe(const CatalogosAgenda::Fila& fila) const;
    void MarcarModificado() { transaccion_.setModified(); }
    db::Connection& conexion() { return transaccion_.connection(); }
    Session& sesion() { return session_; }

private:
    void CargarLista();
    bool CambiarNombre(int posicion, const QString& nombre);
    void BorrarElementos();

    AgendaCatalogueSetup setup_;
    CatalogueTransaction transaccion_;
};

} // namespace dovra
