/*
 * Edits the user's predefined messages in a list window backed by an open record set. Additions,
 * changes and deletions are written at once, but inside a transaction held on the window's own
 * connection, so they last only if GrabarCambios commits them. Mostrar builds the window, starts
 * the transaction and then loads the list, in that order. The current row of rsTabla is shared:
 * commands place it before writing, and list rows are built from it. booModificado records whether
 * there is something to save and decides if closing asks a question.
 */
#include <messaging/mensajes_predefinidos.h>

#include <messaging/detalle_mensaje_predefinido.h>
#include <messaging/imagenes_mensajeria.h>

#include <db/connection.h>
#include <foundation/closing_question.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/key_counters.h>
#include <foundation/permissions.h>
#include <foundation/pooled_connection.h>
#include <foundation/prompts.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace dovra::Mensajeria {
namespace {

// Fila reads the first two columns by position, so their order matters. USU2COD is selected as
// well because new rows are given their user through the same record set.
const QString kConsulta =
    QStringLiteral("SELECT MEP1COD, MEPCDES, USU2COD FROM MENMEP WHERE USU2COD = ? ORDER BY MEP1COD");

// Builds the list row from the record set's current row, which the caller must have placed.
ListRow Fila(const db::Recordset& filas) {
    return {filas.value(0).toString(), QStringLiteral("ICONO"), {filas.value(1).toString()}};
}

} // namespace

// Takes over the connection but neither starts the transaction nor loads the list; Mostrar does
// both afterwards.
MensajesPredefinidos::MensajesPredefinidos(Session& session,
                                           std::unique_ptr<Conexion::PooledConnection> conexion)
    : RegisterWindow(session, {.window = {.name = QStringLiteral("MensajesPredefinidos"),
                                          .caption = QStringLiteral("Mensajes predefinidos"),
                                          .flags = kFixedWindow,
                                          .widthTwips = 8400,
                                          .heightTwips = 5880,
                                          .helpKey = QStringLiteral("MEN_PRE")},
                               .folder = QStringLiteral("messaging"),
                               .title = QStringLiteral("Listado de mensajes predefinidos"),
                               .titlePicture = ImagenesMensajeria::Titulo("predefinidos"),
                               .columns = {{QStringLiteral("Descripción"), QStringLiteral("MEPCDES"), 5640}},
                               .list = QRect(600, 840, 6000, 4440),
                               .buttonsLeft = 6840,
                               .pictures = {{QStringLiteral("ICONO"),
                                             ImagenesMensajeria::Fila(QStringLiteral("ICONO"))}}}),
      conexion_(std::move(conexion)) {
    declareClosingQuestion(*this, [this] { return mayDropOrSaveChanges(); });
    auto* Label1 =
        new QLabel(QStringLiteral("Haga doble clic sobre el elemento para acceder al detalle"), this);
    Label1->setGeometry(twipsRect(600, 5400, 5400, 255));
    // The buttons' column reads Aceptar, Grabar, Nuevo, Borrar, Cancelar; the popup puts "Grabar" after
    // the changes, so each has its own entry.
    setCommands(commandTable()
                    .command("", "", "BotAceptar", " Grabar y salir ", "aceptar", false,
                             [this] {
                                 // Without write access the button simply closes. With it, a
                                 // failed save keeps the window open, while a successful one
                                 // clears booModificado, so closing asks nothing.
                                 if (!booAccesoEscritura || GrabarCambios()) {
                                     close();
                                 }
                             })
                    .command("", "", "BotGrabar", " Grabar las modificaciones ", "grabar_cambios", true,
                             [this] { GrabarCambios(); })
                    .command("mnuModificar", "Detalle ...", "", "", "", false, [this] { DetalleElemento(); })
                    .key(QKeyCombination(Qt::Key_Space), QStringLiteral("mnuModificar"))
                    .opens(QStringLiteral("mnuModificar"))
                    .create([this] { NuevoElemento(); })
                    .remove([this] { BorrarElementos(); })
                    .separator("mnuSep1")
                    .command("mnuGrabar", "Grabar", "", "", "", true, [this] { GrabarCambios(); })
                    .separator("mnuSep2")
                    .selection()
                    .separator("mnuSep3")
                    .closeButton(" Salir sin grabar ", "cancelar"));
    // The buttons are looked up by name, which works only after setCommands has been given the
    // table that names them.
    BotAceptar = comandos_->button(QStringLiteral("BotAceptar"));
    BotGrabar = comandos_->button(QStringLiteral("BotGrabar"));
    botNuevo = comandos_->button(QStringLiteral("botNuevo"));
    BotBorrar = comandos_->button(QStringLiteral("BotBorrar"));
    BotCancelar = comandos_->button(QStringLiteral("BotCancelar"));
    BotAceptar->setDefault(true);
    window_frame::setCancelButton(*this, *BotCancelar);
    // This answer sets how the window looks and whether the detail can be edited. Adding and
    // deleting ask for the permission again when they run.
    booAccesoEscritura = Consultas::PermisoEscritura(session_, QStringLiteral("MEN_PRE"));
    keepWriteAccess(booAccesoEscritura);
    comandos_->setWriteAccess(booAccesoEscritura);
    if (!booAccesoEscritura) {
        // Both hints speak of saving, which means nothing to a user who can only read.
        BotAceptar->setToolTip(QString());
        BotCancelar->setToolTip(QString());
    }
}

