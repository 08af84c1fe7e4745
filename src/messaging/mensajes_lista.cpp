/*
 * Fills the message list, shows and marks the current message, and builds the three context menus.
 * CargarMensajes reads the whole mailbox again into buzon_, keeps the messages that belong to the
 * selected folder and pass filtro, and leaves the unread ones bold. That bold flag is the state
 * the reading mark works from: MostrarTextoMensaje starts Timer1 on a bold row, and MarcarLeido
 * writes the mark and takes the bold away. The menus' actions are found by object name, so
 * CrearMenus has to run before the first load.
 */
#include <messaging/mensajes.h>

#include <messaging/imagenes_mensajeria.h>
#include <messaging/mensajeria.h>

#include <db/connection.h>
#include <db/journal_decision.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/pooled_connection.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <foundation/session.h>

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeView>
#include <QTreeWidget>

namespace dovra::Mensajeria {
namespace {

// The names as the Para column shows them: two recipients Ana and Luis give "Ana; Luis", and no
// recipients an empty text.
QString Nombres(const QList<Persona>& personas) {
    QStringList nombres;
    for (const Persona& persona : personas) {
        nombres << persona.nombre;
    }
    return nombres.join(QStringLiteral("; "));
}

QStringList Codigos(const QList<Persona>& personas) {
    QStringList codigos;
    for (const Persona& persona : personas) {
        codigos << persona.codigo;
    }
    return codigos;
}

} // namespace

// Runs on each change of folder, search or reload. The commands and columns are set for the folder
// before the read. If the read fails, the method ends there: the list keeps its earlier rows and
// filtro its value for the next load.
void Mensajes::CargarMensajes() {
    const QString clave = carpetaSeleccionada();
    const bool papelera = clave == QLatin1String(kBorrados);
    // One button and one menu entry serve both moving and restoring, so their look must follow the
    // folder shown.
    botMover->setIcon(QIcon(ImagenesMensajeria::Boton(papelera ? "restaurar" : "mover")));
    botMover->setToolTip(papelera ? QStringLiteral(" Restaurar mensajes seleccionados ")
                                  : QStringLiteral(" Mover mensajes seleccionados "));
    if (QAction* mover = mnuMensajes->findChild<QAction*>(QStringLiteral("mnuMover"))) {
        mover->setText(papelera ? QStringLiteral("Restaurar") : QStringLiteral("Mover ..."));
    }
    // The columns can be hidden only when the active view is a tree; with another kind of view the
    // cast gives null and this is skipped. Sent messages need no sender column and received ones
    // no recipient column.
    if (auto* informe = qobject_cast<QTreeView*>(lvwMensajes->activeView())) {
        informe->setColumnHidden(1, clave == QLatin1String(kEnviados));
        informe->setColumnHidden(2, clave == QLatin1String(kRecibidos));
    }

    const db::Status status = CargarBuzon(conexion_->connection(), session_.strUsuario, buzon_);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al leer los mensajes. "
                           "Compruebe la conexión con la base de datos."),
            status);
        return;
    }
    // negritas runs parallel to filas, one entry for each row added, because bold can be set only
    // once the rows are in the model. Whatever skips a row must skip both.
    std::vector<ListRow> filas;
    std::vector<bool> negritas;
    QSet<qint32> listados;
    for (const FilaMensaje& fila : buzon_.filas) {
        // buzon_ can hold several rows for one message, since each names a single recipient, yet
        // the list shows it once, with the names of all its recipients from buzon_.destinatarios.
        if (listados.contains(fila.codigo)) {
            continue;
        }
        const QList<Persona> destinatarios = buzon_.destinatarios.value(fila.codigo);
        if (!CarpetaContieneMensaje(fila, clave, session_.strUsuario, filtro, Codigos(destinatarios))) {
            continue;
        }
        // Noted only once a row has passed the filter: a row that fails leaves the message's later
        // rows their chance.
        listados.insert(fila.codigo);
        // The cells follow the columns declared in Construir. The first has no text, as it is the
        // type column, and the last holds the full message, which MostrarTextoMensaje reads back.
        filas.push_back(
            {QString::number(fila.codigo),
             TipoMensaje(fila),
             {QString(), fila.nombreRemitente, Nombres(destinatarios), fila.enviado, fila.texto}});
        // Unread means sent by someone else, addressed to this user and without a reading date. A
        // message the user wrote to himself is therefore not bold and never starts the timer.
        negritas.push_back(fila.remitente != session_.strUsuario &&
                           fila.destinatario == session_.strUsuario && fila.leido.isEmpty());
    }
    lvwMensajes->load(std::move(filas));
    for (std::size_t i = 0; i < negritas.size(); ++i) {
        if (negritas[i]) {
            lvwMensajes->model().setBold(int(i), true);
        }
    }
    if (lvwMensajes->count() > 0) {
        lvwMensajes->select(0);
    }
    HabilitarComandos(lvwMensajes->count() > 0);
    // Called outright for the empty list as well, where it clears the text and stops a timer left
    // from the previous folder.
    MostrarTextoMensaje();
    // A filter serves one load: the next click on a folder lists everything in it again.
    filtro = {};
}

