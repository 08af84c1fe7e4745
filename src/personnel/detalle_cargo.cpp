/*
 * Shows one post on an editing sheet: its name, department, superior post, five requirement texts
 * and list of tasks. The constructor builds the controls and hands them, with a set of hooks, to
 * an EditingController; Abrir then loads the sheet through Cargar and gives it its key. Reading
 * fills the controls and keeps the row and tasks as read in leido_ and tareasLeidas_. Saving
 * collects the controls, passes them with those two baselines to DatosPuestos::GrabarCargo and
 * renews the baselines once the save is confirmed. After that the title and the list of posts, if
 * loaded, take the new name.
 */
#include <personnel/detalle_cargo.h>

#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/key_counters.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <personnel/cargos_r.h>
#include <personnel/imagenes_personal.h>
#include <personnel/ventana_ficha.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace dovra {
namespace {

constexpr int kAncho = 11400;
constexpr int kAlto = 7560;
// Left edge of the button column, in twips. The frames end at 240 + 9375 = 9615, so the buttons
// stand clear of them.
constexpr int kBotones = 9840;
constexpr int kLimiteTarea = 255;

// Here y is the top of the field below, not of the label: with y = 480 the label covers 240 to 480
// and touches the field.
QLabel* etiqueta(QWidget& padre, const QString& texto, int x, int y, int ancho) {
    auto* label = new QLabel(texto, &padre);
    label->setGeometry(twipsRect(x, y - 240, ancho, 240));
    return label;
}

// The index only forms the object name, such as fmeCargo(1). What is put inside is placed relative
// to the frame, not to the window.
QGroupBox* marco(QWidget& padre, int indice, const char* titulo, int x, int y, int ancho, int alto) {
    auto* caja = new QGroupBox(QString::fromUtf8(titulo), &padre);
    caja->setObjectName(QStringLiteral("fmeCargo(%1)").arg(indice));
    caja->setGeometry(twipsRect(x, y, ancho, alto));
    return caja;
}

// A label and its text box in one call, both from the same x and y, since etiqueta puts itself
// above that point. The text is held to 255 characters.
QPlainTextEdit* requisito(QWidget& padre, const char* nombre, const char* titulo, int x, int y, int ancho,
                          int alto) {
    etiqueta(padre, QString::fromUtf8(titulo), x, y, ancho);
    auto* caja = new QPlainTextEdit(&padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setGeometry(twipsRect(x, y, ancho, alto));
    caja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    limitText(*caja, 255);
    return caja;
}

// The first entry is blank with code 0 and stands for no choice, which is also what gets saved for
// it. Clearing drops the current choice, so elegir has to come after this.
void llenar(QComboBox& lista, const std::vector<Opcion>& opciones) {
    lista.clear();
    lista.addItem(QString(), 0);
    for (const Opcion& opcion : opciones) {
        lista.addItem(opcion.descripcion, opcion.codigo);
    }
}

// findData gives -1 for a code that is not in the list, and max turns that into 0, the blank
// entry. Saving then would store 0, which is why the lists must hold the row's own code before
// this runs.
void elegir(QComboBox& lista, qint32 codigo) {
    lista.setCurrentIndex(std::max(0, lista.findData(codigo)));
}

} // namespace

// Returns null when the sheet cannot be loaded, and the unique_ptr destroys it on that path.
// Otherwise ownership passes on with release, and the window deletes itself when closed.
DetalleCargo* DetalleCargo::Abrir(Session& session, qint32 codigo, const QString& nombre) {
    std::unique_ptr<DetalleCargo> hoja(new DetalleCargo(session));
    if (!hoja->Cargar(codigo)) {
        return nullptr;
    }
    hoja->setWindowTitle(codigo == 0 ? QStringLiteral("Cargo - Nuevo") : QStringLiteral("Cargo - ") + nombre);
    return hoja.release();
}

// The controls and the button column must be created before the setup is filled in, because it
// copies their pointers. The controller comes last, so nothing built earlier may use controlador_
// while the constructor is still running.
DetalleCargo::DetalleCargo(Session& session)
    : WindowBase({.name = QStringLiteral("DetalleCargo"),
                  .caption = QStringLiteral("Detalle de cargo"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosPuestos::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session) {
    addTitleBand(QStringLiteral("Ficha de requerimientos por puesto de trabajo/cargos"),
                 QPixmap(ImagenesPersonal::Imagen(QStringLiteral("titulo_cargos"))));
    crearCampos();
    crearTareas();
    crearBotones();
    addHelpPicture();

    EditingSetup setup;
    setup.recordSql = DatosPuestos::ConsultaCargo();
    setup.grant = writeGrantFor(session_, DatosPuestos::Funcionalidad());
    // The task list is not among these controls, so the code that changes tasks has to call
    // setModified itself.
    setup.dataControls = {txtCargo,          cmbDepartamento, cmbDependencia,     txtCertificaciones,
                          txtRequerimientos, txtExperiencia,  txtCaracteristicas, txtObservaciones};
    setup.buttonColumn = botones_;
    setup.readFailure =
        QStringLiteral("Error de base de datos. Se ha producido un error al leer la información del cargo.");

    EditingHooks hooks;
    hooks.read = [this](const db::Recordset& registro, bool encontrado) { LeerCargo(registro, encontrado); };
    // Takes the key of a new post from the ACCCAR counter. On failure the counter's own message is
    // shown if there is one for it, otherwise the general save text, and an invalid QVariant is
    // returned in place of a key.
    hooks.newKey = [this]() -> QVariant {
        const Conexion::TakenKey clave =
            Conexion::ObtenerClaveTecnica(session_.cnnConexion, QStringLiteral("ACCCAR"));
        if (!clave.ok()) {
            if (!Ficheros::MostrarFalloContador(this, clave.status())) {
                Ficheros::MostrarError(this, true, DatabaseTexts::saveFailure(), clave.status());
            }
            return {};
        }
        return clave.value();
    };
    // The connection and key come from the controller; the sheet's GrabarCargo adds the values and
    // the baselines.
    hooks.saveRecord = [this](db::Connection& connection, const QVariant& clave, bool nuevo) {
        return GrabarCargo(connection, clave, nuevo);
    };
    hooks.saved = [this] { grabado(); };
    controlador_ = new EditingController(*this, session_, std::move(setup), std::move(hooks));
}

DetalleCargo::~DetalleCargo() = default;

// Positions are in twips within each frame. Each label gets the same coordinates as its field,
// since etiqueta moves it up by its own height.
void DetalleCargo::crearCampos() {
    QGroupBox* general = marco(*this, 0, "Descripción general del cargo", 240, 600, 9375, 1575);
    etiqueta(*general, QStringLiteral("Nombre del cargo"), 240, 480, 5175);
    txtCargo = new QLineEdit(general);
    txtCargo->setObjectName(QStringLiteral("txtCargo"));
    txtCargo->setMaxLength(100);
    txtCargo->setGeometry(twipsRect(240, 480, 5175, 315));
    etiqueta(*general, QStringLiteral("Departamento"), 5640, 480, 3495);
    cmbDepartamento = new QComboBox(general);
    cmbDepartamento->setObjectName(QStringLiteral("cmbDepartamento"));
    cmbDepartamento->setGeometry(twipsRect(5640, 480, 3495, 315));
    etiqueta(*general, QStringLiteral("Dependencia"), 240, 1080, 5220);
    cmbDependencia = new QComboBox(general);
    cmbDependencia->setObjectName(QStringLiteral("cmbDependencia"));
    cmbDependencia->setGeometry(twipsRect(240, 1080, 5220, 315));

    // The last frame ends at 4080 + 3375 = 7455, just inside the window height of 7560.
    QGroupBox* requisitos =
        marco(*this, 2, "Caracteristicas personales que se deben cumplir para cubrir el cargo", 240, 4080,
              9375, 3375);
    txtCertificaciones =
        requisito(*requisitos, "txtCertificaciones", "Certificaciones académicas", 240, 480, 4335, 795);
    txtRequerimientos = requisito(*requisitos, "txtRequerimientos", "Requerimientos de formación adicionales",
                                  4800, 480, 4335, 795);
    txtExperiencia = requisito(*requisitos, "txtExperiencia", "Experiencia requerida", 240, 1560, 4335, 795);
    txtCaracteristicas =
        requisito(*requisitos, "txtCaracteristicas", "Características personales", 4800, 1560, 4335, 795);
    txtObservaciones = requisito(*requisitos, "txtObservaciones", "Observaciones", 240, 2640, 8895, 525);
}

// The three task actions can be reached by button, by menu and by key. Each way has its own check
// for write access: Cargar disables the buttons and hides the menu entries, and the key handler
// asks at every press.
void DetalleCargo::crearTareas() {
    QGroupBox* tareas = marco(*this, 1, "Descripción de las tareas a realizar", 240, 2280, 9375, 1695);
    lvwVista = new RegisterList(tareas, {{QStringLiteral("Tarea"), QString(), 8000}}, true);
    lvwVista->setGeometry(twipsRect(720, 360, 8415, 1095));
    lvwVista->setView(RegisterList::View::List);
    // Holds the address of each button member, so the loop can both create the button and store it
    // where Cargar looks for it. Tops are 360 apart and buttons 330 high, which leaves a gap of
    // 30.
    const struct {
        QPushButton** boton;
        const char* nombre;
        const char* texto;
        const char* dibujo;
        int arriba;
        void (DetalleCargo::*accion)();
    } botones[] = {
        {&botModificar, "botModificar", " Modificar descripción de la tarea seleccionada ", "modificar", 360,
         &DetalleCargo::ModificarTarea},
        {&botNuevo, "botNuevo", " Añadir nueva tarea ", "anadir", 720, &DetalleCargo::NuevaTarea},
        {&botBorrar, "botBorrar", " Quitar tareas seleccionadas ", "quitar", 1080,
         &DetalleCargo::QuitarTareas},
    };
    for (const auto& boton : botones) {
        *boton.boton = addPictureButton(
            *tareas, QString::fromLatin1(boton.nombre),
            ImagenesPersonal::Imagen(QStringLiteral("botones/") + QLatin1String(boton.dibujo)),
            QString::fromUtf8(boton.texto), twipsRect(240, boton.arriba, 330, 330));
        connect(*boton.boton, &QPushButton::clicked, this, boton.accion);
    }

    auto* menu = new QMenu(QStringLiteral("Edición"), this);
    // Cargar finds the menu and its entries by object name; renaming one here without changing it
    // there would leave it visible to users who may not write.
    menu->setObjectName(QStringLiteral("mnuEdicion"));
    const struct {
        const char* nombre;
        const char* texto;
        void (DetalleCargo::*accion)();
    } entradas[] = {{"mnuModificar", "Modificar descripción", &DetalleCargo::ModificarTarea},
                    {"mnuNueva", "Añadir tarea", &DetalleCargo::NuevaTarea},
                    {"mnuBorrar", "Quitar tareas", &DetalleCargo::QuitarTareas}};
    for (const auto& entrada : entradas) {
        QAction* accion = menu->addAction(QString::fromUtf8(entrada.texto), this, entrada.accion);
        accion->setObjectName(QString::fromLatin1(entrada.nombre));
    }
    // Named like the entries above because it is hidden with them; otherwise the menu would open
    // with a stray line on top.
    menu->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    QAction* todas = menu->addAction(QStringLiteral("Seleccionar todas"), lvwVista, &RegisterList::selectAll);
    todas->setObjectName(QStringLiteral("mnuTodo"));
    todas->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_E));
    menu->addAction(QStringLiteral("Invertir selección"), lvwVista, &RegisterList::invertSelection)
        ->setObjectName(QStringLiteral("mnuInvertir"));
    connect(lvwVista, &RegisterList::popupRequested, menu,
            [menu](const QPoint& donde) { menu->popup(donde); });

    // The handler runs long after this method, when controlador_ has been created. It must
    // therefore read the member at each press and not copy it now.
    lvwVista->setKeyHandler([this](QKeyCombination tecla) {
        const bool escritura = controlador_->booAccesoEscritura();
        switch (tecla.key()) {
        // Insert, Delete, Enter and Space count as handled even without write access, so they do
        // nothing there instead of passing on to the list.
        case Qt::Key_Insert:
            if (escritura) {
                NuevaTarea();
            }
            return true;
        case Qt::Key_Delete:
            if (escritura) {
                QuitarTareas();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (escritura) {
                ModificarTarea();
            }
            return true;
        case Qt::Key_E:
            // Only Ctrl+E selects all; a plain E is left to the list.
            if (tecla.keyboardModifiers() & Qt::ControlModifier) {
                lvwVista->selectAll();
                return true;
            }
            return false;
        default:
            return false;
        }
    });
}

// The order of this list fixes the indexes in botones_, so a button inserted before Imprimir would
// shift the [2] below. Only printing is connected here; the whole column goes to the controller
// through buttonColumn.
void DetalleCargo::crearBotones() {
    botones_ = VentanaFicha::ColumnaBotones(*this,
                                            {{"BotAceptar", " Grabar y salir ", "aceptar"},
                                             {"BotGrabar", " Grabar las modificaciones ", "grabar"},
                                             {"botImprimir", " Imprimir ", "imprimir"},
                                             {"BotCancelar", " Salir sin grabar ", "cancelar"}},
                                            kBotones, 720);
    connect(botones_[2], &QPushButton::clicked, this,
            [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); });
}

// The controller loads first, since write access and the connection are taken from it afterwards.
// False means it could not load, and Abrir then drops the sheet.
bool DetalleCargo::Cargar(qint32 codigo) {
    if (!controlador_->load()) {
        return false;
    }
    const bool escritura = controlador_->booAccesoEscritura();
    for (QPushButton* boton : {botModificar, botNuevo, botBorrar}) {
        boton->setEnabled(escritura);
    }
    if (auto* menu = findChild<QMenu*>(QStringLiteral("mnuEdicion"))) {
        for (const char* nombre : {"mnuModificar", "mnuNueva", "mnuBorrar", "mnuSep1"}) {
            // An entry that is not found is skipped without notice, so the names here have to
            // match those given in crearTareas.
            if (auto* accion = menu->findChild<QAction*>(QString::fromLatin1(nombre))) {
                accion->setVisible(escritura);
            }
        }
    }
    // Without write access no renaming callback is installed.
    if (escritura) {
        lvwVista->setRenaming([this](int, const QString& texto) {
            // Every edit counts as a change, whether it changed the text or not.
            controlador_->setModified();
            // A text of 255 characters is accepted and one of 256 is not.
            return texto.size() <= kLimiteTarea;
        });
    }
    // Must come before the post is read: LeerCargo picks the superior post by code, and with the
    // list still empty it would fall back to the blank entry.
    CargarDependencias(codigo);
    // Code 0 becomes an invalid key, the mark of a new post, which lonCodigo turns back into 0.
    controlador_->setKey(codigo == 0 ? QVariant() : QVariant(codigo));
    return true;
}

// Runs at each reading, not once per sheet, because the list depends on the post's own department.
void DetalleCargo::CargarDepartamentos(qint32 propio) {
    std::vector<Opcion> departamentos;
    const db::Status status =
        DatosPuestos::CargarDepartamentos(controlador_->connection(), propio, departamentos);
    // The list is filled even after a failure, so the blank entry is there to select.
    llenar(*cmbDepartamento, departamentos);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la "
                           "lista de departamentos."),
            status);
    }
}

