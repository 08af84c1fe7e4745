/*
 * Builds the two lists with their menus and keys, and keeps each one in step with a vector:
 * docentes_ behind lvwImparten, alumnos_ behind lvwRealizan. The employee code ties a row to its
 * vector entry, so adding, removing or editing changes both sides and then reports the change to
 * controller_. An attendee is edited in a modal FichaAlumno, whose cambiosAceptados signal brings
 * the new values back to takeAttendee. addLists has to run before the rest, because it creates the
 * widgets the other methods use.
 */
#include <training/detalle_curso.h>

#include <training/ficha_alumno.h>
#include <training/imagenes_formacion.h>

#include <access/usuarios_sel_mul2.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/picker_base.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <array>

// The teachers and the attendees of the course window: the window's working copy of its ACCPRO and ACCALU
// rows, which the save writes back whole.
namespace dovra {
namespace {

// The evidence column shows this text beside the evidence picture.
const QString kEvidencia = QStringLiteral("Sí");

// The menu is the context of the connection, so the callback lives no longer than the menu. The
// object name is read as Latin-1 and the visible text as UTF-8, which its accents need.
QAction* entrada(QMenu& menu, const char* nombre, const char* texto, std::function<void()> ejecutar) {
    QAction* accion = menu.addAction(QString::fromUtf8(texto));
    accion->setObjectName(QLatin1String(nombre));
    QObject::connect(accion, &QAction::triggered, &menu, std::move(ejecutar));
    return accion;
}

void separador(QMenu& menu, const char* nombre) {
    menu.addSeparator()->setObjectName(QLatin1String(nombre));
}

// An invalid date gives an empty cell; 5 March 2024 gives "05/03/2024".
QString fechaCorta(const QDate& dia) {
    return dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

void DetalleCurso::addLists() {
    lvwImparten = new RegisterList(this, {{QString(), {}, 3360}}, true, QStringLiteral("lvwImparten"));
    lvwImparten->setGeometry(twipsRect(240, 2760, 3960, 1200));
    // One picture is enough here, since both places that build teacher rows use the key E1.
    lvwImparten->model().setImages(ImagenesFormacion::Iconos({QStringLiteral("E1")}));

    auto* recibe = new QLabel(QStringLiteral("Empleados que reciben la formación"), this);
    recibe->setObjectName(QStringLiteral("labRealizan"));
    recibe->setGeometry(twipsRect(240, 4080, 4000, 240));
    // The cells that filaAlumno writes follow the order of these columns, so a column added or
    // moved here needs the same change there.
    lvwRealizan = new RegisterList(this,
                                   {{QStringLiteral("Empleado"), {}, 1800},
                                    {QStringLiteral("Eval."), {}, 550},
                                    {QStringLiteral("F. eval."), {}, 1050, ColumnKind::DateText},
                                    {QStringLiteral("Evaluador"), {}, 1600},
                                    {QStringLiteral("Comentarios"), {}, 2130},
                                    {QString(), {}, 300, ColumnKind::Picture}},
                                   true, QStringLiteral("lvwRealizan"));
    lvwRealizan->setGeometry(twipsRect(240, 4320, 8760, 2280));
    QHash<QString, QIcon> marcas = ImagenesFormacion::Iconos(
        {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("C1")});
    // The C1 picture is stored a second time under the evidence text in capitals, "SÍ", so that
    // the text filaAlumno puts in the Picture column has a picture of its own.
    marcas.insert(kEvidencia.toUpper(), marcas.value(QStringLiteral("C1")));
    lvwRealizan->model().setImages(marcas);

    // The legend of the attendees' pictures.
    const std::array<std::pair<const char*, const char*>, 3> leyenda{
        {{"C1", "Adjunta evidencia"},
         {"E3", "Empleado que no ha finalizado la formación"},
         {"E2", "Empleado evaluado"}}};
    // Each caption as wide as its text, the next picture after it: the middle one is too long for a third
    // of the list's width.
    int izquierda = twips(240);
    for (const auto& [dibujo, rotulo] : leyenda) {
        auto* imagen = new QLabel(this);
        imagen->setPixmap(QPixmap(ImagenesFormacion::Fila(QLatin1String(dibujo))));
        imagen->setGeometry(izquierda, twips(6660), twips(240), twips(240));
        auto* texto = new QLabel(QString::fromUtf8(rotulo), this);
        texto->setGeometry(izquierda + twips(300), twips(6660), texto->sizeHint().width(), twips(240));
        // QRect::right() is the last pixel inside the rectangle, hence the + 1: a caption at 100
        // that is 50 wide has right() 149, and the next picture starts at 150 plus the gap of 240
        // twips.
        izquierda = texto->geometry().right() + 1 + twips(240);
    }

    mnuEdicion_ = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion_->setObjectName(QStringLiteral("mnuEdicion"));
    QAction* detalle = entrada(*mnuEdicion_, "mnuModificar", "Detalle ...", [this] { MostrarAlumno(); });
    // This only marks the entry as the default in the menu; opening a row reaches MostrarAlumno
    // through rowOpened, connected below.
    mnuEdicion_->setDefaultAction(detalle);
    entrada(*mnuEdicion_, "mnuNuevo", "Añadir ...", [this] { AnadirAlumnos(); });
    entrada(*mnuEdicion_, "mnuBorrar", "Quitar", [this] { QuitarAlumnos(); });
    separador(*mnuEdicion_, "mnuSep1");
    entrada(*mnuEdicion_, "mnuTodo", "Seleccionar todo", [this] { lvwRealizan->selectAll(); });
    entrada(*mnuEdicion_, "mnuInvertir", "Invertir selección", [this] { lvwRealizan->invertSelection(); });
    separador(*mnuEdicion_, "mnuSep3");
    addViewMenus(*mnuEdicion_, *lvwRealizan);

    mnuEdicion2_ = new QMenu(QStringLiteral("Edicion2"), this);
    mnuEdicion2_->setObjectName(QStringLiteral("mnuEdicion2"));
    entrada(*mnuEdicion2_, "mnuNuevo2", "Añadir ...", [this] { AnadirProfesores(); });
    entrada(*mnuEdicion2_, "mnuBorrar2", "Quitar", [this] { QuitarProfesores(); });
    separador(*mnuEdicion2_, "mnuSep2");
    entrada(*mnuEdicion2_, "mnuTodo2", "Seleccionar todo", [this] { lvwImparten->selectAll(); });
    entrada(*mnuEdicion2_, "mnuInvertir2", "Invertir selección", [this] { lvwImparten->invertSelection(); });

    // Each list opens its own menu at the point the signal carries.
    connect(lvwRealizan, &RegisterList::popupRequested, this,
            [this](const QPoint& donde) { mnuEdicion_->popup(donde); });
    connect(lvwImparten, &RegisterList::popupRequested, this,
            [this](const QPoint& donde) { mnuEdicion2_->popup(donde); });
    connect(lvwRealizan, &RegisterList::rowOpened, this, &DetalleCurso::MostrarAlumno);
    lvwRealizan->setKeyHandler([this](QKeyCombination tecla) {
        // Write access is asked again at each key press, so the handler follows the current state
        // of the window instead of the one at build time.
        const bool escritura = booAccesoEscritura();
        switch (tecla.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            MostrarAlumno();
            return true;
        // Insert and Delete return true even without write access: the key counts as dealt with
        // and nothing changes.
        case Qt::Key_Insert:
            if (escritura) {
                AnadirAlumnos();
            }
            return true;
        case Qt::Key_Delete:
            if (escritura) {
                QuitarAlumnos();
            }
            return true;
        case Qt::Key_E:
            // The modifiers must be exactly Ctrl, so Ctrl+Shift+E or a plain E returns false like
            // the keys not listed.
            if (tecla.keyboardModifiers() == Qt::ControlModifier) {
                lvwRealizan->selectAll();
                return true;
            }
            return false;
        default:
            return false;
        }
    });
    lvwImparten->setKeyHandler([this](QKeyCombination tecla) {
        // The teachers can be changed from the keyboard only while the course is ticked as
        // internal, a condition the attendee list does not have.
        const bool escritura = booAccesoEscritura() && chkInterna->isChecked();
        if (tecla.key() == Qt::Key_Insert || tecla.key() == Qt::Key_Delete) {
            if (escritura) {
                tecla.key() == Qt::Key_Insert ? AnadirProfesores() : QuitarProfesores();
            }
            return true;
        }
        if (tecla.key() == Qt::Key_E && tecla.keyboardModifiers() == Qt::ControlModifier) {
            lvwImparten->selectAll();
            return true;
        }
        return false;
    });
}

// Reloads the whole list from docentes_, in the order of the vector.
void DetalleCurso::MostrarProfesores() {
    std::vector<ListRow> filas;
    for (const Docente& docente : docentes_) {
        filas.push_back({docente.codigo, QStringLiteral("E1"), {docente.nombre}});
    }
    lvwImparten->load(std::move(filas));
}

// The one place that turns an attendee into a row: the code that identifies it, the picture key
// from MarcaAlumno and the cells in column order. Loading, adding and refreshing all go through
// it, so a row looks the same whichever way it came.
ListRow DetalleCurso::filaAlumno(const Alumno& alumno) const {
    return {alumno.codigo,
            MarcaAlumno(alumno),
            {alumno.nombre, alumno.nota, fechaCorta(alumno.fecha), alumno.nombreEvaluador, alumno.comentario,
             alumno.evidencia ? kEvidencia : QString()}};
}

void DetalleCurso::MostrarAlumnos() {
    std::vector<ListRow> filas;
    for (const Alumno& alumno : alumnos_) {
        filas.push_back(filaAlumno(alumno));
    }
    lvwRealizan->load(std::move(filas));
}

// The employees chosen in the multiple picker join the list; one already in it keeps his row.
void DetalleCurso::AnadirProfesores() {
    setBusyPointer();
    UsuariosSelMul2 selector(session_, this);
    showModal(selector);
    setDefaultPointer();
    // A picker closed without a choice leaves before setModified, so the window does not count as
    // changed.
    if (selector.pickedRows().isEmpty()) {
        return;
    }
    for (const PickedRow& elegido : selector.pickedRows()) {
        // A negative position means the code is not in the list. As each new row is appended
        // inside the loop, a code that came twice in the same choice would be found the second
        // time and skipped.
        if (lvwImparten->position(elegido.code) < 0) {
            docentes_.push_back({elegido.code, elegido.name});
            lvwImparten->model().append({elegido.code, QStringLiteral("E1"), {elegido.name}});
        }
    }
    controller_->setModified();
    lvwImparten->focusList();
}

void DetalleCurso::AnadirAlumnos() {
    setBusyPointer();
    UsuariosSelMul2 selector(session_, this);
    showModal(selector);
    setDefaultPointer();
    if (selector.pickedRows().isEmpty()) {
        return;
    }
    for (const PickedRow& elegido : selector.pickedRows()) {
        if (lvwRealizan->position(elegido.code) < 0) {
            // Only the code and the name come from the picker; the other fields keep the defaults
            // of Alumno until the card is filled in.
            Alumno alumno;
            alumno.codigo = elegido.code;
            alumno.nombre = elegido.name;
            // The row is built before the move below, which may leave alumno without its texts.
            lvwRealizan->model().append(filaAlumno(alumno));
            alumnos_.push_back(std::move(alumno));
        }
    }
    controller_->setModified();
    lvwRealizan->focusList();
}

// The selected rows leave the list; the row now at the place of the last one removed becomes current.
void DetalleCurso::QuitarSeleccionados(RegisterList& lista,
                                       const std::function<void(const QString&)>& quitar) {
    // The codes are collected before anything is removed, because each removal shifts the
    // positions of the rows below it while the codes stay valid.
    const QStringList codigos = lista.selectedCodes();
    int ultima = -1;
    for (const QString& codigo : codigos) {
        // The position is read before its row goes and already counts the earlier removals. Of
        // rows 0 to 4, removing 1 and then 3 finds the second at position 2; three rows are left
        // and row 2, formerly row 4, is selected.
        ultima = lista.position(codigo);
        quitar(codigo);
        lista.removeRow(codigo);
    }
    if (!codigos.isEmpty()) {
        controller_->setModified();
        if (lista.count() > 0) {
            // Clamped for the case where the last row of the list was removed: with ultima 4 and
            // four rows left, row 3 is selected.
            lista.select(qMin(ultima, lista.count() - 1));
        }
    }
    lista.focusList();
}

void DetalleCurso::QuitarProfesores() {
    // The helper handles the list and the modified mark; the callback only has to drop the
    // matching entry of docentes_, so that MostrarProfesores would not bring the teacher back.
    QuitarSeleccionados(*lvwImparten, [this](const QString& codigo) {
        std::erase_if(docentes_, [&codigo](const Docente& docente) { return docente.codigo == codigo; });
    });
}

void DetalleCurso::QuitarAlumnos() {
    // Same division as for the teachers, with alumnos_ as the vector to keep in step.
    QuitarSeleccionados(*lvwRealizan, [this](const QString& codigo) {
        std::erase_if(alumnos_, [&codigo](const Alumno& alumno) { return alumno.codigo == codigo; });
    });
}

// The attendee card of the current row; once no attendee is pending the course is evaluated.
void DetalleCurso::MostrarAlumno() {
    // A negative position means there is no current row, for instance in an empty list, and no
    // card opens.
    const int posicion = lvwRealizan->current();
    if (posicion < 0) {
        return;
    }
    const QString codigo = lvwRealizan->code(posicion);
    const auto alumno = std::find_if(alumnos_.begin(), alumnos_.end(),
                                     [&codigo](const Alumno& uno) { return uno.codigo == codigo; });
    if (alumno == alumnos_.end()) {
        return;
    }
    setBusyPointer();
    FichaAlumno ficha(session_, this, *alumno, booAccesoEscritura());
    // Connected before the card is shown, because the signal is emitted while showModal is still
    // running. The card does not write to alumnos_ itself.
    connect(&ficha, &FichaAlumno::cambiosAceptados, this, &DetalleCurso::takeAttendee);
    showModal(ficha);
    setDefaultPointer();
}

// The attendee as his card accepted it, taken while the card may still be open.
void DetalleCurso::takeAttendee(const Alumno& aceptado) {
    // The attendee is searched again by code instead of being remembered from MostrarAlumno, so
    // the method depends on nothing but the values it receives.
    const auto alumno = std::find_if(alumnos_.begin(), alumnos_.end(), [&aceptado](const Alumno& uno) {
        return uno.codigo == aceptado.codigo;
    });
    if (alumno == alumnos_.end()) {
        return;
    }
    *alumno = aceptado;
    // The vector is updated first, so both the refreshed row and the pending check below see the
    // accepted values.
    controller_->setModified();
    lvwRealizan->refreshRow(filaAlumno(*alumno));
    // Pending means that MarcaAlumno gives E1. With marks E2, E3 and E2 nobody is pending and the
    // state changes; a single E1 leaves it as it was.
    const bool pendientes = std::any_of(alumnos_.begin(), alumnos_.end(), [](const Alumno& uno) {
        return MarcaAlumno(uno) == QLatin1String("E1");
    });
    if (!pendientes) {
        // The position of the letter E in Letras() serves as the combo index, so the entries of
        // cmbEstado must be in the same order as those letters. The state is only moved forward
        // here: an attendee who becomes pending again does not undo it.
        cmbEstado->setCurrentIndex(int(EstadosCurso::Letras().indexOf(QStringLiteral("E"))));
    }
}

} // namespace dovra
