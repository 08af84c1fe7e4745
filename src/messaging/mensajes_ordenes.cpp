/*
 * Carries out the commands of the mailbox window on messages, folders and contacts. The commands
 * that change messages hand a per-message function to CambiarSeleccionados, which checks the
 * permission, runs the function over the selection in one transaction and reads the list again.
 * Creating and deleting a folder run transactions of their own, after which the tree is rebuilt
 * and a folder selected by key. A user's folder has the key "C" plus its number; the others use
 * constants such as kRaiz and kBorrados. The window's pooled connection, the selected folder and
 * the filter are shared by these steps.
 */
#include <messaging/mensajes.h>

#include <messaging/buscar_mensajes.h>
#include <messaging/detalle_mensaje.h>
#include <messaging/mensajeria.h>
#include <messaging/mover_mensajes.h>
#include <messaging/nuevo_mensaje.h>
#include <messaging/respuestas.h>

#include <db/connection.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/pooled_connection.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <foundation/session.h>

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace dovra::Mensajeria {

// Asks for the permission again on each call instead of keeping an answer. A permission that
// cannot be read counts as refused. Either refusal has already been shown to the user, so callers
// just return.
bool Mensajes::PuedeCambiar() {
    const db::Result<bool> permiso = Consultas::LeerPuedeUsarMensajeria(session_, session_.strUsuario);
    if (!permiso.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::grantReadFailure(), permiso.status());
        return false;
    }
    if (permiso.value()) {
        return true;
    }
    Ficheros::MostrarError(this, false,
                           QStringLiteral("Acceso denegado. No tiene privilegios de acceso a la mensajería. "
                                          "Consulte con el administrador del sistema."));
    return false;
}

// Returns true only once the commit has succeeded. The first message that fails ends the loop, and
// the transaction then closes without a commit.
bool Mensajes::CambiarSeleccionados(const std::function<db::Status(qint32)>& cambio, const QString& fallo) {
    // An empty selection is tested first, so a command with nothing selected ends without a
    // permission message.
    const QList<qint32> codigos = mensajesSeleccionados();
    if (codigos.isEmpty() || !PuedeCambiar()) {
        return false;
    }
    db::Connection& conexion = conexion_->connection();
    db::Status status;
    {
        // The block ends the transaction before the list is read again and before an error box can
        // wait for the user.
        db::TransactionGuard transaccion(conexion);
        for (qint32 codigo : codigos) {
            status = cambio(codigo);
            if (!status.ok()) {
                break;
            }
        }
        // The commit's status replaces the last one, so a commit that fails is reported like a
        // change that failed.
        if (status.ok()) {
            status = transaccion.commit();
        }
    }
    // The row is noted before the reload, then kept within the new list. With row 9 current and 7
    // rows left, min(9, 6) selects row 6; with no current row, -1 becomes 0.
    const int lugar = lvwMensajes->current();
    CargarMensajes();
    if (lvwMensajes->count() > 0) {
        lvwMensajes->select(std::min(std::max(lugar, 0), lvwMensajes->count() - 1));
        MostrarTextoMensaje();
    }
    // Told after the reload, so the list behind the message already shows what the mailbox holds.
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, fallo, status);
        return false;
    }
    return true;
}

// Reads the sender from the database by the message's code. No current message, a failed read or a
// message not found ends the command without a word.
void Mensajes::Responder() {
    DetalleLeido detalle;
    if (mensajeActual() == 0 ||
        !LeerMensaje(conexion_->connection(), mensajeActual(), session_.strUsuario, detalle).ok() ||
        !detalle.encontrado) {
        return;
    }
    Mensajeria::Responder(session_, this, detalle.remitente, detalle.nombreRemitente);
}

void Mensajes::Reenviar() {
    if (mensajeActual() != 0) {
        Mensajeria::Reenviar(session_, this, conexion_->connection(), mensajeActual());
    }
}

void Mensajes::Detalle() {
    const qint32 codigo = mensajeActual();
    if (codigo == 0) {
        return;
    }
    Timer1.stop();
    // The row is looked up by code. A message that is not in the list skips the change of type,
    // and its detail is opened all the same.
    if (const int fila = lvwMensajes->model().rowOfCode(QString::number(codigo)); fila >= 0) {
        lvwMensajes->model().setBold(fila, false);
    }
    DetalleMensaje::Abrir(session_, codigo);
}

