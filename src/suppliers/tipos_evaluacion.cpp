/*
 * Lets the user add, rename and delete evaluation types in an icon list, with the changes made
 * through transaccion_ and kept by its save. Cargar must run first: it starts the work with
 * transaccion_.load and learns whether writing is allowed. The three editing methods confirm the
 * write grant, write on the transaction's connection and call setModified after a write that
 * succeeds. They then leave the list in step row by row instead of reading it again.
 */
#include <suppliers/tipos_evaluacion.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/key_counters.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/datos_tipos.h>
#include <suppliers/lista_proveedores.h>
#include <suppliers/mensajes_proveedores.h>

#include <QPushButton>

namespace dovra {
namespace {

constexpr int kArribaLista = 840;
// The list starts at 600 and is 8040 - 720 = 7320 wide, so it ends at 7920, 120 before the
// buttons.
constexpr int kIzquierdaBotones = 8040;
const QString kIcono = QStringLiteral("TIPO");

} // namespace

void TiposEvaluacion::Mostrar(Session& session) {
    showSingleLoaded<TiposEvaluacion>(session);
}

TiposEvaluacion* TiposEvaluacion::cargado() {
    return openWindow<TiposEvaluacion>();
}

TiposEvaluacion::TiposEvaluacion(Session& session)
    : RegisterWindow(session, {.window = {.name = QStringLiteral("TiposEvaluacion"),
                                          .caption = QStringLiteral("Tipos de evaluación"),
                                          .flags = kFixedWindow,
                                          .widthTwips = 9600,
                                          .heightTwips = 6600,
                                          .helpKey = QStringLiteral("FIC_TIE"),
                                          .deleteOnClose = true},
                               .folder = ListaProveedores::Carpeta(),
                               .title = QStringLiteral("Listado de tipos de evaluación"),
                               .titlePicture = QPixmap(
                                   picturePath(ListaProveedores::Carpeta(), QStringLiteral("titulo_tipos"))),
                               .columns = {{QStringLiteral("Descripción del tipo de evaluación"),
                                            QStringLiteral("TIECDES"), 5000}},
                               .list = QRect(600, kArribaLista, kIzquierdaBotones - 720, 4920),
                               .buttonsLeft = kIzquierdaBotones,
                               .buttonStep = 600,
                               .pictures = rowPictures(ListaProveedores::Carpeta(), {kIcono})}),
      transaccion_(*this, session) {
    // Empty texts leave a part out: renaming has a menu entry and no button, and BotAceptar a
    // button and no menu entry. The Insert key is tied to mnuNuevo by name, so the two names must
    // stay equal.
    setCommands(
        commandTable()
            .command("mnuNuevo", "Nuevo", "botNuevo", " Nuevo elemento ", "nuevo_tipo", true,
                     [this] { NuevoElemento(); })
            .key(QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo"))
            .command("mnuNombre", "Modificar nombre", "", "", "", true, [this] { lvwVista->renameCurrent(); })
            .remove([this] { BorrarElementos(); })
            .separator("mnuSep1")
            .command("mnuGrabar", "Grabar", "BotGrabar", " Grabar las modificaciones ", "grabar", true,
                     [this] { transaccion_.save(); })
            .separator("mnuSep2")
            .selection()
            .separator("mnuSep3")
            .command("", "", "BotAceptar", " Grabar y salir ", "aceptar", false,
                     [this] {
                         // Saving has to come before close, since the other closing button is the
                         // one that leaves without saving.
                         transaccion_.save();
                         close();
                     })
            .closeButton(" Salir sin grabar ", "cancelar"));
    lvwVista->setView(RegisterList::View::Icons);
}

TiposEvaluacion::~TiposEvaluacion() = default;

bool TiposEvaluacion::Cargar() {
    // The result has three cases: no value means the load failed and the window gives up, false
    // means the list can be read only, and true allows changes.
    const std::optional<bool> escritura =
        transaccion_.load(*comandos_, DatosProveedores::FuncionalidadTipos());
    if (!escritura) {
        return false;
    }
    keepWriteAccess(*escritura);
    if (*escritura) {
        // The rename handler is set only with write access. It looks up the code at the moment of
        // the edit, because row numbers shift as types are removed.
        lvwVista->setRenaming([this](int fila, const QString& nombre) {
            return ModificarNombre(lvwVista->code(fila), nombre);
        });
    }
    CargarLista();
    return true;
}

void TiposEvaluacion::CargarLista() {
    std::vector<TipoEvaluacion> tipos;
    const db::Status status = DatosProveedores::CargarTipos(transaccion_.connection(), tipos);
    std::vector<ListRow> filas;
    for (const TipoEvaluacion& tipo : tipos) {
        // The numeric code becomes the text key of the row; renaming and deleting turn it back
        // with toInt.
        filas.push_back({QString::number(tipo.codigo), kIcono, {tipo.descripcion}});
    }
    showRows(std::move(filas), status, DatabaseTexts::tableAccessFailure());
}

void TiposEvaluacion::NuevoElemento() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, DatosProveedores::FuncionalidadTipos()))) {
        return;
    }
    setBusyPointer();
    // A key taken stays taken, even when the new type is not kept.
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session_.cnnConexion, QStringLiteral("KALTIE"));
    // Starts as the key's status, so that one variable holds whichever step failed. The key is
    // asked for on the session's connection, while the new record goes through the transaction's.
    db::Status status = clave.status();
    if (clave.ok()) {
        status = DatosTipos::Crear(transaccion_.connection(), clave.value());
    }
    setDefaultPointer();
    if (!clave.ok() || !status.ok()) {
        // The counter message gets the first chance. If it reports nothing, the general message
        // shows status, which is the failure of the key or of the insert.
        if (!Ficheros::MostrarFalloContador(this, clave.status())) {
            Ficheros::MostrarError(this, true, MensajesProveedores::ErrorNuevoTipo(), status);
        }
        return;
    }
    transaccion_.setModified();
    // The row is added without a new read. ModificarNombre later passes the text shown here to
    // Renombrar beside the new name, so it should be the name the record was created with.
    lvwVista->model().append({QString::number(clave.value()), kIcono, {DatosTipos::NombreNuevo()}});
}

