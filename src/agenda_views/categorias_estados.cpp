/*
 * Runs a catalogue window over whichever table its setup names, showing the rows as icons and
 * letting the user create, rename and delete them. The constructor builds the commands from the
 * setup; Cargar settles write access before it fills the list, because that access decides whether
 * names can be edited. Changes go through the CatalogosAgenda functions on conexion(), and the
 * list is then adjusted in place instead of being reloaded. MarcarModificado follows a successful
 * change, and transaccion_ supplies the commands that save or abandon the work.
 */
#include <agenda_views/categorias_estados.h>

#include <agenda_views/catalogue_deletion.h>
#include <agenda_views/iconos_catalogos.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/key_counters.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace dovra {
namespace {

// Positions in twips, the unit of the window sizes in the setup.
constexpr int kArribaLista = 840;
constexpr int kIzquierdaBotones = 8160;

const QString kErrorAnadir =
    QStringLiteral("Error inesperado. Se ha producido un error al añadir un elemento a la lista.");
const QString kErrorNuevo = DatabaseTexts::createFailure();
const QString kErrorNombre = DatabaseTexts::updateFailure();
const QString kErrorBorrar = DatabaseTexts::deleteFailure();
const QString kBorradoPorOtro =
    QStringLiteral("No es posible actualizar este registro porque ha sido borrado por otro usuario.");

// A refusal of the database shown as the window's message; a row changed since it was read is told as the
// lock it is.
void MostrarFallo(QWidget* ventana, const QString& mensaje, const db::Status& status) {
    db::Recordset sinRegistro;
    // kRowChanged comes from Renombrar when the stored name is no longer the displayed one. Only
    // the error number is replaced by kLock; description and source are kept.
    const bool cambiado = status.number() == db::errors::kRowChanged;
    Ficheros::MostrarErrorRegistro(
        ventana, sinRegistro, !cambiado, mensaje,
        cambiado ? ErrorInfo(db::errors::kLock, status.description(), status.source()) : ErrorInfo(status));
}

RegisterFrame catalogueFrame(const AgendaCatalogueSetup& setup) {
    // Without a hint the list fills the window down to a margin of 540: a height of 5250 gives
    // 5250 - 840 - 540 = 3870. With a hint it is fixed at 4095 and ends at 840 + 4095 = 4935, just
    // above the hint line at 5040.
    const int altoLista = setup.pista.isEmpty() ? setup.window.heightTwips - kArribaLista - 540 : 4095;
    return {.window = setup.window,
            .folder = IconosCatalogos::Carpeta(),
            .title = setup.titulo,
            .titlePicture = setup.dibujo,
            .columns = {{QStringLiteral("Descripción"), setup.tabla->nombre, 3000}},
            .list = QRect(600, kArribaLista, kIzquierdaBotones - 825, altoLista),
            .buttonsLeft = kIzquierdaBotones};
}

} // namespace

// The base is initialised first, so catalogueFrame reads setup before it is moved into setup_.
// From then on only setup_ may be used.
AgendaCatalogue::AgendaCatalogue(Session& session, AgendaCatalogueSetup setup)
    : RegisterWindow(session, catalogueFrame(setup)), setup_(std::move(setup)), transaccion_(*this, session) {
    lvwVista->setLargeIconSize(QSize(48, 48));
    lvwVista->model().setImages(setup_.imagenes);

    ListCommand nombre = ListCommand::command(IconosCatalogos::Carpeta(), "mnuNombre", "", "", "", "", true,
                                              [this] { lvwVista->renameCurrent(); });
    nombre.caption = setup_.captionNombre;
    ListCommand nuevo = ListCommand::command(IconosCatalogos::Carpeta(), "mnuNuevo", "", "", "", "", true,
                                             [this] { NuevoElemento(); });
    nuevo.caption = setup_.captionNuevo;
    CommandTable ordenes = commandTable();
    // The key tables and opens() refer to items by name, so mnuBorrar, mnuNuevo, mnuTodo and
    // whatever setup_.teclas and setup_.abre mention must be added here under exactly those names.
    ordenes.add(transaccion_.buttons([this] { NuevoElemento(); }, [this] { BorrarElementos(); }))
        .add(setup_.propias)
        .add(nombre)
        .add(nuevo)
        .command("mnuBorrar", "Borrar", "", "", "", true, [this] { BorrarElementos(); })
        .add(transaccion_.saveAndSelectionItems())
        .keys(CatalogueTransaction::keys())
        .keys(setup_.teclas)
        .opens(setup_.abre);
    setCommands(ordenes);
    lvwVista->setView(RegisterList::View::Icons);
    lvwVista->arrange(RegisterList::Arrangement::Top);
    if (!setup_.pista.isEmpty()) {
        AnadirPista(*this, setup_.pista, 5040);
    }
}

AgendaCatalogue::~AgendaCatalogue() = default;

bool AgendaCatalogue::Cargar() {
    // Three outcomes: no value means loading failed and the window gets no list; otherwise the
    // value tells whether the user may write.
    const std::optional<bool> escritura = transaccion_.load(*comandos_, setup_.tabla->funcionalidad);
    if (!escritura) {
        return false;
    }
    keepWriteAccess(*escritura);
    // Separators are looked up by object name and one that is not found is passed over, so a
    // misspelt name in the setup shows up only as a stray line in the menu.
    for (const QString& separador : std::as_const(setup_.separadoresSinEscritura)) {
        if (QAction* linea = comandos_->popup()->findChild<QAction*>(separador)) {
            linea->setVisible(*escritura);
        }
    }
    for (const QString& item : std::as_const(setup_.desactivadasSinEscritura)) {
        comandos_->item(item)->setEnabled(*escritura);
    }
    // Without write access no rename callback is installed.
    if (*escritura) {
        lvwVista->setRenaming(
            [this](int posicion, const QString& nombre) { return CambiarNombre(posicion, nombre); });
    }
    CargarLista();
    return true;
}

