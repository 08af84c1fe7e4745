/*
 * Builds and drives the lists, numbered 0 for titles outside the plan, 1 for courses and titles
 * within it and 2 for the position history. crearLista must run first for a list, since the
 * loaders and every other method here use the widgets it stores in listas_. After loading, the
 * current line travels both ways: MostrarLinea copies it into the editors, and lineaEditada copies
 * the editors back into it. The flag mostrando_ keeps the first from setting off the second. Edits
 * stay in the list models and in cargoDeLinea_, and setModified marks the record as changed.
 */
#include <personnel/detalle_empleado.h>

#include <db/values.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picture_button.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>
#include <personnel/imagenes_personal.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

// The record's three lists (titles outside the plan, training within it, position history) and the editor
// under each, which writes into the list's selected line.
namespace dovra {
namespace {

// Cells of a title line: description, remarks, start, end (stored dates, empty for none) and the evidence
// mark "T"; of a history line: position, department, start and end.
constexpr int kDescripcion = 0;
constexpr int kObservaciones = 1;
constexpr int kInicioTitulo = 2;
constexpr int kFinTitulo = 3;
constexpr int kEvidencia = 4;
// The history cells count from 0 again, so a number means nothing without knowing which kind of
// list the line belongs to.
constexpr int kCargo = 0;
constexpr int kDepartamento = 1;
constexpr int kInicioHistorico = 2;
constexpr int kFinHistorico = 3;

// A null date becomes an empty cell, which is how the lists hold "no date".
QString fecha(const QDate& dia) {
    return dia.isNull() ? QString() : db::toStoredDate(dia);
}

// The way back from fecha(): an empty cell does not parse and gives a null date, so "no date"
// survives the round trip between cell and editor.
QDate fechaDe(const QString& celda) {
    return QDate::fromString(celda, Qt::ISODate);
}

// The order must match the cell numbers above, from kDescripcion to kEvidencia, because lines are
// filled and read by those numbers. The last column shows a picture, and its cell holds the
// picture's key instead of text.
QList<ListColumn> columnasTitulos() {
    return {{QStringLiteral("Descripción"), QString(), 3457},
            {QStringLiteral("Observaciones"), QString(), 4128},
            {QStringLiteral("F. inicio"), QString(), 1852, ColumnKind::Date},
            {QStringLiteral("F. fin"), QString(), 1852, ColumnKind::Date},
            {QString(), QString(), 529, ColumnKind::Picture}};
}

// Same rule as for the titles: the order follows kCargo to kFinHistorico.
QList<ListColumn> columnasHistorico() {
    return {{QStringLiteral("Cargo"), QString(), 4092},
            {QStringLiteral("Departamento"), QString(), 4057},
            {QStringLiteral("F. inicio"), QString(), 1852, ColumnKind::Date},
            {QStringLiteral("F. fin"), QString(), 1852, ColumnKind::Date}};
}

// Takes the position of the field, not of the label: the label is placed 240 twips higher, so for
// a field at 2880 it starts at 2640 and ends where the field begins.
QLabel* etiqueta(QWidget& marco, const QString& texto, const QString& nombre, int x, int y, int ancho) {
    auto* label = new QLabel(texto, &marco);
    label->setObjectName(nombre);
    label->setGeometry(twipsRect(x, y - 240, ancho, 240));
    return label;
}

} // namespace

// Makes list number cual with its buttons, menu and editors inside marco. The history gets a
// position box, the other two a description, remarks and an evidence mark. The fields of the other
// kind are not set here, and later code tells the kinds apart by testing editable.cargo or
// editable.descripcion.
void DetalleEmpleado::crearLista(int cual, QWidget& marco) {
    ListaEditable& editable = listas_[std::size_t(cual)];
    const bool historico = cual == 2;
    // Widget names count from 1, so list 0 owns "txtDescripcion1" and "botNuevo1".
    const QString n = QString::number(cual + 1);
    auto* titulo = new QLabel(
        historico ? QStringLiteral("Histórico de cargos") : QStringLiteral("Listado de títulos"), &marco);
    titulo->setGeometry(twipsRect(240, 120, 3000, 240));
    const QString nombreLista = historico ? QStringLiteral("lvwCargos") : QStringLiteral("lvwTitulos") + n;
    editable.lista =
        new RegisterList(&marco, historico ? columnasHistorico() : columnasTitulos(), true, nombreLista);
    editable.lista->setGeometry(twipsRect(240, 360, 7095, historico ? 3135 : 2175));
    // Besides the pictures for the kinds of line, "T" is loaded too, for the evidence column of
    // the titles.
    editable.lista->model().setImages(
        ImagenesPersonal::Filas({kFueraPlan, kCurso, kEnPlan, kHistorico, QStringLiteral("T")}));
    // The image also records what kind of line this is: lineaCambiable recognises a course by it.
    // A line added to list 1 therefore gets kEnPlan and stays editable among the locked courses.
    editable.imagenNueva = historico ? kHistorico : cual == 0 ? kFueraPlan : kEnPlan;

    editable.nuevo = addPictureButton(
        marco, QStringLiteral("botNuevo") + n, ImagenesPersonal::Imagen(QStringLiteral("botones/anadir")),
        historico ? QStringLiteral(" Añadir línea de histórico de cargos  ") : QStringLiteral(" Añadir "),
        twipsRect(7440, 360, 330, 330));
    editable.borrar = addPictureButton(
        marco, QStringLiteral("botBorrar") + n, ImagenesPersonal::Imagen(QStringLiteral("botones/quitar")),
        historico ? QStringLiteral(" Quitar línea seleccionada ") : QStringLiteral(" Quitar seleccionado "),
        twipsRect(7440, 720, 330, 330));
    connect(editable.nuevo, &QPushButton::clicked, this, [this, cual] { NuevaLinea(cual); });
    connect(editable.borrar, &QPushButton::clicked, this, [this, cual] { QuitarLineas(cual); });

    editable.menu = new QMenu(QStringLiteral("Edición"), this);
    editable.menu->setObjectName(QStringLiteral("mnuEdicion") + n);
    editable.menu->addAction(QStringLiteral("Añadir"), this, [this, cual] { NuevaLinea(cual); })
        ->setObjectName(QStringLiteral("mnuNuevo") + n);
    // "Quitar" has to remain the last action, as MostrarLinea reaches it through actions().last().
    editable.menu->addAction(QStringLiteral("Quitar"), this, [this, cual] { QuitarLineas(cual); })
        ->setObjectName(QStringLiteral("mnuBorrar") + n);
    // The menu is the context object of the connection, so the connection ends with the menu and
    // the captured pointer is not used after that.
    connect(editable.lista, &RegisterList::popupRequested, editable.menu,
            [menu = editable.menu](const QPoint& donde) { menu->popup(donde); });
    // Both keys are answered with true even without write access, when they do nothing; other keys
    // are left to the list.
    editable.lista->setKeyHandler([this, cual](QKeyCombination tecla) {
        if (tecla.key() == Qt::Key_Insert) {
            if (controlador_->booAccesoEscritura()) {
                NuevaLinea(cual);
            }
            return true;
        }
        if (tecla.key() == Qt::Key_Delete) {
            if (controlador_->booAccesoEscritura()) {
                QuitarLineas(cual);
            }
            return true;
        }
        return false;
    });
    // Moving to another line refreshes the editors. This covers changes of the current line only,
    // which is why the methods below also call MostrarLinea themselves.
    connect(editable.lista->activeView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, cual] { MostrarLinea(cual); });