// The post's own code is passed so that it is left out of the choices.
void DetalleCargo::CargarDependencias(qint32 codigo) {
    std::vector<Opcion> cargos;
    const db::Status status = DatosPuestos::CargarDependencias(controlador_->connection(), codigo, cargos);
    llenar(*cmbDependencia, cargos);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la "
                           "lista de dependencias."),
            status);
    }
}

// With no row found, only the departments are loaded, and the fields and both baselines are left
// as they are.
void DetalleCargo::LeerCargo(const db::Recordset& registro, bool encontrado) {
    if (!encontrado) {
        CargarDepartamentos(0);
        return;
    }
    const DatosPuestos::Cargo cargo = DatosPuestos::LeerFila(registro);
    // Kept whole as the baseline: the save compares it with the stored row to notice a change made
    // from another connection.
    leido_ = cargo;
    // Has to run before elegir, because filling the list clears it, and it adds the post's own
    // department when that is no longer marked as one.
    CargarDepartamentos(cargo.GRU2COD);
    txtCargo->setText(cargo.CARCDES);
    elegir(*cmbDepartamento, cargo.GRU2COD);
    elegir(*cmbDependencia, cargo.CAR2COD);
    txtCertificaciones->setPlainText(cargo.CARCCEA);
    txtRequerimientos->setPlainText(cargo.CARCRFA);
    txtExperiencia->setPlainText(cargo.CARCEXR);
    txtCaracteristicas->setPlainText(cargo.CARCCAP);
    txtObservaciones->setPlainText(cargo.CARCOBS);
    QList<FilasDependientes::Fila> tareas;
    const db::Status status = DatosPuestos::LeerTareas(controlador_->connection(), lonCodigo(), tareas);
    // The rows are kept with their keys, which the list texts alone would not give back at save
    // time.
    tareasLeidas_ = tareas;
    tareasEnLista(tareas);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al construir la lista de tareas."),
            status);
    }
}