// In the deleted folder this restores the selection without asking; elsewhere it asks for a
// destination and moves it there.
void Mensajes::MoverORestaurar() {
    if (carpetaSeleccionada() == QLatin1String(kBorrados)) {
        CambiarSeleccionados(
            [this](qint32 codigo) {
                return RestaurarMensaje(conexion_->connection(), codigo, session_.strUsuario);
            },
            QStringLiteral("Error indefinido. Se ha producido un error al mover o restaurar los mensajes."));
        return;
    }
    // Tested here as well as in CambiarSeleccionados, so that nobody is asked for a folder when
    // there is nothing to move.
    if (mensajesSeleccionados().isEmpty()) {
        return;
    }
    MoverMensajes eleccion(session_, this);
    showModal(eleccion);
    if (!eleccion.eleccion() || eleccion.eleccion()->isEmpty()) {
        return;
    }
    const QString destino = *eleccion.eleccion();
    // "C12" gives folder 12; a key without the C gives 0.
    const qint32 carpeta = destino.startsWith(QLatin1Char('C')) ? destino.mid(1).toInt() : 0;
    const bool movidos = CambiarSeleccionados(
        [this, carpeta](qint32 codigo) {
            return MoverMensaje(conexion_->connection(), codigo, carpeta, session_.strUsuario);
        },
        QStringLiteral("Error indefinido. Se ha producido un error al mover o restaurar los mensajes."));
    // CambiarSeleccionados has reloaded the folder the messages left, so the destination is
    // selected and the list read once more.
    if (movidos) {
        SeleccionarCarpeta(destino);
        CargarMensajes();
    }
}

void Mensajes::Borrar() {
    // Read once, so the question and the operation chosen below agree on the folder.
    const bool papelera = carpetaSeleccionada() == QLatin1String(kBorrados);
    if (mensajesSeleccionados().isEmpty()) {
        return;
    }
    if (papelera &&
        Ficheros::Preguntar(this, QStringLiteral("¿Realmente desea borrar definitivamente los mensajes "
                                                 "seleccionados?")) != Answer::Yes) {
        return;
    }
    CambiarSeleccionados(
        [this, papelera](qint32 codigo) {
            return papelera ? EliminarMensaje(conexion_->connection(), codigo, session_.strUsuario)
                            : BorrarMensaje(conexion_->connection(), codigo, session_.strUsuario);
        },
        QStringLiteral(
            "Error de base de datos. Se ha producido un error al borrar los mensajes seleccionados."));
}

// Works through the list: it shows the deleted folder, selects all its rows and deletes that
// selection. The permission is checked last, inside CambiarSeleccionados.
void Mensajes::VaciarPapelera() {
    if (Ficheros::Preguntar(this, QStringLiteral("¿Realmente desea borrar definitivamente el contenido de la "
                                                 "papelera?")) != Answer::Yes) {
        return;
    }
    SeleccionarCarpeta(QLatin1String(kBorrados));
    // The filter goes before the load; left in place, it would keep messages outside it from being
    // selected and deleted.
    filtro = {};
    CargarMensajes();
    lvwMensajes->selectAll();
    CambiarSeleccionados(
        [this](qint32 codigo) {
            return EliminarMensaje(conexion_->connection(), codigo, session_.strUsuario);
        },
        QStringLiteral(
            "Error de base de datos. Se ha producido un error al vaciar los elementos de la papelera."));
}

void Mensajes::NuevaCarpeta() {
    const QString clave = carpetaSeleccionada();
    // Only the root and the user's own folders can hold a new one.
    if (!clave.startsWith(QLatin1Char('C')) && clave != QLatin1String(kRaiz)) {
        return;
    }
    // "C7" makes folder 7 the parent; the root gives 0.
    const qint32 padre = clave.startsWith(QLatin1Char('C')) ? clave.mid(1).toInt() : 0;
    Carpeta creada;
    db::Status status;
    {
        db::TransactionGuard transaccion(conexion_->connection());
        status = CrearCarpeta(session_, conexion_->connection(), padre, creada);
        if (status.ok()) {
            status = transaccion.commit();
        }
    }
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al intentar crear la "
                           "carpeta. Compruebe la conexión con la base de datos."),
            status);
        return;
    }
    // The tree has to be rebuilt before the new key can be selected, and the folder's node then
    // opens for its name to be typed.
    CargarCarpetas();
    SeleccionarCarpeta(QStringLiteral("C%1").arg(creada.codigo));
    if (QTreeWidgetItem* nodo = tvwCarpetas->currentItem()) {
        nombreEditado_ = nodo->text(0);
        tvwCarpetas->editItem(nodo);
    }
}