    // Leaves room for the labels under the list: the history list ends at 360 + 3135 = 3495 and
    // its labels start at 3840 - 240 = 3600. The title lists end at 2535, with labels from 2640.
    const int arriba = historico ? 3840 : 2880;
    // The history's start date stands a little left of where it was drawn, with the position narrower,
    // leaving room for the date to widen to a whole date before the end date.
    const int anchoCargo = 3495;
    if (historico) {
        etiqueta(marco, QStringLiteral("Cargo"), QStringLiteral("labCargoC"), 240, arriba, anchoCargo);
        editable.cargo = new QComboBox(&marco);
        editable.cargo->setObjectName(QStringLiteral("cmbCargoC"));
        editable.cargo->setGeometry(twipsRect(240, arriba, anchoCargo, 315));
        // Qt emits activated only for a choice made by the user, so filling this box from
        // MostrarLinea does not count as an edit.
        connect(editable.cargo, &QComboBox::activated, this, [this] { lineaEditada(2); });
    } else {
        etiqueta(marco, QStringLiteral("Descripción"), QStringLiteral("labDescripcion") + n, 240, arriba,
                 5055);
        editable.descripcion = new QLineEdit(&marco);
        editable.descripcion->setObjectName(QStringLiteral("txtDescripcion") + n);
        editable.descripcion->setMaxLength(100);
        editable.descripcion->setGeometry(twipsRect(240, arriba, 5055, 315));
        etiqueta(marco, QStringLiteral("Observaciones"), QStringLiteral("labObservaciones") + n, 240, 3480,
                 5055);
        editable.observaciones = new QPlainTextEdit(&marco);
        editable.observaciones->setObjectName(QStringLiteral("txtObservaciones") + n);
        editable.observaciones->setGeometry(twipsRect(240, 3480, 5055, 735));
        editable.observaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // QPlainTextEdit has no maximum length of its own, unlike the line edit above.
        limitText(*editable.observaciones, 255);
        editable.evidencia = new QCheckBox(QStringLiteral("Adjunta evidencia"), &marco);
        editable.evidencia->setObjectName(QStringLiteral("chkEvidencia") + n);
        editable.evidencia->setGeometry(twipsRect(5760, 3960, 1575, 315));
        // Unlike activated, these signals also fire when the program sets the value, and
        // mostrando_ is what tells the two cases apart.
        connect(editable.descripcion, &QLineEdit::textChanged, this, [this, cual] { lineaEditada(cual); });
        connect(editable.observaciones, &QPlainTextEdit::textChanged, this,
                [this, cual] { lineaEditada(cual); });
        connect(editable.evidencia, &QCheckBox::toggled, this, [this, cual] { lineaEditada(cual); });
    }
    // In the history the start date begins at 240 + 3495 + 105 = 3840 and ends at 5415, clear of
    // the end date at 5760 on the same row. In the title lists both dates share the column at
    // 5760, the end date lower down at 3480.
    const int xInicio = historico ? 240 + anchoCargo + 105 : 5760;
    const int xFin = 5760;
    const int yFin = historico ? arriba : 3480;
    etiqueta(marco, QStringLiteral("Fecha de inicio"), QStringLiteral("labFInicio") + n, xInicio, arriba,
             1575);
    editable.inicio = new OptionalDateEdit(&marco, historico ? QStringLiteral("dtpInicio")
                                                             : QStringLiteral("dtpFInicio") + n);
    editable.inicio->setGeometry(twipsRect(xInicio, arriba, 1575, 315));
    etiqueta(marco, QStringLiteral("Fecha de fin"), QStringLiteral("labFFin") + n, xFin, yFin, 1575);
    editable.fin =
        new OptionalDateEdit(&marco, historico ? QStringLiteral("dtpFin") : QStringLiteral("dtpFFin") + n);
    editable.fin->setGeometry(twipsRect(xFin, yFin, 1575, 315));
    // An optional date changes in two ways, by its check box and by its editor, so both are
    // followed.
    for (OptionalDateEdit* dia : {editable.inicio, editable.fin}) {
        connect(dia->box(), &QCheckBox::toggled, this, [this, cual] { lineaEditada(cual); });
        connect(dia->editor(), &QDateEdit::dateChanged, this, [this, cual] { lineaEditada(cual); });
    }
}

