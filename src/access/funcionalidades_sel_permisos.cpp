/*
 * Shows a profile's grants as a tree of groups and a list with check boxes, and writes each change
 * the user makes. LeerPerfil loads the catalogue and the grants into catalogo_ and permisos_; the
 * tree and list items carry only codes and module numbers, with which the methods look things up
 * there. A click turns into a set of changes computed from the grants, which aplicar writes into
 * the window's transaction before the list is painted again. GrabarPerfil ends that transaction
 * together with the profile's name, and after a failure brings the window back in line with the
 * database.
 */
#include <access/funcionalidades_sel.h>

#include <access/imagenes_acceso.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/window_transaction.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

// The grant editor's tree, list and special privileges, and the grants its clicks write.
namespace dovra {
namespace {

constexpr int kCodigo = Qt::UserRole;
constexpr int kModulo = Qt::UserRole + 1;
// Marks a tree node as a group rather than a module. Zero would not do, since it is a real module
// number and also what toInt gives for missing data.
constexpr int kSinModulo = -99;

QIcon icono(const char* clave) {
    return ImagenesAcceso::Icono(QStringLiteral("permisos/") + QLatin1String(clave));
}

} // namespace

void FuncionalidadesSel::LeerPerfil(const db::Recordset& registro, bool encontrado) {
    // Set before anything can fail, because the check queued by showEvent closes a window whose
    // record was never read.
    leido_ = true;
    // Stays false until the tree is built, so that clearing and filling do not run the list's
    // handlers. On the failed path below it is never set again, and the window closes without
    // writing grants.
    listo_ = false;
    if (encontrado) {
        // Kept as the name last known to be stored. It stays empty for a profile without a row,
        // and GrabarPerfil relies on that to tell the two apart.
        nombreLeido_ = registro.value(1).toString();
        txtPerfil->setText(*nombreLeido_);
    } else {
        const Resultado creado = DatosPerfiles::CrearPerfil(session_, controlador_->connection(), lonCodigo_);
        if (!creado.ok()) {
            Ficheros::MostrarError(
                this, true,
                creado.mensajeO(QStringLiteral("Error inesperado. Se ha producido un error al cargar el "
                                               "componente. Compruebe la conexión con la base de datos.")),
                creado.status);
            // Closing waits for the event loop, as this runs inside the controller's read hook and
            // the window must outlive that call.
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
    }
    ConstruirArbol();
    // The list is empty at this point, so no functionality is selected whose options could be
    // offered.
    cmbEspecial->setEnabled(false);
    labEspecial->setEnabled(false);
    listo_ = true;
}

void FuncionalidadesSel::ConstruirArbol() {
    tvwVista->clear();
    lvwFunc->clear();
    // The grants are read only if the catalogue was, and the options only if both were. A first
    // failure is copied into opciones, and the else at the end then reports it once, not twice.
    db::Status status = CatalogoFuncionalidades::Leer(controlador_->connection(), catalogo_);
    if (status.ok()) {
        status = permisos_.Leer(controlador_->connection(), lonCodigo_);
    }
    // The tree is whole without the options: only the lists of special privileges miss them.
    const db::Status opciones =
        status.ok() ? CatalogoFuncionalidades::LeerOpciones(controlador_->connection(), catalogo_) : status;
    // Nodes by code, filled as they are created. A group finds its parent only if that one is
    // already here, so modules go first and Grupos must give a parent before its children.
    QHash<QString, QTreeWidgetItem*> nodos;
    for (const CatalogoFuncionalidades::Modulo& modulo : CatalogoFuncionalidades::Modulos()) {
        // A module without rows gets no node; first-level groups that would hang from it find no
        // parent and are left out as well.
        if (!catalogo_.modulosConFilas.contains(modulo.numero)) {
            continue;
        }
        auto* nodo = new QTreeWidgetItem(tvwVista, {QString::fromUtf8(modulo.titulo)});
        nodo->setIcon(0, icono("MOD"));
        nodo->setData(0, kCodigo, QString::fromLatin1(modulo.clave));
        nodo->setData(0, kModulo, modulo.numero);
        nodos.insert(QString::fromLatin1(modulo.clave), nodo);
    }
    for (const CatalogoFuncionalidades::Funcionalidad* grupo : catalogo_.Grupos()) {
        QTreeWidgetItem* padre = nullptr;
        if (grupo->nivel == 1) {
            // First-level groups hang from a module's node: module 0 under PRI, 1 under CAL, any
            // other under COM. These keys must match the clave values of Modulos, or value gives
            // null and the group is skipped.
            padre = nodos.value(grupo->modulo == 0   ? QStringLiteral("PRI")
                                : grupo->modulo == 1 ? QStringLiteral("CAL")
                                                     : QStringLiteral("COM"));
        } else {
            // A deeper group hangs from the node named by its first three letters in capitals: a
            // code such as abc_x looks for ABC. Group codes are stored in capitals below for the
            // same reason.
            padre = nodos.value(grupo->codigo.left(3).toUpper());
        }
        if (!padre) {
            continue;
        }
        auto* nodo = new QTreeWidgetItem(padre, {grupo->descripcion});
        nodo->setIcon(0, icono("PRI"));
        nodo->setData(0, kCodigo, grupo->codigo);
        nodo->setData(0, kModulo, kSinModulo);
        nodos.insert(grupo->codigo.toUpper(), nodo);
    }
    tvwVista->expandAll();
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al construir el árbol de "
                           "funcionalidades. Compruebe la conexión con la base de datos"),
            status);
    } else if (!opciones.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la "
                           "lista de privilegios especiales para la funcionalidad "
                           "seleccionada."),
            opciones);
    }
}

