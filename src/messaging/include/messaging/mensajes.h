#pragma once

#include <messaging/datos_carpetas.h>
#include <messaging/datos_mensajes.h>
#include <messaging/mensajeria.h>

#include <foundation/window_base.h>

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dovra {
class RegisterList;
namespace Conexion {
class PooledConnection;
}
} // namespace dovra

namespace dovra::Mensajeria {

// The mailbox: the user's folders, the messages of the chosen folder with the text of the current one,
// and his contacts. Only one is open; it holds a pooled connection from its load to its close.
class Mensajes final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    // Opens on the folder ("MR" received, "ME" sent, "MB" bin); an open mailbox is only brought forward,
    // keeping the folder it shows.
    static Mensajes* Mostrar(Session& session, const QString& carpeta);
    ~Mensajes() override;

    // The search's filters, applied by the next refill only.
    FiltroBusqueda filtro;

    // Refills the message list for the selected folder from the database, then forgets the filters.
    void CargarMensajes();
    // The key of the selected folder node.
    QString carpetaSeleccionada() const;
    // Selects the folder node of that key.
    void SeleccionarCarpeta(const QString& clave);

    QTreeWidget* tvwCarpetas;
    RegisterList* lvwMensajes;
    QPlainTextEdit* txtMensaje;
    QTreeWidget* lvwUsuarios;
    QPushButton* botNuevo;
    QPushButton* botResponder;
    QPushButton* BotReenviar;
    QPushButton* botDetalle;
    QPushButton* botMover;
    QPushButton* BotBorrar;
    QPushButton* BotBuscar;
    QPushButton* BotSalir;
    QMenu* mnuCarpetas;
    QMenu* mnuContactos;
    QMenu* mnuMensajes;
    QTimer Timer1; // marks the current message read once it has stayed selected for five seconds
    // The read mark's write, MarcarMensajeLeido. A test may put another in its place, to give the mark a
    // refusal that an open connection meets only over a share.
    std::function<db::Status(db::Connection&, qint32, const QString&)> readMarkWrite = MarcarMensajeLeido;

    // The commands, as the buttons and menus run them.
    void Responder();
    void Reenviar();
    void Detalle();
    void MoverORestaurar();
    void Borrar();
    void VaciarPapelera();
    void NuevaCarpeta();
    void EliminarCarpetaSeleccionada();
    void EnviarAContactos();
    void Buscar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Mensajes(Session& session, std::unique_ptr<Conexion::PooledConnection> conexion);
    void Construir();
    // The three legend frames under the lists: message types, groups and departments, users' state.
    void ConstruirLeyendas();
    void CrearMenus();
    void CargarContactos();
    void CargarCarpetas();
    void MostrarTextoMensaje();
    void MarcarLeido();
    void HabilitarComandos(bool habilitar);
    void RenombrarCarpeta(QTreeWidgetItem* nodo);
    void AbrirMenuCarpetas(const QPoint& punto);
    qint32 mensajeActual() const;
    QList<qint32> mensajesSeleccionados() const;
    // Runs a change over the selected messages in one transaction; all or nothing, then a refill.
    bool CambiarSeleccionados(const std::function<db::Status(qint32)>& cambio, const QString& fallo);
    bool PuedeCambiar();

    Session& session_;
    std::unique_ptr<Conexion::PooledConnection> conexion_;
    Buzon buzon_;
    std::vector<Carpeta> carpetas_;
    QList<Contacto> contactos_;
    QString nombreEditado_;
};

} // namespace dovra::Mensajeria