// The code of the current message, or 0 when there is none.
qint32 Mensajes::mensajeActual() const {
    const int posicion = lvwMensajes->current();
    return posicion < 0 ? 0 : lvwMensajes->code(posicion).toInt();
}

QList<qint32> Mensajes::mensajesSeleccionados() const {
    QList<qint32> codigos;
    for (const QString& codigo : lvwMensajes->selectedCodes()) {
        codigos << codigo.toInt();
    }
    return codigos;
}

// Stopping the timer first makes the five seconds count for the message now current; one left
// sooner stays unread. When no row has the code, the text is emptied and the timer stays stopped.
void Mensajes::MostrarTextoMensaje() {
    Timer1.stop();
    const qint32 codigo = mensajeActual();
    // Found by its code, because the model's cells and bold flag are asked for by model row, not
    // by the position the list gives as current.
    const int fila = lvwMensajes->model().rowOfCode(QString::number(codigo));
    if (fila < 0) {
        txtMensaje->clear();
        return;
    }
    txtMensaje->setPlainText(lvwMensajes->model().row(fila).cells.value(4));
    if (lvwMensajes->model().isBold(fila)) {
        Timer1.start();
    }
}

// Runs when Timer1 ends. It looks the message up again rather than trusting the moment the timer
// started, and does nothing if the row has gone or is no longer bold.
void Mensajes::MarcarLeido() {
    const qint32 codigo = mensajeActual();
    const int fila = lvwMensajes->model().rowOfCode(QString::number(codigo));
    if (fila < 0 || !lvwMensajes->model().isBold(fila)) {
        return;
    }
    // Declared outside the block so that the no-wait setting ends with the block, before the
    // result is handled and an error box may stay open.
    db::Status status;
    {
        // Another workstation's write refuses the mark at once: it is tried again at the next tick, while the
        // message stays selected. A share's refusal is told, as every window tells it; a mark that cannot be
        // written otherwise is made at the next reading.
        const db::NoBusyWait sinEspera(conexion_->connection());
        status = readMarkWrite(conexion_->connection(), codigo, session_.strUsuario);
    }
    if (status.ok()) {
        // The row changes in place; without a reload, the selection and the list's position stay
        // as they are.
        lvwMensajes->model().setBold(fila, false);
    } else if (DatabaseTexts::heldByAnotherWrite(status)) {
        // The timer is single shot, so a new try needs a new start: five seconds later, if the
        // same message is still current.
        Timer1.start();
    } else if (db::isNetworkRefusal(status)) {
        Ficheros::MostrarError(this, true, DatabaseTexts::saveFailure(), status);
    }
}

// For the commands that need a message. New, search and close are left out, since they also serve
// an empty folder.
void Mensajes::HabilitarComandos(bool habilitar) {
    for (QPushButton* boton : {BotReenviar, botResponder, botDetalle, BotBorrar, botMover}) {
        boton->setEnabled(habilitar);
    }
    // These names must match the ones CrearMenus gives; a name not found is passed over in
    // silence.
    for (const char* nombre : {"mnuReenviar", "mnuResponder", "mnuDetalle", "mnuBorrar", "mnuMover"}) {
        if (QAction* accion = mnuMensajes->findChild<QAction*>(QString::fromLatin1(nombre))) {
            accion->setEnabled(habilitar);
        }
    }
}