// Reads the evaluated courses and the stored titles and divides them between lists 0 and 1. If the
// courses cannot be read, the titles are not tried, and the lists show whatever was read before
// the failure.
void DetalleEmpleado::CargarTitulos() {
    std::vector<DatosCualificacion::Curso> cursos;
    db::Status status = DatosCualificacion::LeerCursos(controlador_->connection(), strCodigo(), cursos);
    QList<FilasDependientes::Fila> titulos;
    if (status.ok()) {
        status = FilasDependientes::Leer(controlador_->connection(), DatosCualificacion::TablaTitulos(),
                                         strCodigo(), titulos);
    }
    // Kept as read, apart from the list lines that the user edits, because a rewrite of the rows
    // compares the database with what was read.
    titulosLeidos_ = titulos;
    std::vector<ListRow> fuera;
    std::vector<ListRow> dentro;
    for (const DatosCualificacion::Curso& curso : cursos) {
        // Courses get codes with "R" and stored titles codes with "C", so course 7 and title 7 can
        // stand in the same list as "R7" and "C7".
        dentro.push_back({QStringLiteral("R%1").arg(curso.codigo),
                          kCurso,
                          {curso.descripcion, curso.observaciones, fecha(curso.inicio), fecha(curso.fin),
                           curso.evidencia ? QStringLiteral("T") : QString()}});
    }
    // Key, TITCDES, TITCOBS, TITBADE, TITBANT, TITDINI, TITDFIN.
    for (const FilasDependientes::Fila& titulo : titulos) {
        // The flag at index 4 (TITBANT) decides the list: "T" puts the title in list 0, anything
        // else in list 1 after the courses. The evidence mark comes from index 3, so the cells do
        // not follow the order of the columns.
        const bool fueraPlan = titulo.value(4).toString() == QLatin1String("T");
        ListRow fila{QStringLiteral("C%1").arg(titulo.value(0).toLongLong()),
                     fueraPlan ? kFueraPlan : kEnPlan,
                     {titulo.value(1).toString(), titulo.value(2).toString(), titulo.value(5).toString(),
                      titulo.value(6).toString(),
                      titulo.value(3).toString() == QLatin1String("T") ? QStringLiteral("T") : QString()}};
        (fueraPlan ? fuera : dentro).push_back(std::move(fila));
    }
    listas_[0].lista->load(std::move(fuera));
    listas_[1].lista->load(std::move(dentro));
    for (int cual : {0, 1}) {
        if (listas_[std::size_t(cual)].lista->count() > 0) {
            listas_[std::size_t(cual)].lista->select(0);
        }
        // Called for an empty list as well, so that its editors are blanked and locked.
        MostrarLinea(cual);
    }
    // The error waits until lists and editors agree with each other, so the window behind the
    // message is in a consistent state.
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al construir la lista de títulos."),
            status);
    }
}