// Column 0 of a row is its key and column 1 its description, so a row {12, Archivar} is listed
// under code 12 with the text Archivar.
void DetalleCargo::tareasEnLista(const QList<FilasDependientes::Fila>& filas) {
    std::vector<ListRow> tareas;
    for (const FilasDependientes::Fila& fila : filas) {
        tareas.push_back({fila.value(0).toString(), QString(), {fila.value(1).toString()}});
    }
    lvwVista->load(std::move(tareas));
}

// 0 stands for a post that has no key yet.
qint32 DetalleCargo::lonCodigo() const {
    return controlador_->key().isValid() ? controlador_->key().toInt() : 0;
}

// Adds an empty row, selects it and opens its text for editing at once. The row needs a code
// before it has a key, so it gets N1, N2 and so on; the counter only grows, and a removed row's
// code is not used again.
void DetalleCargo::NuevaTarea() {
    setBusyPointer();
    lvwVista->model().append({QStringLiteral("N%1").arg(++nuevas_), QString(), {QString()}});
    // The new row was appended, so it is the last one, and renameCurrent acts on the current row.
    lvwVista->select(lvwVista->count() - 1);
    lvwVista->focusList();
    lvwVista->renameCurrent();
    controlador_->setModified();
    setDefaultPointer();
}

