/*
 * Lists the predefined annotations and lets the user add, open and delete them inside one
 * transaction owned by the window. Cargar opens the transaction and fills the list, and from then
 * on each read and write goes through its connection, so the window sees its own uncommitted
 * changes. Each change marks the transaction as modified. filas_ keeps the full record behind each
 * row by its code, and descripciones_ the names shown for states and categories.
 */
#include <agenda_views/anotaciones_predefinidas.h>

#include <agenda_views/catalogue_deletion.h>
#include <agenda_views/iconos_catalogos.h>
#include <agenda_views/predefinida_detalle.h>
#include <agenda_views/predefinidas_lista.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>

#include <QPushButton>

namespace dovra {
namespace {

// The same key serves the help, the access read at loading and the write permission asked before
// each change.
const QString kFuncionalidad = QStringLiteral("AGE_PRE");
constexpr int kArribaLista = 840;
constexpr int kIzquierdaBotones = 9720;

} // namespace

void AnotacionesPredefinidas::Mostrar(Session& session) {
    showSingleLoaded<AnotacionesPredefinidas>(session);
}

AnotacionesPredefinidas* AnotacionesPredefinidas::cargado() {
    return openWindow<AnotacionesPredefinidas>();
}

AnotacionesPredefinidas::AnotacionesPredefinidas(Session& session)
    : RegisterWindow(session, {.window = {.name = QStringLiteral("AnotacionesPredefinidas"),
                                          .caption = QStringLiteral("Anotaciones predefinidas"),
                                          .flags = kFixedWindow,
                                          .widthTwips = 11265,
                                          .heightTwips = 5865,
                                          .helpKey = kFuncionalidad,
                                          .deleteOnClose = true},
                               .folder = IconosCatalogos::Carpeta(),
                               .title = QStringLiteral("Listado de anotaciones predefinidas"),
                               .titlePicture = IconosCatalogos::Titulo("titulo_predefinidas"),
                               .columns = Predefinidas::ColumnasCatalogo(),
                               .list = QRect(600, kArribaLista, 8895, 4575),
                               .buttonsLeft = kIzquierdaBotones,
                               .pictures = IconosCatalogos::Categorias()}),
      transaccion_(*this, session) {
    // The entries with empty button and picture texts add menu items only, as the transaction
    // supplies the buttons. New and delete are given the same functions in both places, so a
    // change to one must be made in the other.
    setCommands(commandTable()
                    .add(transaccion_.buttons([this] { NuevoElemento(); }, [this] { BorrarElementos(); }))
                    .command("mnuModificar", "Detalle ...", "", "", "", false, [this] { MostrarDetalle(); })
                    .command("mnuNuevo", "Nuevo ...", "", "", "", true, [this] { NuevoElemento(); })
                    .command("mnuBorrar", "Borrar", "", "", "", true, [this] { BorrarElementos(); })
                    .add(transaccion_.saveAndSelectionItems())
                    .keys(CatalogueTransaction::keys())
                    .key(QKeyCombination(Qt::Key_Space), QStringLiteral("mnuModificar"))
                    .opens(QStringLiteral("mnuModificar")));
    // comandos_ can be used only after setCommands, and the button named here comes from the
    // transaction's set.
    comandos_->button(QStringLiteral("BotAceptar"))->setDefault(true);

    AnadirPista(*this, QStringLiteral("Haga doble clic sobre el elemento para acceder al detalle"), 5520);
}

AnotacionesPredefinidas::~AnotacionesPredefinidas() = default;

// False means the transaction couldn't be loaded, and then no list is read. The write access is
// stored before the list is filled, and MostrarDetalle uses it later. An error while reading the
// list is told there and doesn't make this return false.
bool AnotacionesPredefinidas::Cargar() {
    const std::optional<bool> escritura = transaccion_.load(*comandos_, kFuncionalidad);
    if (!escritura) {
        return false;
    }
    keepWriteAccess(*escritura);
    CargarLista();
    return true;
}

// Does two things: it stores the record in filas_, replacing an earlier one with the same code,
// and returns the row to show. Every row must be made here, or MostrarDetalle would open an empty
// record for it.
ListRow AnotacionesPredefinidas::FilaDe(const Predefinidas::Predefinida& fila) {
    filas_.insert(QString::number(fila.codigo), fila);
    return Predefinidas::FilaLista(fila, descripciones_, true);
}

// The names of states and categories are read once for the whole list.
void AnotacionesPredefinidas::CargarLista() {
    std::vector<Predefinidas::Predefinida> filas;
    // The names come first because FilaDe needs them. If they can't be read, the annotations
    // aren't read either and the list is left empty, with the error told afterwards.
    db::Status status = CatalogosAgenda::LeerDescripciones(transaccion_.connection(), descripciones_);
    if (status.ok()) {
        status = Predefinidas::Cargar(transaccion_.connection(), session_.strUsuario, filas);
    }
    std::vector<ListRow> mostradas;
    for (const Predefinidas::Predefinida& fila : filas) {
        mostradas.push_back(FilaDe(fila));
    }
    lvwVista->load(std::move(mostradas));
    if (!status.ok()) {
        MostrarErrorTabla(this, status);
    }
}

// A state or category made since the list was filled is named too; names that cannot be read are told and
// the names known are kept.
void AnotacionesPredefinidas::LeerNombres() {
    CatalogosAgenda::Descripciones leidas;
    // Read into a local object, so a read that fails halfway can't damage the names in use.
    if (const db::Status status = CatalogosAgenda::LeerDescripciones(transaccion_.connection(), leidas);
        !status.ok()) {
        MostrarErrorTabla(this, status);
        return;
    }
    descripciones_ = std::move(leidas);
}

// Asks for write permission, then opens an empty detail on the transaction's connection. If the
// detail wrote a record, its row is appended without reading the list again. If nothing was
// written, the list and the transaction stay as they were.
void AnotacionesPredefinidas::NuevoElemento() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, kFuncionalidad))) {
        return;
    }
    setBusyPointer();
    DetalleAnotacionPre detalle(session_, transaccion_.connection(), true, this);
    showModal(detalle);
    if (detalle.escrita()) {
        transaccion_.setModified();
        // Must run before FilaDe, which takes the names from descripciones_. The detail may have
        // used a state or category that was not there when the list was filled.
        LeerNombres();
        lvwVista->model().append(FilaDe(*detalle.escrita()));
    }
    lvwVista->focusList();
}