// Fills list 2. puestos_ must be loaded before this, since the stored row has only the position's
// code and the names are looked up there; a code not found leaves both name cells empty.
void DetalleEmpleado::CargarHistoricoCargos() {
    QList<FilasDependientes::Fila> lineas;
    const db::Status status = FilasDependientes::Leer(
        controlador_->connection(), DatosCualificacion::TablaHistorico(), strCodigo(), lineas);
    historicoLeido_ = lineas;
    std::vector<ListRow> filas;
    // Key, CAR2COD, HDCDINI, HDCDFIN.
    for (const FilasDependientes::Fila& linea : lineas) {
        const qint32 cargo = qint32(linea.value(1).toLongLong());
        const auto puesto = std::find_if(puestos_.begin(), puestos_.end(),
                                         [cargo](const auto& uno) { return uno.codigo == cargo; });
        const QString codigo = QStringLiteral("C%1").arg(linea.value(0).toLongLong());
        // The cells hold names only, so the code is remembered here under the line's code. It has
        // to be in place before the list is loaded and selected, because MostrarLinea looks it up.
        cargoDeLinea_.insert(codigo, cargo);
        filas.push_back({codigo,
                         kHistorico,
                         {puesto == puestos_.end() ? QString() : puesto->nombre,
                          puesto == puestos_.end() ? QString() : puesto->departamento,
                          linea.value(2).toString(), linea.value(3).toString()}});
    }
    listas_[2].lista->load(std::move(filas));
    if (listas_[2].lista->count() > 0) {
        listas_[2].lista->select(0);
    }
    MostrarLinea(2);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al construir el histórico de cargos."),
            status);
    }
}