// The code travels through the list as text; the other methods turn it back with toInt() before
// they call the database.
ListRow AgendaCatalogue::FilaDe(const CatalogosAgenda::Fila& fila) const {
    return {QString::number(fila.codigo), setup_.imagen(fila), {fila.nombre}};
}

// A failed read still shows the rows obtained before the failure, and the error is reported after
// them.
void AgendaCatalogue::CargarLista() {
    std::vector<CatalogosAgenda::Fila> filas;
    const db::Status status = CatalogosAgenda::Cargar(conexion(), *setup_.tabla, filas);
    std::vector<ListRow> mostradas;
    bool sinIcono = false;
    for (const CatalogosAgenda::Fila& fila : filas) {
        // A row whose icon is Null is left out of the list. The flag gathers them, so three such
        // rows give one message, not three.
        if (fila.sinIcono) {
            sinIcono = true;
            continue;
        }
        mostradas.push_back(FilaDe(fila));
    }
    lvwVista->load(std::move(mostradas));
    if (sinIcono) {
        Ficheros::MostrarError(this, true, kErrorAnadir);
    }
    if (!status.ok()) {
        MostrarErrorTabla(this, status);
    }
}

// The grant is looked up anew for each change instead of relying on the access read in Cargar.
bool AgendaCatalogue::ConfirmarEscritura() {
    return ConfirmarPermisoEscritura(this, writeGrantFor(session_, setup_.tabla->funcionalidad));
}

void AgendaCatalogue::NuevoElemento() {
    if (ConfirmarEscritura()) {
        // The 0 is ignored by Crear for a table without an icon column; Categorias has its own
        // NuevoElemento, which passes a picked number.
        AnadirNuevo(0);
    }
}

void AgendaCatalogue::AnadirNuevo(int icono) {
    setBusyPointer();
    // A key taken stays taken, even when the new row is not kept.
    const Conexion::TakenKey clave = Conexion::ObtenerClaveTecnica(session_.cnnConexion, setup_.tabla->tabla);
    db::Status status = clave.status();
    // The row is inserted only with a valid key; after this, status holds the failure of whichever
    // step went wrong.
    if (clave.ok()) {
        status = CatalogosAgenda::Crear(conexion(), *setup_.tabla, clave.value(), icono);
    }
    setDefaultPointer();
    if (!clave.ok() || !status.ok()) {
        // The key's own status is tried first; the general creation message appears only when
        // MostrarFalloContador returns false.
        if (!Ficheros::MostrarFalloContador(this, clave.status())) {
            Ficheros::MostrarError(this, true, kErrorNuevo, status);
        }
        return;
    }
    MarcarModificado();
    // Mirrors what Crear has just stored, with the same default name. The row goes to the end,
    // whatever the order of the codes.
    lvwVista->model().append(FilaDe({clave.value(), CatalogosAgenda::NombreNuevo(), icono, false}));
}

void AgendaCatalogue::QuitarBorrado(const QString& codigo) {
    Ficheros::MostrarError(this, false, kBorradoPorOtro);
    // Not while the list may still be ending an edit of this row.
    QMetaObject::invokeMethod(
        this, [this, codigo] { lvwVista->removeRow(codigo); }, Qt::QueuedConnection);
}

bool AgendaCatalogue::CambiarNombre(int posicion, const QString& nombre) {
    // The cheap tests come first: a name of 51 characters in a table limited to 50 is refused
    // without a permission prompt or a query.
    if (nombre.isEmpty() || nombre.size() > setup_.tabla->longitudNombre || !ConfirmarEscritura()) {
        return false;
    }
    const QString codigo = lvwVista->code(posicion);
    // The list must still hold the old name at this point, because Renombrar compares it with the
    // stored one to detect a change made elsewhere.
    const db::Result<bool> encontrado = CatalogosAgenda::Renombrar(conexion(), *setup_.tabla, codigo.toInt(),
                                                                   lvwVista->text(posicion, 0), nombre);
    if (!encontrado.ok()) {
        MostrarFallo(this, kErrorNombre, encontrado.status());
        return false;
    }
    if (!encontrado.value()) {
        QuitarBorrado(codigo);
        return false;
    }
    MarcarModificado();
    return true;
}

void AgendaCatalogue::BorrarElementos() {
    deleteSelectedRows(
        *this, session_,
        {.grant = writeGrantFor(session_, setup_.tabla->funcionalidad),
         .table = setup_.tabla->tabla,
         .remove =
             [this](const QString& codigo, const QString& nombre) {
                 // Success here does not settle whether the row is still referenced: Borrar leaves
                 // that test to the commit, so a refusal can surface as late as the save.
                 return CatalogosAgenda::Borrar(conexion(), *setup_.tabla, codigo.toInt(), nombre);
             },
         .failed = [this](const db::Status& status) { MostrarFallo(this, kErrorBorrar, status); },
         // One deleted elsewhere meanwhile simply leaves the list.
         .removed =
             [this](const QString&, bool encontrado) {
                 // A row that was already gone leaves nothing to save, so it does not mark the
                 // window as modified.
                 if (encontrado) {
                     MarcarModificado();
                 }
             }});
}

} // namespace dovra