void AnotacionesPredefinidas::MostrarDetalle() {
    const int posicion = lvwVista->current();
    if (lvwVista->count() == 0 || posicion < 0) {
        return;
    }
    const QString codigo = lvwVista->code(posicion);
    setBusyPointer();
    // Opens without asking for write permission: the access goes to the detail, so that a user who
    // may only read can still look at it.
    DetalleAnotacionPre detalle(session_, transaccion_.connection(), accesoEscritura(), this);
    // The record is given before the window is shown. value() returns a copy, so filas_ changes
    // only when FilaDe stores what was written.
    detalle.MostrarFila(filas_.value(codigo));
    showModal(detalle);
    if (detalle.escrita()) {
        LeerNombres();
        // The stored record and the visible row are renewed together, so opening the detail again
        // shows the saved values.
        lvwVista->refreshRow(FilaDe(*detalle.escrita()));
        transaccion_.setModified();
    }
}

// No question: the deletions stay in the window's transaction, and "No" at closing brings them back.
void AnotacionesPredefinidas::BorrarElementos() {
    // The selection, the permission and the removal of rows are left to deleteSelectedRows. The
    // functions passed here supply the delete itself, the error message and the bookkeeping of
    // this window.
    deleteSelectedRows(*this, session_,
                       {.grant = writeGrantFor(session_, kFuncionalidad),
                        .table = QStringLiteral("AGENOP"),
                        .remove =
                            [this](const QString& codigo, const QString&) {
                                // The row's code is text in the list and a number in the table, so
                                // it is converted back here.
                                return Predefinidas::Borrar(transaccion_.connection(), codigo.toInt());
                            },
                        .failed =
                            [this](const db::Status& status) {
                                Ficheros::MostrarError(this, true, DatabaseTexts::deleteFailure(), status);
                            },
                        .removed =
                            [this](const QString& codigo, bool encontrado) {
                                // Only a deletion that found its record counts as a change to
                                // save. The stored copy is dropped in both cases, so filas_ keeps
                                // no record for a removed row.
                                if (encontrado) {
                                    transaccion_.setModified();
                                }
                                filas_.remove(codigo);
                            }});
}

} // namespace dovra