void Mensajes::RenombrarCarpeta(QTreeWidgetItem* nodo) {
    // An edit also ends as the focus leaves it, which it does when the window is closed: the window is
    // hiding by then, and a name left half typed in a closed mailbox is not written.
    if (isHidden()) {
        return;
    }
    const QString clave = nodo->data(0, Qt::UserRole).toString();
    if (!clave.startsWith(QLatin1Char('C'))) {
        return;
    }
    const qint32 codigo = clave.mid(1).toInt();
    QString leido;
    // The node already carries the typed text, so the earlier name comes from carpetas_. It goes
    // along with the new one, which lets the write notice a rename made from another connection.
    for (const Carpeta& carpeta : carpetas_) {
        if (carpeta.codigo == codigo) {
            leido = carpeta.nombre;
        }
    }
    const QString nuevo = nodo->text(0).left(kLongitudNombreCarpeta);
    db::Status status =
        Mensajeria::RenombrarCarpeta(conexion_->connection(), session_.strUsuario, codigo, leido, nuevo);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            status.number() == db::errors::kRowChanged
                ? QStringLiteral("Error de bloqueo. La carpeta ha cambiado de nombre desde otra "
                                 "conexión. Se muestra el nombre que tiene ahora.")
                : QStringLiteral("Error de base de datos. Se ha producido un error al intentar "
                                 "cambiar el nombre de la carpeta."),
            status);
        // Another workstation's write changed nothing, and would keep the folders from being read again as
        // well: the folder takes back the name it had.
        if (DatabaseTexts::heldByAnotherWrite(status)) {
            // setText emits itemChanged just as an edit does; the blocker keeps this correction
            // from passing for another rename.
            const QSignalBlocker quieto(tvwCarpetas);
            for (QTreeWidgetItemIterator otro(tvwCarpetas); *otro; ++otro) {
                if ((*otro)->data(0, Qt::UserRole).toString() == clave) {
                    (*otro)->setText(0, leido);
                }
            }
            return;
        }
    }
    // The key is kept across the rebuild of the tree, which follows a successful rename and the
    // other failures alike.
    const QString seleccionada = carpetaSeleccionada();
    CargarCarpetas();
    SeleccionarCarpeta(seleccionada);
}

void Mensajes::EliminarCarpetaSeleccionada() {
    const QString clave = carpetaSeleccionada();
    if (!clave.startsWith(QLatin1Char('C')) || !PuedeCambiar()) {
        return;
    }
    db::Status status;
    {
        db::TransactionGuard transaccion(conexion_->connection());
        status =
            EliminarCarpeta(conexion_->connection(), session_.strUsuario, clave.mid(1).toInt(), carpetas_);
        if (status.ok()) {
            status = transaccion.commit();
        }
    }
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al intentar eliminar "
                           "la carpeta. Compruebe la conexión con la base de datos."),
            status);
    }
    // Runs after a failure too. The root is selected because the deleted folder's key may no
    // longer be in the tree.
    CargarCarpetas();
    SeleccionarCarpeta(QLatin1String(kRaiz));
    CargarMensajes();
}

void Mensajes::EnviarAContactos() {
    QList<Contacto> elegidos;
    for (int i = 0; i < lvwUsuarios->topLevelItemCount(); ++i) {
        if (lvwUsuarios->topLevelItem(i)->isSelected()) {
            // The row number serves as the index into contactos_, so both must keep the same
            // order; sorting the widget alone would address the wrong people.
            elegidos << contactos_.value(i);
        }
    }
    QList<Persona> para;
    // A group that cannot be read adds nobody; the user is told before the rest are addressed.
    if (const db::Status status =
            ExpandirContactos(conexion_->connection(), session_.strUsuario, elegidos, para);
        !status.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), status);
    }
    NuevoMensaje::Abrir(session_, para, QString());
}

void Mensajes::Buscar() {
    BuscarMensajes busqueda(session_, this);
    showModal(busqueda);
    // Without a chosen filter the current list stays as it is. Otherwise filter and folder are
    // both set before the load that uses them.
    if (const auto elegido = busqueda.filtroElegido()) {
        filtro = elegido->filtro;
        SeleccionarCarpeta(elegido->carpeta);
        CargarMensajes();
        lvwMensajes->focusList();
    }
}

} // namespace dovra::Mensajeria