void FuncionalidadesSel::CargarFuncionalidades(QTreeWidgetItem* nodo) {
    if (!nodo) {
        return;
    }
    // Adding rows, making them checkable and setting the current one all raise signals that would
    // otherwise reach the handlers.
    listo_ = false;
    lvwFunc->clear();
    const int modulo = nodo->data(0, kModulo).toInt();
    // A group node is looked up by its code, a module node by its number.
    const auto hojas = modulo == kSinModulo ? catalogo_.HojasDeGrupo(nodo->data(0, kCodigo).toString())
                                            : catalogo_.HojasDeModulo(modulo);
    for (const CatalogoFuncionalidades::Funcionalidad* hoja : hojas) {
        auto* elemento = new QTreeWidgetItem(lvwFunc, {hoja->descripcion});
        elemento->setData(0, kCodigo, hoja->codigo);
        elemento->setFlags(elemento->flags() | Qt::ItemIsUserCheckable);
        mostrarPermiso(*elemento);
    }
    if (lvwFunc->topLevelItemCount() > 0) {
        lvwFunc->setCurrentItem(lvwFunc->topLevelItem(0));
        // Called by hand because the currentItemChanged handler does nothing while listo_ is
        // false.
        CargarPrivilegiosEspeciales(lvwFunc->currentItem());
    }
    listo_ = true;
}

// The item's box and picture as the profile's grant says.
void FuncionalidadesSel::mostrarPermiso(QTreeWidgetItem& elemento) {
    const ReglasPermisos::Permiso* permiso =
        permisos_.concesiones().BuscarPermiso(elemento.data(0, kCodigo).toString());
    // The earlier value is put back rather than true: CargarFuncionalidades calls this with the
    // flag already down, and raising it here would let the handlers run halfway through the
    // filling.
    const bool antes = listo_;
    listo_ = false;
    // A null grant means the profile lacks the functionality: the box is empty and the picture is
    // FUN. With a grant the box is ticked, and the picture tells write access, ESC, from read
    // only, LEC.
    elemento.setCheckState(0, permiso ? Qt::Checked : Qt::Unchecked);
    elemento.setIcon(0, icono(!permiso ? "FUN" : ReglasPermisos::EsEscritura(*permiso) ? "ESC" : "LEC"));
    listo_ = antes;
}

void FuncionalidadesSel::CargarPrivilegiosEspeciales(QTreeWidgetItem* elemento) {
    const bool antes = listo_;
    listo_ = false;
    cmbEspecial->clear();
    // No item gives an empty code, so the same path serves when the list loses its current row.
    const QString codigo = elemento ? elemento->data(0, kCodigo).toString() : QString();
    const auto& opciones = catalogo_.OpcionesDe(codigo);
    for (const CatalogoFuncionalidades::OpcionEspecial& opcion : opciones) {
        cmbEspecial->addItem(opcion.descripcion, opcion.numero);
    }
    const bool hay = !opciones.empty();
    cmbEspecial->setEnabled(hay && controlador_->booAccesoEscritura());
    labEspecial->setEnabled(hay && controlador_->booAccesoEscritura());
    if (hay) {
        const ReglasPermisos::Permiso* permiso = permisos_.concesiones().BuscarPermiso(codigo);
        // Without a grant, or with one whose option is not in the catalogue, the position is -1
        // and the first option is shown. With options numbered 4 and 7 and a grant holding 7, the
        // position is 1.
        const int posicion = permiso ? cmbEspecial->findData(permiso->especial.toInt()) : -1;
        cmbEspecial->setCurrentIndex(posicion < 0 ? 0 : posicion);
    }
    listo_ = antes;
}

void FuncionalidadesSel::casillaCambiada(QTreeWidgetItem* elemento) {
    setBusyPointer();
    // The item ticked is the item whose options the new grant takes.
    if (lvwFunc->currentItem() != elemento) {
        // The handler is kept quiet while the row changes, and the options are loaded once below.
        // Setting true afterwards is right because this method is only called with the flag up.
        listo_ = false;
        lvwFunc->setCurrentItem(elemento);
        listo_ = true;
        CargarPrivilegiosEspeciales(elemento);
    }
    // With no grant yet, the option showing in the combo is the one taken, the first unless the
    // user picked another; a functionality without options takes 0.
    const qint32 especial = cmbEspecial->count() > 0 ? cmbEspecial->currentData().toInt() : 0;
    // The box's new state is not passed on: the outcome comes from the grant held, the mode and
    // the option, and the box is then painted from it. A tick may therefore not stay as the user
    // left it.
    const ReglasPermisos::Cambios cambios =
        permisos_.concesiones().Marcar(elemento->data(0, kCodigo).toString(), modo_, especial);
    if (aplicar(cambios,
                QStringLiteral("Error de base de datos. Se ha producido un error al actualizar el item "
                               "correspondiente. Compruebe la conexión con la base de datos."))) {
        mostrarPermiso(*elemento);
    }
    setDefaultPointer();
}

