/*
 * Builds the decider part of the incidence window and keeps its list: an icon view where each
 * entry shows a name and carries the employee's code under Qt::UserRole. The two buttons and the
 * popup menu lead to the same add and remove methods, which stop without write access and tell the
 * controller when the list has changed. Nothing is stored in the database here; the codes are read
 * back from the entries. addDeciders must run before the other methods, since they use the list
 * and menu it creates.
 */
#include <incidences/incidencias.h>

#include <incidences/decisores_sel.h>
#include <incidences/lista_clases.h>

#include <foundation/editing_controller.h>
#include <foundation/lookups.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace dovra {

void Incidencias::addDeciders() {
    auto* etiqueta = new QLabel(QStringLiteral("Decisores"), this);
    etiqueta->setObjectName(QStringLiteral("Label8"));
    etiqueta->setGeometry(twipsRect(360, 4560, 4000, 240));
    lvwDecisores = new QListWidget(this);
    lvwDecisores->setObjectName(QStringLiteral("lvwDecisores"));
    lvwDecisores->setGeometry(twipsRect(360, 4800, 7335, 1335));
    lvwDecisores->setViewMode(QListView::IconMode);
    lvwDecisores->setFlow(QListView::LeftToRight);
    lvwDecisores->setWrapping(true);
    lvwDecisores->setResizeMode(QListView::Adjust);
    lvwDecisores->setMovement(QListView::Static);
    // Extended selection lets Ctrl and Shift pick several entries, which QuitarDecisores then
    // removes in one go.
    lvwDecisores->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy a right click emits customContextMenuRequested, which MostrarMenu answers;
    // under the default policy the signal would not come.
    lvwDecisores->setContextMenuPolicy(Qt::CustomContextMenu);
    lvwDecisores->installEventFilter(this);
    connect(lvwDecisores, &QWidget::customContextMenuRequested, this, &Incidencias::MostrarMenu);

    const QString carpeta = ListaClases::Carpeta();
    botNuevo = addPictureButton(*this, QStringLiteral("botNuevo"),
                                picturePath(carpeta, QStringLiteral("botones/decisor_mas")),
                                QStringLiteral(" Añadir decisor "), twipsRect(7800, 4800, 330, 330));
    botBorrar = addPictureButton(
        *this, QStringLiteral("botBorrar"), picturePath(carpeta, QStringLiteral("botones/decisor_menos")),
        QStringLiteral(" Quitar decisor seleccionado "), twipsRect(7800, 5160, 330, 330));
    connect(botNuevo, &QPushButton::clicked, this, &Incidencias::AgregarDecisores);
    connect(botBorrar, &QPushButton::clicked, this, &Incidencias::QuitarDecisores);

    mnuEdicion = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion->setObjectName(QStringLiteral("mnuEdicion"));
    // The window is the context object of each action's connection, so the actions stop calling
    // once it is destroyed.
    const auto elemento = [this](const char* nombre, const QString& texto, auto&& accion) {
        QAction* item = mnuEdicion->addAction(texto, this, accion);
        item->setObjectName(QString::fromUtf8(nombre));
        return item;
    };
    elemento("mnuAñadir", QStringLiteral("Añadir ..."), [this] { AgregarDecisores(); });
    elemento("mnuQuitar", QStringLiteral("Quitar"), [this] { QuitarDecisores(); });
    mnuEdicion->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    elemento("mnuTodo", QStringLiteral("Seleccionar todos"), [this] {
        lvwDecisores->selectAll();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    elemento("mnuInvertir", QStringLiteral("Invertir selección"), [this] { InvertirSeleccion(); });
}

// Codes come in row order, the same order as NombresDecisores, so equal positions in both lists
// are the same decider.
QStringList Incidencias::CodigosDecisores() const {
    QStringList codigos;
    for (int fila = 0; fila < lvwDecisores->count(); ++fila) {
        codigos << lvwDecisores->item(fila)->data(Qt::UserRole).toString();
    }
    return codigos;
}

QStringList Incidencias::NombresDecisores() const {
    QStringList nombres;
    for (int fila = 0; fila < lvwDecisores->count(); ++fila) {
        nombres << lvwDecisores->item(fila)->text();
    }
    return nombres;
}

// A code already listed (compared as the file compares codes) is not added again.
void Incidencias::AnadirDecisor(const QString& codigo, const QString& nombre) {
    for (int fila = 0; fila < lvwDecisores->count(); ++fila) {
        // Case is ignored: with "ab1" listed, "AB1" returns here and the first entry keeps its
        // spelling and name.
        if (lvwDecisores->item(fila)->data(Qt::UserRole).toString().compare(codigo, Qt::CaseInsensitive) ==
            0) {
            return;
        }
    }
    auto* item =
        new QListWidgetItem(pictureIcon(ListaClases::Carpeta(), QStringLiteral("filas/DECISOR_32")), nombre);
    // The code must be set on the entry: the duplicate check above and CodigosDecisores read it
    // from here, not from the text.
    item->setData(Qt::UserRole, codigo);
    lvwDecisores->addItem(item);
}

void Incidencias::AgregarDecisores() {
    if (!controller_->booAccesoEscritura()) {
        return;
    }
    setBusyPointer();
    const std::optional<QStringList> elegidos = DecisoresSel::Elegir(session_, this);
    setDefaultPointer();
    // Only a cancelled picker ends here; an accepted empty choice goes on and adds nothing.
    if (!elegidos) {
        return;
    }
    // Comparing the codes before and after keeps the record unmodified when every chosen decider
    // was already listed.
    const QStringList antes = CodigosDecisores();
    for (const QString& codigo : *elegidos) {
        AnadirDecisor(codigo, Consultas::NombreUsuario(session_, codigo));
    }
    if (CodigosDecisores() != antes) {
        controller_->setModified();
    }
}

// Removes the selected deciders; the one that now stands where the last removed one stood (or the last
// one) becomes the selected one.
void Incidencias::QuitarDecisores() {
    if (!controller_->booAccesoEscritura()) {
        return;
    }
    int ultima = -1;
    for (int fila = 0; fila < lvwDecisores->count();) {
        if (lvwDecisores->item(fila)->isSelected()) {
            // takeItem hands over ownership, so the entry is deleted here. The next entry moves
            // into this row, so fila stays put; advancing it would skip one of two adjacent
            // selected entries.
            delete lvwDecisores->takeItem(fila);
            ultima = fila;
        } else {
            ++fila;
        }
    }
    if (ultima < 0) {
        return;
    }
    controller_->setModified();
    if (lvwDecisores->count() > 0) {
        lvwDecisores->clearSelection();
        // ultima already allows for the earlier removals. From A, B, C, D, removing A and C gives
        // 0 and then 1, where D now stands. Removing only D gives 3, limited to 2, so C is chosen.
        QListWidgetItem* elegido = lvwDecisores->item(std::min(ultima, lvwDecisores->count() - 1));
        elegido->setSelected(true);
        // NoUpdate moves the current entry, where keyboard navigation starts, without touching the
        // selection just made.
        lvwDecisores->setCurrentItem(elegido, QItemSelectionModel::NoUpdate);
    }
}

void Incidencias::InvertirSeleccion() {
    for (int fila = 0; fila < lvwDecisores->count(); ++fila) {
        QListWidgetItem* item = lvwDecisores->item(fila);
        item->setSelected(!item->isSelected());
    }
}

// Over an unselected entry the popup acts on that entry alone; over an empty part, on the selection.
void Incidencias::MostrarMenu(const QPoint& donde) {
    // The position is in viewport coordinates, as itemAt expects; the popup needs it mapped to the
    // screen. A click on an already selected entry keeps the whole selection.
    if (QListWidgetItem* item = lvwDecisores->itemAt(donde); item && !item->isSelected()) {
        lvwDecisores->clearSelection();
        item->setSelected(true);
        lvwDecisores->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
    mnuEdicion->popup(lvwDecisores->viewport()->mapToGlobal(donde));
}

} // namespace dovra