// A line can be changed with write access, if it exists and is not a course. The test for posicion
// >= 0 comes before the lookup, so callers may pass the -1 of a list without a current line.
bool DetalleEmpleado::lineaCambiable(int cual, int posicion) const {
    const RegisterList& lista = *listas_[std::size_t(cual)].lista;
    return controlador_->booAccesoEscritura() && posicion >= 0 &&
           lista.model().row(lista.model().rowOfCode(lista.code(posicion))).image != kCurso;
}

void DetalleEmpleado::NuevaLinea(int cual) {
    ListaEditable& editable = listas_[std::size_t(cual)];
    // One counter serves all three lists, so two of them do not hand out the same "N" code, and
    // the letter keeps new lines apart from stored ones.
    const QString codigo = QStringLiteral("N%1").arg(++nuevas_);
    // The line starts with one empty cell per column, because lineaEditada assigns cells by index
    // and needs them to exist.
    editable.lista->model().append(
        {codigo, editable.imagenNueva, QStringList(editable.lista->model().columnCount(), QString())});
    if (cual == 2) {
        // Code 0 stands for no position chosen yet.
        cargoDeLinea_.insert(codigo, 0);
    }
    editable.lista->select(editable.lista->count() - 1);
    MostrarLinea(cual);
    controlador_->setModified();
    if (editable.descripcion) {
        editable.descripcion->setFocus();
    } else {
        editable.cargo->setFocus();
    }
}

// Removes the selected lines that may be changed; selected courses are passed over and stay.
void DetalleEmpleado::QuitarLineas(int cual) {
    RegisterList& lista = *listas_[std::size_t(cual)].lista;
    int ultima = -1;
    // The position advances only when nothing is removed, as the next line moves into the gap.
    // With positions 1 and 2 of four lines selected, position 1 is removed twice and ultima stays
    // 1.
    for (int posicion = 0; posicion < lista.count();) {
        if (lista.isSelected(posicion) && lineaCambiable(cual, posicion)) {
            cargoDeLinea_.remove(lista.code(posicion));
            lista.removeRow(lista.code(posicion));
            ultima = posicion;
            controlador_->setModified();
        } else {
            ++posicion;
        }
    }
    // Selects the line that moved into the last gap, or the new last line if the gap was at the
    // end. In the example two lines remain and min(1, 1) picks the second. If nothing was removed,
    // ultima is still -1 and the selection is left as it was.
    if (ultima >= 0 && lista.count() > 0) {
        lista.select(std::min(ultima, lista.count() - 1));
    }
    MostrarLinea(cual);
    lista.focusList();
}