bool TiposEvaluacion::ModificarNombre(const QString& codigo, const QString& nombre) {
    // An empty or overlong name is refused without a message and before the permission is asked; a
    // name of exactly kTipo characters is accepted.
    if (nombre.isEmpty() || nombre.size() > LongitudProveedor::kTipo) {
        return false;
    }
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, DatosProveedores::FuncionalidadTipos()))) {
        return false;
    }
    const int fila = lvwVista->position(codigo);
    // The name on screen goes along with the new one; if the row is no longer in the list it is
    // empty.
    const QString mostrado = fila >= 0 ? lvwVista->text(fila, 0) : QString();
    const db::Result<bool> encontrado =
        DatosTipos::Renombrar(transaccion_.connection(), codigo.toInt(), mostrado, nombre);
    // Three outcomes follow: an error, a type that no longer exists, or a rename that worked. Only
    // the last one returns true and marks the transaction as modified.
    if (!encontrado.ok()) {
        const db::Status& status = encontrado.status();
        db::Recordset sinRegistro;
        // A record changed in the meantime is reported under the lock error number, with its own
        // description and source kept. Other failures pass unchanged. The empty recordset is there
        // because the message function takes one.
        const bool cambiado = status.number() == db::errors::kRowChanged;
        Ficheros::MostrarErrorRegistro(
            this, sinRegistro, !cambiado, MensajesProveedores::ErrorModificarTipo(),
            cambiado ? ErrorInfo(db::errors::kLock, status.description(), status.source())
                     : ErrorInfo(status));
        return false;
    }
    if (!encontrado.value()) {
        Ficheros::MostrarError(this, false, MensajesProveedores::TipoBorradoPorOtro());
        // Not while the list is still ending the edit of this row.
        QMetaObject::invokeMethod(
            this, [this, codigo] { lvwVista->removeRow(codigo); }, Qt::QueuedConnection);
        return false;
    }
    transaccion_.setModified();
    return true;
}

void TiposEvaluacion::BorrarElementos() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, DatosProveedores::FuncionalidadTipos()))) {
        return;
    }
    setBusyPointer();
    db::Connection& conexion = transaccion_.connection();
    int ultimoBorrado = -1;
    // The loop goes by code and not by position, because each removal moves the rows below it.
    for (const QString& codigo : lvwVista->selectedCodes()) {
        const int fila = lvwVista->position(codigo);
        const db::Result<bool> referenciado = DatosTipos::Referenciado(conexion, codigo.toInt());
        // A type still used by suppliers is reported and skipped, and the loop goes on with the
        // next. A database error ends the loop, but the types already deleted stay deleted within
        // the transaction.
        if (!referenciado.ok() || referenciado.value()) {
            if (!referenciado.ok()) {
                Ficheros::MostrarError(this, true, DatabaseTexts::deleteFailure(), referenciado.status());
                break;
            }
            Ficheros::MostrarError(this, false,
                                   MensajesProveedores::TipoReferenciado(lvwVista->text(fila, 0)));
            continue;
        }
        // A type another workstation deleted first leaves the list all the same.
        if (const db::Result<bool> borrado = DatosTipos::Borrar(conexion, codigo.toInt()); !borrado.ok()) {
            Ficheros::MostrarError(this, true, DatabaseTexts::deleteFailure(), borrado.status());
            break;
        }
        transaccion_.setModified();
        // The position was taken before the row is removed; it marks where the selection should
        // land afterwards.
        ultimoBorrado = fila;
        lvwVista->removeRow(codigo);
    }
    // Selects the row that moved into the last gap, or the final row if the gap was at the end.
    // With five rows and the last two deleted, the last removal is at position 3 and three rows
    // remain, so min(3, 2) selects row 2. The value -1 means nothing was deleted and the selection
    // stays as it was.
    if (ultimoBorrado >= 0 && lvwVista->count() > 0) {
        lvwVista->select(std::min(ultimoBorrado, lvwVista->count() - 1));
    }
    lvwVista->focusList();
    setDefaultPointer();
}

} // namespace dovra