void Mensajes::CrearMenus() {
    // The object name is what findChild looks for later, so it matters more than the text, which
    // may change, as with mnuMover. The menu is the connection's context, so the connection ends
    // with it.
    const auto item = [](QMenu* menu, const char* nombre, const QString& texto, auto&& accion) {
        QAction* nueva = menu->addAction(texto);
        nueva->setObjectName(QString::fromLatin1(nombre));
        QObject::connect(nueva, &QAction::triggered, menu, accion);
        return nueva;
    };
    mnuCarpetas = new QMenu(QStringLiteral("Carpetas"), this);
    mnuCarpetas->setObjectName(QStringLiteral("mnuCarpetas"));
    mnuCarpetas->setDefaultAction(
        item(mnuCarpetas, "mnuAbrir", QStringLiteral("Abrir"), [this] { CargarMensajes(); }));
    // Named so that AbrirMenuCarpetas can hide it when no entry below it is shown.
    mnuCarpetas->addSeparator()->setObjectName(QStringLiteral("mnuSeparador"));
    item(mnuCarpetas, "mnuNueva", QStringLiteral("Nueva carpeta"), [this] { NuevaCarpeta(); });
    // Only for the user's own folders. The old name is kept before the editor opens, because by
    // the time itemChanged arrives the item already holds the new one.
    item(mnuCarpetas, "mnuCambiar", QStringLiteral("Cambiar nombre"), [this] {
        if (QTreeWidgetItem* nodo = tvwCarpetas->currentItem();
            nodo && carpetaSeleccionada().startsWith(QLatin1Char('C'))) {
            nombreEditado_ = nodo->text(0);
            tvwCarpetas->editItem(nodo);
        }
    });
    item(mnuCarpetas, "mnuEliminar", QStringLiteral("Eliminar carpeta"),
         [this] { EliminarCarpetaSeleccionada(); });
    item(mnuCarpetas, "mnuVaciar", QStringLiteral("Vaciar papelera"), [this] { VaciarPapelera(); });

    mnuContactos = new QMenu(QStringLiteral("Contactos"), this);
    mnuContactos->setObjectName(QStringLiteral("mnuContactos"));
    mnuContactos->setDefaultAction(
        item(mnuContactos, "mnuEnviar", QStringLiteral("Enviar mensaje"), [this] { EnviarAContactos(); }));
    mnuContactos->addSeparator();
    // The text after the tab is only displayed as a shortcut; the key itself is handled in
    // eventFilter.
    item(mnuContactos, "mnuTodoC", QStringLiteral("Seleccionar todo\tCtrl+E"),
         [this] { lvwUsuarios->selectAll(); });
    item(mnuContactos, "mnuInvertirC", QStringLiteral("Invertir selección"), [this] {
        for (int i = 0; i < lvwUsuarios->topLevelItemCount(); ++i) {
            lvwUsuarios->topLevelItem(i)->setSelected(!lvwUsuarios->topLevelItem(i)->isSelected());
        }
    });

    mnuMensajes = new QMenu(QStringLiteral("Mensajes"), this);
    mnuMensajes->setObjectName(QStringLiteral("mnuMensajes"));
    mnuMensajes->setDefaultAction(
        item(mnuMensajes, "mnuDetalle", QStringLiteral("Detalle ..."), [this] { Detalle(); }));
    mnuMensajes->addSeparator();
    item(mnuMensajes, "mnuResponder", QStringLiteral("Responder ..."), [this] { Responder(); });
    item(mnuMensajes, "mnuReenviar", QStringLiteral("Reenviar ..."), [this] { Reenviar(); });
    mnuMensajes->addSeparator();
    item(mnuMensajes, "mnuTodoM", QStringLiteral("Seleccionar todos"), [this] { lvwMensajes->selectAll(); });
    item(mnuMensajes, "mnuInvertirM", QStringLiteral("Invertir selección"),
         [this] { lvwMensajes->invertSelection(); });
    mnuMensajes->addSeparator();
    item(mnuMensajes, "mnuMover", QStringLiteral("Mover ..."), [this] { MoverORestaurar(); });
    item(mnuMensajes, "mnuBorrar", QStringLiteral("Borrar"), [this] { Borrar(); });

    // The point goes to popup unchanged, so popupRequested has to give it in screen coordinates,
    // unlike the contacts' signal below, whose point belongs to the viewport and is converted.
    connect(lvwMensajes, &RegisterList::popupRequested, this,
            [this](const QPoint& punto) { mnuMensajes->popup(punto); });
    connect(lvwUsuarios, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
        // A right click on an unselected contact selects that one alone. On a selected contact, or
        // on empty space, the selection stays, so a message can go to several.
        if (QTreeWidgetItem* fila = lvwUsuarios->itemAt(punto); fila && !fila->isSelected()) {
            lvwUsuarios->clearSelection();
            fila->setSelected(true);
        }
        mnuContactos->popup(lvwUsuarios->viewport()->mapToGlobal(punto));
    });
}

// Makes the folder under the pointer current and shows the entries that suit it: the root offers
// Abrir and Nueva carpeta, the deleted folder Abrir and Vaciar papelera, the other fixed folders
// just Abrir. A click outside the nodes opens nothing.
void Mensajes::AbrirMenuCarpetas(const QPoint& punto) {
    QTreeWidgetItem* nodo = tvwCarpetas->itemAt(punto);
    if (!nodo) {
        return;
    }
    tvwCarpetas->setCurrentItem(nodo);
    const QString clave = carpetaSeleccionada();
    const bool propia = clave.startsWith(QLatin1Char('C'));
    const bool raiz = clave == QLatin1String(kRaiz);
    const bool papelera = clave == QLatin1String(kBorrados);
    const auto mostrar = [this](const char* nombre, bool visible) {
        if (QAction* accion = mnuCarpetas->findChild<QAction*>(QString::fromLatin1(nombre))) {
            accion->setVisible(visible);
        }
    };
    mostrar("mnuSeparador", propia || raiz || papelera);
    mostrar("mnuNueva", propia || raiz);
    mostrar("mnuCambiar", propia);
    mostrar("mnuEliminar", propia);
    mostrar("mnuVaciar", papelera);
    execMenu(*mnuCarpetas, tvwCarpetas->viewport()->mapToGlobal(punto));
    // A close or an end of the session that came while the menu was up went on: a closed mailbox, whose
    // session may have ended, reads nothing more.
    if (isVisible()) {
        // The right click changed the current folder through setCurrentItem, which loads nothing,
        // so the list is brought into line here, also when no entry was chosen.
        CargarMensajes();
    }
}

} // namespace dovra::Mensajeria