// Does not mark the sheet as modified; the renaming callback set in Cargar does that when the text
// is edited.
void DetalleCargo::ModificarTarea() {
    lvwVista->focusList();
    lvwVista->renameCurrent();
}

// Removes the selected rows in one pass and leaves a nearby row selected. With rows 0 to 4 and 1
// and 3 selected, it removes at position 1 and then at 2, where old row 3 has moved; three rows
// remain and position 2, old row 4, is selected.
void DetalleCargo::QuitarTareas() {
    setBusyPointer();
    int ultima = -1;
    for (int posicion = 0; posicion < lvwVista->count();) {
        if (lvwVista->isSelected(posicion)) {
            // The next row slides into this position, so it is not advanced; stepping on would
            // skip that row.
            lvwVista->removeRow(lvwVista->code(posicion));
            ultima = posicion;
            controlador_->setModified();
        } else {
            ++posicion;
        }
    }
    // Nothing is selected when no row was removed or none is left. The min covers removal at the
    // end, where the last position no longer exists.
    if (ultima >= 0 && lvwVista->count() > 0) {
        lvwVista->select(std::min(ultima, lvwVista->count() - 1));
    }
    lvwVista->focusList();
    setDefaultPointer();
}

// Member order must match LeerFila. A blank choice in either list gives 0.
DatosPuestos::Cargo DetalleCargo::cargoDeLaHoja() const {
    return {txtCargo->text(),
            cmbDepartamento->currentData().toInt(),
            cmbDependencia->currentData().toInt(),
            txtCertificaciones->toPlainText(),
            txtRequerimientos->toPlainText(),
            txtExperiencia->toPlainText(),
            txtCaracteristicas->toPlainText(),
            txtObservaciones->toPlainText()};
}