void FuncionalidadesSel::especialElegido() {
    if (!listo_ || !lvwFunc->currentItem()) {
        return;
    }
    setBusyPointer();
    const ReglasPermisos::Cambios cambios = permisos_.concesiones().CambiarEspecial(
        lvwFunc->currentItem()->data(0, kCodigo).toString(), cmbEspecial->currentData().toInt());
    // An empty set of changes skips aplicar, so permission is not asked and the window is not
    // marked as modified.
    if (!cambios.empty()) {
        aplicar(cambios, QStringLiteral(
                             "Error de base de datos. Se ha producido un error al actualizar el registro."));
    }
    setDefaultPointer();
}

void FuncionalidadesSel::SeleccionarTodas() {
    setBusyPointer();
    // Covers every code Concedibles returns, not just the rows in the list. Ticking grants them in
    // the current mode, and unticking revokes them.
    const QStringList catalogo = catalogo_.Concedibles();
    const ReglasPermisos::Cambios cambios = chkTodos->isChecked()
                                                ? permisos_.concesiones().ConcederTodo(catalogo, modo_)
                                                : permisos_.concesiones().RevocarTodo(catalogo);
    aplicar(cambios, QStringLiteral("Error de base de datos. Se ha producido un error al selecciona algún "
                                    "elemento. Compruebe la conexión con la base de datos."));
    setDefaultPointer();
}

// Writes the changes into the window's transaction, asking the grant again first. A refusal or a failure
// leaves the list showing the grants as the transaction holds them.
bool FuncionalidadesSel::aplicar(const ReglasPermisos::Cambios& cambios, const QString& mensaje) {
    bool hecho = false;
    if (ConfirmarPermisoEscritura(this, permiso_)) {
        const db::Status status = permisos_.Aplicar(cambios);
        if (status.ok()) {
            // The grants went straight to the transaction, so the controller is told here that
            // there is something to save.
            controlador_->setModified();
            hecho = true;
        } else {
            Ficheros::MostrarError(this, true, mensaje, status);
        }
    }
    if (!hecho) {
        leerPermisos();
    } else {
        // All rows are painted, since one set of changes can touch many of them, as with
        // SeleccionarTodas.
        for (int i = 0; i < lvwFunc->topLevelItemCount(); ++i) {
            mostrarPermiso(*lvwFunc->topLevelItem(i));
        }
    }
    return hecho;
}

// The grants as the window's transaction holds them, and the list shown from them.
void FuncionalidadesSel::leerPermisos() {
    const db::Status status = permisos_.Leer(controlador_->connection(), lonCodigo_);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al contruir la lista de "
                           "funcionalidades para el nodo seleccionado. Compruebe la conexión "
                           "con la base de datos."),
            status);
    }
    // Runs after a failed read too, so the boxes follow permisos_ and not the click that was not
    // carried out.
    for (int i = 0; i < lvwFunc->topLevelItemCount(); ++i) {
        mostrarPermiso(*lvwFunc->topLevelItem(i));
    }
}

Resultado FuncionalidadesSel::GrabarPerfil(db::Connection& connection) {
    // The name is written first, as the argument, and endCardSave then ends the transaction by
    // that result. The grants written since the last save share its fate.
    const db::Status status =
        endCardSave(controlador_->transaction(),
                    DatosPerfiles::GrabarPerfil(connection, lonCodigo_, nombreLeido_, txtPerfil->text()));
    if (status.ok()) {
        // The window can stay open after saving, so the next save must start from this name. From
        // here on a failed save no longer adds the row again.
        nombreLeido_ = txtPerfil->text();
        return Resultado::hecho();
    }
    // The transaction went back to the last save: a profile never saved gets its row again, and the grants
    // shown are read again, so that what another editor saved meanwhile is what the user sees.
    if (!nombreLeido_) {
        // Without its row the next save would take the profile for one deleted at another workstation.
        if (const db::Status fila = DatosPerfiles::AnadirFilaPerfil(connection, lonCodigo_); !fila.ok()) {
            // Only reported: the caller still gets the failure of the save itself, returned at the
            // end.
            Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), fila);
        }
    }
    // Comes after the row is restored, and replaces the grants in memory that were undone with the
    // transaction.
    leerPermisos();
    // The name in the box is still unsaved, so the window goes on counting as modified.
    controlador_->setModified();
    return Resultado::fallo(status);
}

} // namespace dovra