MensajesPredefinidos::~MensajesPredefinidos() = default;

MensajesPredefinidos* MensajesPredefinidos::Mostrar(Session& session) {
    return showSingle<MensajesPredefinidos>([&session]() -> MensajesPredefinidos* {
        auto conexion = std::make_unique<Conexion::PooledConnection>(session.pool);
        // With no connection from the pool there is no window to build, and the null result says
        // so.
        if (!conexion->taken()) {
            return nullptr;
        }
        auto* catalogo = new MensajesPredefinidos(session, std::move(conexion));
        // Started before the list is read, so the rows and their later changes belong to one
        // transaction. A list that fails to load still leaves the window open, with an empty list.
        catalogo->transaccion_.emplace(catalogo->conexion_->connection());
        catalogo->CargarLista();
        return catalogo;
    });
}

// Fills the list and leaves rsTabla open, since later additions, changes and deletions are made
// through it. The result tells whether the query opened.
bool MensajesPredefinidos::CargarLista() {
    const db::Status status =
        rsTabla.open(conexion_->connection(), kConsulta, {session_.strUsuario}, db::LockType::Optimistic);
    std::vector<ListRow> filas;
    for (db::Status leido = status; leido.ok() && !rsTabla.eof(); leido = rsTabla.moveNext()) {
        filas.push_back(Fila(rsTabla));
    }
    lvwVista->load(std::move(filas));
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(this, rsTabla, true, DatabaseTexts::tableAccessFailure(), status);
    }
    return status.ok();
}

// Shared by new and existing messages. The function handed to the dialog does the writing; for an
// existing message rsTabla must already stand on its row. The result is the dialog's answer, and
// callers touch the list only when it is true.
bool MensajesPredefinidos::EditarTexto(bool nuevo, const QString& texto) {
    const auto guardar = [this, nuevo](const QString& escrito) {
        db::Status status;
        if (nuevo) {
            // The key is taken through the session's connection, not the one holding the window's
            // transaction, so numbering is no part of the pending changes. A new message that is
            // later dropped may leave a gap in the codes.
            const Conexion::TakenKey clave =
                Conexion::ObtenerClaveTecnica(session_.cnnConexion, QStringLiteral("MENMEP"));
            if (!clave.ok()) {
                // A false result means the counter's failure has not been told yet, so the general
                // message is shown instead.
                if (!Ficheros::MostrarFalloContador(this, clave.status())) {
                    Ficheros::MostrarError(this, true, DatabaseTexts::recordWriteFailure(), clave.status());
                }
                return false;
            }
            status = rsTabla.addNew();
            for (const auto& [campo, valor] : {std::pair{"MEP1COD", QVariant(clave.value())},
                                               std::pair{"USU2COD", QVariant(session_.strUsuario)}}) {
                // Once a step has failed, the later ones are skipped and status keeps the first
                // error for the message below.
                if (status.ok()) {
                    status = rsTabla.setValue(QString::fromLatin1(campo), valor);
                }
            }
        }
        if (status.ok()) {
            // Completes the row just added or changes the one rsTabla stands on; from here both
            // cases are the same.
            status = rsTabla.setValue(QStringLiteral("MEPCDES"), escrito);
        }
        if (status.ok()) {
            status = rsTabla.update();
        }
        if (!status.ok()) {
            Ficheros::MostrarErrorRegistro(this, rsTabla, true, DatabaseTexts::recordWriteFailure(), status);
            // Drops the unfinished row or edit, so the next command does not find it pending. It
            // comes after the message, which is given the record set too.
            rsTabla.cancelUpdate();
        }
        return status.ok();
    };
    DetalleMensajePredefinido detalle(this, texto, booAccesoEscritura, guardar);
    showModal(detalle);
    return detalle.aceptado();
}