// Sends the sheet's whole state and not just the changes, with the baselines that let the save
// tell what differs from what was read.
Resultado DetalleCargo::GrabarCargo(db::Connection& connection, const QVariant& clave, bool nuevo) {
    DatosPuestos::Grabacion grabacion;
    grabacion.codigo = clave.toInt();
    // For a new post leido stays unset, and that is what makes escribirCargo add a row instead of
    // looking for one.
    if (!nuevo) {
        grabacion.leido = leido_;
    }
    grabacion.cargo = cargoDeLaHoja();
    grabacion.tareasLeidas = tareasLeidas_;
    // Only the texts go, in list order; provisional codes such as N1 stay in the list.
    for (int posicion = 0; posicion < lvwVista->count(); ++posicion) {
        grabacion.tareas << lvwVista->text(posicion, 0);
    }
    const auto resultado = DatosPuestos::GrabarCargo(session_, connection, grabacion);
    Resultado confirmado = resultado.resultado();
    // The result is tested after this call, so the baselines below are renewed only when the
    // confirmation went well too.
    VentanaFicha::Confirmar(controlador_->transaction(), confirmado);
    if (!confirmado.ok()) {
        return confirmado;
    }
    // Without this a second save from the same sheet would compare the stored row with the old
    // values and be refused as changed elsewhere.
    leido_ = grabacion.cargo;
    tareasLeidas_ = resultado.value();
    return Resultado::hecho();
}

// The key is read from the controller again, so a post that has just been added reaches the list
// under its new code. If no list is loaded, only the title changes.
void DetalleCargo::grabado() {
    setWindowTitle(QStringLiteral("Cargo - ") + txtCargo->text());
    if (CargosR* lista = CargosR::cargado()) {
        lista->Actualizar(lonCodigo(), txtCargo->text());
    }
}

} // namespace dovra
