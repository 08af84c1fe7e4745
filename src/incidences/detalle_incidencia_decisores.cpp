/*
 * Builds the decider area of the incident window and keeps its list. The buttons, the context menu
 * and the Insert and Delete keys all lead to the same two methods, AnadirDecisores and
 * QuitarDecisores, so adding and removing follow one path wherever they start. Additions pass
 * through AnadirDecisor, which guards the one-row-per-code rule, and changes are reported through
 * Modificar. addDeciders has to run before the others, since they use the list it creates.
 */
#include <incidences/detalle_incidencia.h>

#include <foundation/field_helpers.h>
#include <foundation/lookups.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>
#include <incidences/decisores_sel.h>
#include <incidences/lista_clases.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

// The deciders of the edited row: one row per person, keyed by his code, in the order they were added.
namespace dovra {
namespace {

// Serves both as the picture name registered with the model and as the picture key of each
// appended row, so the two uses must stay equal.
const QString kDecisor = QStringLiteral("DECISOR");

// The menu owns the action it returns. The visible text is read as UTF-8 because it may hold
// accents; the object name is plain ASCII.
QAction* entrada(QMenu& menu, const char* nombre, const char* texto) {
    QAction* accion = menu.addAction(QString::fromUtf8(texto));
    accion->setObjectName(QLatin1String(nombre));
    return accion;
}

} // namespace

void DetalleIncidencia::addDeciders() {
    auto* titulo = new QLabel(QStringLiteral("Decisores"), this);
    titulo->setObjectName(QStringLiteral("labDecisores"));
    titulo->setGeometry(twipsRect(240, 4500, 3000, 240));
    // A single untitled column is enough, because a row carries only the person's name; the code
    // travels as the row's key.
    lvwDecisores = new RegisterList(this, {{QString(), {}, 3000}}, true, QStringLiteral("lvwDecisores"));
    lvwDecisores->setGeometry(twipsRect(240, 4740, 8190, 2160));
    lvwDecisores->model().setImages(rowPictures(ListaClases::Carpeta(), {kDecisor}));
    lvwDecisores->setView(RegisterList::View::Icons);

    const QString botones = QStringLiteral("botones/%1");
    auto* botNuevo =
        addPictureButton(*this, QStringLiteral("botNuevo"),
                         picturePath(ListaClases::Carpeta(), botones.arg(QStringLiteral("nuevo"))),
                         QStringLiteral(" Añadir decisor "), twipsRect(8700, 4740, 1335, 375));
    auto* botBorrar =
        addPictureButton(*this, QStringLiteral("botBorrar"),
                         picturePath(ListaClases::Carpeta(), botones.arg(QStringLiteral("borrar"))),
                         QStringLiteral(" Quitar decisor seleccionado "), twipsRect(8700, 5220, 1335, 375));
    connect(botNuevo, &QPushButton::clicked, this, &DetalleIncidencia::AnadirDecisores);
    connect(botBorrar, &QPushButton::clicked, this, &DetalleIncidencia::QuitarDecisores);

    mnuEdicion = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion->setObjectName(QStringLiteral("mnuEdicion"));
    connect(entrada(*mnuEdicion, "mnuNuevo", "Añadir ..."), &QAction::triggered, this,
            &DetalleIncidencia::AnadirDecisores);
    connect(entrada(*mnuEdicion, "mnuBorrar", "Quitar"), &QAction::triggered, this,
            &DetalleIncidencia::QuitarDecisores);
    mnuEdicion->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    QAction* todo = entrada(*mnuEdicion, "mnuTodo", "Seleccionar todo");
    // The key handler below answers the same Ctrl+E while the list has the keyboard, so a change
    // of shortcut has to be made in both places.
    todo->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_E));
    connect(todo, &QAction::triggered, lvwDecisores, &RegisterList::selectAll);
    connect(entrada(*mnuEdicion, "mnuInvertir", "Invertir selección"), &QAction::triggered, lvwDecisores,
            &RegisterList::invertSelection);
    // The lambda looks up mnuEdicion when the signal arrives. QMenu::popup expects a screen
    // position and returns at once, without waiting for a choice.
    connect(lvwDecisores, &RegisterList::popupRequested, this,
            [this](const QPoint& donde) { mnuEdicion->popup(donde); });
    // Modifiers are compared for equality, not tested as flags: Shift+Delete or Ctrl+Insert match
    // no branch and return false. True is returned only for a key that was acted on here.
    lvwDecisores->setKeyHandler([this](QKeyCombination tecla) {
        if (tecla.keyboardModifiers() == Qt::NoModifier && tecla.key() == Qt::Key_Insert) {
            AnadirDecisores();
            return true;
        }
        if (tecla.keyboardModifiers() == Qt::NoModifier && tecla.key() == Qt::Key_Delete) {
            QuitarDecisores();
            return true;
        }
        if (tecla.keyboardModifiers() == Qt::ControlModifier && tecla.key() == Qt::Key_E) {
            lvwDecisores->selectAll();
            return true;
        }
        return false;
    });
}

// A person listed once: a code already in the list is passed over.
void DetalleIncidencia::AnadirDecisor(const QString& codigo, const QString& nombre) {
    // An empty code could not serve as a key, and position gives a negative number when the code
    // is not in the list.
    if (codigo.isEmpty() || lvwDecisores->position(codigo) >= 0) {
        return;
    }
    lvwDecisores->model().append({codigo, kDecisor, {nombre}});
}

void DetalleIncidencia::AnadirDecisores() {
    // No value means that nothing was chosen, and then neither the rows nor the modified state are
    // touched.
    const std::optional<QStringList> codigos = DecisoresSel::Elegir(session_, this);
    setDefaultPointer();
    if (codigos) {
        for (const QString& codigo : *codigos) {
            // The name is looked for first among the employees already loaded. If the code is not
            // there, or its entry has an empty text, the name is asked for through the session
            // instead.
            QString nombre;
            for (const DatosDetalle::Opcion& empleado : empleados_) {
                if (empleado.codigo == codigo) {
                    nombre = empleado.texto;
                    break;
                }
            }
            AnadirDecisor(codigo, nombre.isEmpty() ? Consultas::NombreUsuario(session_, codigo) : nombre);
        }
        Modificar();
    }
    // The icons are arranged after a cancelled choice too, since these calls stand outside the
    // branch.
    lvwDecisores->arrange(RegisterList::Arrangement::Left);
    lvwDecisores->arrange(RegisterList::Arrangement::Top);
}

// The selected rows leave; the row that takes the place of the last one removed (or the last row) is
// selected.
void DetalleIncidencia::QuitarDecisores() {
    // Stays -1 while nothing has been removed, which leaves the selection alone at the end.
    int quitada = -1;
    // The position advances only past rows that stay, because removing one moves the next into its
    // place. With rows 0 to 4 and 1 and 3 selected, row 1 goes, old row 3 is then met at position
    // 2 and goes too, and quitada ends as 2.
    for (int posicion = 0; posicion < lvwDecisores->count();) {
        if (lvwDecisores->isSelected(posicion)) {
            lvwDecisores->removeRow(lvwDecisores->code(posicion));
            quitada = posicion;
            Modificar();
        } else {
            ++posicion;
        }
    }
    if (quitada >= 0 && lvwDecisores->count() > 0) {
        // The limit matters when the tail was removed: taking row 2 out of three leaves two rows,
        // and min(2, 1) selects row 1. An emptied list never gets here.
        lvwDecisores->select(std::min(quitada, lvwDecisores->count() - 1));
    }
}

} // namespace dovra