void MensajesPredefinidos::NuevoElemento() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, QStringLiteral("MEN_PRE")))) {
        return;
    }
    if (EditarTexto(true, QString())) {
        booModificado = true;
        // Relies on rsTabla still standing on the row just added.
        lvwVista->model().append(Fila(rsTabla));
    }
    lvwVista->focusList();
}

// Asks for no permission, as a message may be opened just to read it; the dialog is told whether
// it can be edited.
void MensajesPredefinidos::DetalleElemento() {
    const int posicion = lvwVista->current();
    if (posicion < 0) {
        return;
    }
    const QString codigo = lvwVista->code(posicion);
    // The search starts from the current row, so it is sent back to the first; otherwise earlier
    // messages would be missed. Reaching the end means the code was not found.
    if (!rsTabla.moveFirst().ok() || !rsTabla.find(QStringLiteral("MEP1COD"), codigo.toInt()).ok() ||
        rsTabla.eof()) {
        return;
    }
    if (EditarTexto(false, lvwVista->text(posicion, 0))) {
        booModificado = true;
        lvwVista->refreshRow(Fila(rsTabla));
    }
}

// Deletes row by row and stops at the first failure. Rows deleted before it stay off the list and
// wait in the transaction for the save.
void MensajesPredefinidos::BorrarElementos() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, QStringLiteral("MEN_PRE")))) {
        return;
    }
    int ultimo = -1;
    for (const QString& codigo : lvwVista->selectedCodes()) {
        // Taken before the row is removed, when its code can still be found in the list.
        const int posicion = lvwVista->position(codigo);
        db::Status status = rsTabla.moveFirst();
        if (status.ok()) {
            status = rsTabla.find(QStringLiteral("MEP1COD"), codigo.toInt());
        }
        // A row that is not found is not an error: it just leaves the list.
        if (status.ok() && !rsTabla.eof()) {
            status = rsTabla.deleteCurrent();
        }
        if (!status.ok()) {
            Ficheros::MostrarErrorRegistro(this, rsTabla, true, DatabaseTexts::deleteFailure(), status);
            break;
        }
        booModificado = true;
        ultimo = posicion;
        lvwVista->removeRow(codigo);
    }
    // Selects the row that moved into the gap, or the new last one. Deleting rows 3 and 4 of 0 to
    // 4 from the top gives position 3 twice; three rows remain, so min(3, 2) selects row 2. If
    // nothing was deleted, the selection is left alone.
    if (ultimo >= 0 && lvwVista->count() > 0) {
        lvwVista->select(std::min(ultimo, lvwVista->count() - 1));
    }
    lvwVista->focusList();
}

// booModificado is cleared only after the commit, so after a failed save closing the window still
// asks.
bool MensajesPredefinidos::GrabarCambios() {
    const db::Status status = transaccion_->commit();
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(
            this, rsTabla, true,
            status.number() == db::errors::kRowChanged || status.number() == db::errors::kRowDeleted
                ? QStringLiteral(
                      "Error de bloqueo. Alguno de los mensajes predefinidos ha sido modificado o borrado "
                      "desde otra conexión después de leerlo. Salga sin grabar y vuelva a abrir la ventana "
                      "para ver los mensajes como están ahora.")
                : DatabaseTexts::saveFailure(),
            status);
        return false;
    }
    // The commit ended the transaction; a new one on the same connection keeps later changes
    // pending until the next save.
    transaccion_.emplace(conexion_->connection());
    booModificado = false;
    return true;
}

// Enter anywhere in the catalogue presses its default button: the list passes the key on.
void MensajesPredefinidos::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BotAceptar->click();
        return;
    }
    RegisterWindow::keyPressEvent(event);
}

// With no changes it agrees at once. The save is handed over as a function, so putting the
// question does not itself save.
bool MensajesPredefinidos::mayDropOrSaveChanges() {
    return !booModificado ||
           askKeepOrDrop(
               *this,
               QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar "
                              "los cambios?"),
               [this] { return GrabarCambios(); });
}

void MensajesPredefinidos::closeEvent(QCloseEvent* event) {
    // Uses the question declared in the constructor. Ignoring the event is what keeps a Qt window
    // open.
    if (!closingAllowed(*this)) {
        event->ignore();
        return;
    }
    // Whatever was not saved is rolled back when the pooled connection goes with the window.
    event->accept();
}

} // namespace dovra::Mensajeria