// Copies the current line into the editors and sets what can be edited. Without a current line an
// empty row is used, so every cell reads as an empty string and the editors are cleared.
void DetalleEmpleado::MostrarLinea(int cual) {
    ListaEditable& editable = listas_[std::size_t(cual)];
    RegisterList& lista = *editable.lista;
    const int posicion = lista.current();
    const bool hay = posicion >= 0;
    const bool cambiable = lineaCambiable(cual, posicion);
    const bool escritura = controlador_->booAccesoEscritura();
    // Must be set before the first editor is touched: setText, setDate and the like emit change
    // signals, and lineaEditada would write half-filled editors back into the line and mark the
    // record as changed.
    mostrando_ = true;
    // A list position is turned into a model row through the line's code, without assuming that
    // both are numbered alike.
    const ListRow fila = hay ? lista.model().row(lista.model().rowOfCode(lista.code(posicion))) : ListRow{};
    const auto celda = [&fila](int numero) { return fila.cells.value(numero); };
    if (editable.cargo) {
        // findData gives -1 for a code the box does not hold, and the first entry is shown then.
        const int elegido = hay ? editable.cargo->findData(cargoDeLinea_.value(lista.code(posicion))) : 0;
        editable.cargo->setCurrentIndex(std::max(0, elegido));
        editable.cargo->setEnabled(hay && escritura);
        paintLocked(*editable.cargo, !(hay && escritura));
        editable.inicio->setDate(fechaDe(celda(kInicioHistorico)));
        editable.fin->setDate(fechaDe(celda(kFinHistorico)));
    } else {
        editable.descripcion->setText(celda(kDescripcion));
        editable.observaciones->setPlainText(celda(kObservaciones));
        editable.evidencia->setChecked(!celda(kEvidencia).isEmpty());
        editable.inicio->setDate(fechaDe(celda(kInicioTitulo)));
        editable.fin->setDate(fechaDe(celda(kFinTitulo)));
        for (QWidget* caja :
             {static_cast<QWidget*>(editable.descripcion), static_cast<QWidget*>(editable.observaciones)}) {
            // The texts stay enabled and become read-only, so a course's long remarks can still be
            // scrolled and copied; dates and evidence are simply disabled.
            caja->setEnabled(hay);
            paintLocked(*caja, !cambiable);
        }
        editable.descripcion->setReadOnly(!cambiable);
        editable.observaciones->setReadOnly(!cambiable);
        editable.evidencia->setEnabled(cambiable);
    }
    editable.inicio->setEnabled(cambiable);
    editable.fin->setEnabled(cambiable);
    editable.borrar->setEnabled(cambiable);
    editable.menu->actions().last()->setEnabled(cambiable);
    mostrando_ = false;
}

// An editor changed by the user: its value goes into the selected line.
void DetalleEmpleado::lineaEditada(int cual) {
    // The change came from MostrarLinea, not from the user.
    if (mostrando_) {
        return;
    }
    ListaEditable& editable = listas_[std::size_t(cual)];
    RegisterList& lista = *editable.lista;
    const int posicion = lista.current();
    if (!lineaCambiable(cual, posicion)) {
        return;
    }
    const QString codigo = lista.code(posicion);
    const int indice = lista.model().rowOfCode(codigo);
    // Works on a copy of the line, fills it from all the editors whichever one changed, and puts
    // it back in one replace.
    ListRow fila = lista.model().row(indice);
    if (editable.cargo) {
        const qint32 cargo = editable.cargo->currentData().toInt();
        const auto puesto = std::find_if(puestos_.begin(), puestos_.end(),
                                         [cargo](const auto& uno) { return uno.codigo == cargo; });
        // Updated together with the name cells, since MostrarLinea chooses the box entry from this
        // code and not from the names.
        cargoDeLinea_.insert(codigo, cargo);
        fila.cells[kCargo] = puesto == puestos_.end() ? QString() : puesto->nombre;
        fila.cells[kDepartamento] = puesto == puestos_.end() ? QString() : puesto->departamento;
        fila.cells[kInicioHistorico] = fecha(editable.inicio->date());
        fila.cells[kFinHistorico] = fecha(editable.fin->date());
    } else {
        fila.cells[kDescripcion] = editable.descripcion->text();
        fila.cells[kObservaciones] = editable.observaciones->toPlainText();
        fila.cells[kInicioTitulo] = fecha(editable.inicio->date());
        fila.cells[kFinTitulo] = fecha(editable.fin->date());
        fila.cells[kEvidencia] = editable.evidencia->isChecked() ? QStringLiteral("T") : QString();
    }
    lista.model().replace(indice, std::move(fila));
    controlador_->setModified();
}

} // namespace dovra
