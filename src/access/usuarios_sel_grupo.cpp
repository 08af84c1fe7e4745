/*
 * Detail window in which a group or department is named, given its members and assigned a decider.
 * An EditingController reads and saves the record through hooks, while RegisterCommands runs the
 * actions on the member list. Edits stay in the list and in decisor_ until GrabarGrupo gathers
 * them, and leido_ and miembrosLeidos_ hold the state last read or saved. Ticking the department
 * box replaces the list with the department's own members and blocks adding and removing.
 */
#include <access/usuarios_sel_grupo.h>

#include <access/grupos.h>
#include <access/imagenes_acceso.h>
#include <access/usuarios_sel_mul2.h>
#include <db/recordset.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/window_transaction.h>
#include <foundation/write_grant.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>

namespace dovra {
namespace {

constexpr int kAncho = 8640;
constexpr int kAlto = 6840;
constexpr int kArribaLista = 1920;
constexpr int kAltoLista = 3600;
constexpr int kBotones = 7080;

// These names serve both as the image key of each row and as the set of pictures loaded into the
// list, so a row's image has to be one of them.
const QString kGrupo = QStringLiteral("GRUPO");
const QString kDepartamento = QStringLiteral("DEPARTAMENTO");
const QString kDecisor = QStringLiteral("DECISOR");

} // namespace

// Code 0 stands for a new group, for which no key is set. If the load fails, the unique_ptr
// destroys the window and the caller gets null; otherwise the window is released and deletes
// itself on closing.
UsuariosSelGrupo* UsuariosSelGrupo::Abrir(Session& session, qint32 lonCodigo, const QString& nombre) {
    std::unique_ptr<UsuariosSelGrupo> ventana(new UsuariosSelGrupo(session, lonCodigo));
    if (lonCodigo != 0) {
        ventana->controlador_->setKey(lonCodigo);
    }
    if (!ventana->controlador_->load()) {
        return nullptr;
    }
    ventana->comandos_->setWriteAccess(ventana->controlador_->booAccesoEscritura());
    ventana->setWindowTitle(lonCodigo == 0 ? QStringLiteral("Grupo/departamento - Nuevo")
                                           : QStringLiteral("Grupo/departamento - ") + nombre);
    return ventana.release();
}

UsuariosSelGrupo::UsuariosSelGrupo(Session& session, qint32 lonCodigo)
    : WindowBase({.name = QStringLiteral("UsuariosSelGrupo"),
                  .caption = QStringLiteral("Detalle de grupo/departamento"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosGrupos::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session), lonCodigo_(lonCodigo) {
    addTitleBand(QStringLiteral("Detalle de grupo/departamento"),
                 QPixmap(ImagenesAcceso::Imagen(QStringLiteral("titulo_grupos"))));
    // The order matters: the commands need the list, and the editing setup below needs the name
    // field and the box.
    crearControles();
    crearComandos();
    addHelpPicture();

    QList<QPushButton*> botones;
    const std::array<std::array<const char*, 3>, 3> definicion{
        {{"BotAceptar", " Aceptar modificaciones ", "aceptar"},
         {"BotGrabar", " Grabar las modificaciones ", "grabar"},
         {"BotCancelar", " Cancelar modificaciones ", "cancelar"}}};
    // Starts below the three command buttons: 1920 + 3 * 480 + 240 = 3600, then 4080 and 4560.
    int arriba = kArribaLista + 3 * 480 + 240;
    for (const auto& [nombre, texto, dibujo] : definicion) {
        botones << addPictureButton(*this, QString::fromLatin1(nombre),
                                    ImagenesAcceso::Boton(QLatin1String(dibujo)), QString::fromUtf8(texto),
                                    twipsRect(kBotones, arriba, 1335, 375));
        arriba += 480;
    }
    // The first entry of the table above becomes the default button, so reordering the table
    // changes it.
    botones.first()->setDefault(true);

    EditingSetup setup;
    setup.recordSql =
        QStringLiteral("SELECT GRU1COD, GRUCDES, GRUBDEP, USU2COD FROM ACCGRU WHERE GRU1COD = ?");
    setup.grant = writeGrantFor(session_, DatosGrupos::Funcionalidad());
    // The member list is not among these controls, so each method that changes members or decider
    // calls setModified itself.
    setup.dataControls = {txtGrupo, chkDepartamento};
    setup.buttonColumn = botones;
    setup.readFailure = QStringLiteral(
        "Error de base de datos. Se ha producido un error al leer la información del grupo/departamento.");
    EditingHooks hooks;
    hooks.read = [this](const db::Recordset& registro, bool encontrado) { LeerGrupo(registro, encontrado); };
    // Gives 0 for a new group until GrabarGrupo stores the code it was saved under.
    hooks.newKey = [this] { return QVariant(lonCodigo_); };
    hooks.saveRecord = [this](db::Connection& connection, const QVariant&, bool) {
        return GrabarGrupo(connection);
    };
    hooks.saved = [this] { grabado(); };
    controlador_ = new EditingController(*this, session_, std::move(setup), std::move(hooks));
}

UsuariosSelGrupo::~UsuariosSelGrupo() = default;

void UsuariosSelGrupo::crearControles() {
    auto* etiqueta = new QLabel(QStringLiteral("Nombre del grupo/departamento"), this);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    etiqueta->setGeometry(twipsRect(240, 870, 3240, 255));
    txtGrupo = new QLineEdit(this);
    txtGrupo->setObjectName(QStringLiteral("txtGrupo"));
    txtGrupo->setMaxLength(100);
    // The name starts where its caption ends with today's fonts; its right edge stays.
    txtGrupo->setGeometry(twipsRect(3540, 840, 3180, 315));
    chkDepartamento = new QCheckBox(QStringLiteral("Es un departamento"), this);
    chkDepartamento->setObjectName(QStringLiteral("chkDepartamento"));
    chkDepartamento->setGeometry(twipsRect(2760, 1260, 2640, 255));
    // The signal comes only when the state changes. LeerGrupo relies on it to list a department's
    // members, so the handler does more than answer clicks.
    connect(chkDepartamento, &QCheckBox::toggled, this, [this] { departamentoPulsado(); });
    imgTipo = new QLabel(this);
    imgTipo->setObjectName(QStringLiteral("imgTipo"));
    imgTipo->setGeometry(twipsRect(6960, 840, 480, 480));
    imgTipo->setPixmap(QPixmap(ImagenesAcceso::Imagen(QStringLiteral("filas/GRUPO_32"))));

    auto* titulo = new QLabel(QStringLiteral("Empleados asignados al grupo/departamento"), this);
    titulo->setObjectName(QStringLiteral("Label2"));
    titulo->setGeometry(twipsRect(240, kArribaLista - 300, 4800, 255));
    lvwVista = new RegisterList(
        this, {{QStringLiteral("Nombre de empleado"), QStringLiteral("USUCNOM"), 5400}}, true);
    // The list ends before the view buttons' column (kBotones - 480) instead of running under it.
    lvwVista->setGeometry(twipsRect(240, kArribaLista, 6330, kAltoLista));
    lvwVista->model().setImages(ImagenesAcceso::Filas({kGrupo, kDepartamento, kDecisor}));
    lvwVista->setView(RegisterList::View::Icons);

    const std::array<std::array<const char*, 3>, 3> leyenda{
        {{"GRUPO", "Empleado del grupo", "labGrupo"},
         {"DEPARTAMENTO", "Empleado del departamento", "labDepartamento"},
         {"DECISOR", "Decisor", "labDecisor"}}};
    // Each caption as wide as its text, the next picture after it.
    int izquierda = twips(240);
    // From here on the positions are in pixels, because the caption widths come from sizeHint,
    // which is in pixels too.
    const int arriba = twips(kArribaLista + kAltoLista + 180);
    for (const auto& [dibujo, texto, nombre] : leyenda) {
        auto* imagen = new QLabel(this);
        imagen->setPixmap(
            QPixmap(ImagenesAcceso::Imagen(QStringLiteral("filas/%1_16").arg(QLatin1String(dibujo)))));
        imagen->setGeometry(izquierda, arriba, twips(240), twips(240));
        auto* label = new QLabel(QString::fromUtf8(texto), this);
        label->setObjectName(QString::fromLatin1(nombre));
        label->setGeometry(izquierda + twips(300), arriba, label->sizeHint().width(), twips(240));
        // QRect::right() is left + width - 1, so the 1 is added back to reach the first free
        // pixel.
        izquierda = label->geometry().right() + 1 + twips(240);
    }
}

void UsuariosSelGrupo::crearComandos() {
    ListBehaviour comportamiento;
    // The actions use controlador_, which the constructor creates after the commands; that works
    // because the lambdas read it only when they run.
    comportamiento.commands = {
        ImagenesAcceso::Orden("mnuDecisor", "Hacer decisor", "botDecisor",
                              " Hacer decisor al empleado seleccionado ", "decisor", true,
                              [this] { HacerDecisor(); }),
        ImagenesAcceso::Orden("mnuAñadir", "Añadir ...", "botNuevo", " Añadir empleado al grupo ", "anadir",
                              true, [this] { AnadirEmpleados(); }),
        ImagenesAcceso::Orden("mnuQuitar", "Quitar", "botBorrar",
                              " Quitar empleados seleccionados del grupo ", "quitar", true,
                              [this] { QuitarEmpleados(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        ImagenesAcceso::Orden("mnuGrabar", "Grabar", "", "", "grabar", true,
                              [this] { controlador_->save(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                               QStringLiteral("Seleccionar todo")),
        ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                               QStringLiteral("Invertir selección")),
    };
    const QString decisor = QStringLiteral("mnuDecisor");
    // Keys, double click and popup default refer to the commands by name, as does
    // departamentoPulsado, so a renamed command must be changed in all these places.
    comportamiento.keys = {{QKeyCombination(Qt::Key_Return), decisor},
                           {QKeyCombination(Qt::Key_Enter), decisor},
                           {QKeyCombination(Qt::Key_Space), decisor},
                           {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuAñadir")},
                           {QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuQuitar")},
                           {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
    comportamiento.popupDefault = decisor;
    comportamiento.doubleClick = decisor;
    comportamiento.firstButton = QRect(kBotones, kArribaLista, 1335, 375);
    comportamiento.viewButtons = QPoint(kBotones - 480, kArribaLista);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
}

void UsuariosSelGrupo::LeerGrupo(const db::Recordset& registro, bool encontrado) {
    // A new group has no record, so the fields stay blank and leido_ stays empty.
    if (!encontrado) {
        return;
    }
    // Filled before the box is ticked below, because the toggle handler takes the decider from
    // leido_.
    leido_ =
        DatosGrupos::Grupo{static_cast<qint32>(registro.value(0).toLongLong()), registro.value(1).toString(),
                           registro.value(2).toString() == QLatin1String("T"), registro.value(3).toString()};
    txtGrupo->setText(leido_->nombre);
    decisor_ = leido_->decisor;
    if (leido_->departamento) {
        // Its toggle lists the department's members.
        chkDepartamento->setChecked(true);
        return;
    }
    std::vector<DatosGrupos::Miembro> miembros;
    const db::Status status =
        DatosGrupos::CargarMiembros(controlador_->connection(), lonCodigo_, false, miembros);
    // Whatever was read is listed even if the query failed, and the error is shown afterwards. The
    // decider is already set, since listar marks the rows.
    listar(miembros);
    // The membership as read is kept apart from the list, so that the save receives both the old
    // members and the new.
    for (const DatosGrupos::Miembro& miembro : miembros) {
        miembrosLeidos_ << miembro.codigo;
    }
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al leer los empleados del grupo."),
            status);
    }
}

// Rows enter with the group picture as a placeholder, and marcar then gives each one its proper
// mark.
void UsuariosSelGrupo::listar(const std::vector<DatosGrupos::Miembro>& miembros) {
    std::vector<ListRow> filas;
    for (const DatosGrupos::Miembro& miembro : miembros) {
        filas.push_back({miembro.codigo, kGrupo, {miembro.nombre}});
    }
    lvwVista->load(std::move(filas));
    marcar();
}

// Each row's mark: the decider's, else the kind of the record as the box says.
void UsuariosSelGrupo::marcar() {
    const QString tipo = chkDepartamento->isChecked() ? kDepartamento : kGrupo;
    RegisterModel& modelo = lvwVista->model();
    for (int fila = 0; fila < modelo.rowCount(); ++fila) {
        ListRow row = modelo.row(fila);
        // Codes are compared without regard to case: with decisor_ "e01", row "E01" gets the
        // decider's picture and "E02" that of the group or department. An empty decisor_ matches
        // no row that has a code.
        const QString imagen = row.code.compare(decisor_, Qt::CaseInsensitive) == 0 ? kDecisor : tipo;
        if (row.image != imagen) {
            row.image = imagen;
            modelo.replace(fila, std::move(row));
        }
    }
}

void UsuariosSelGrupo::departamentoPulsado() {
    const bool departamento = chkDepartamento->isChecked();
    imgTipo->setPixmap(QPixmap(ImagenesAcceso::Imagen(departamento ? QStringLiteral("filas/DEPARTAMENTO_32")
                                                                   : QStringLiteral("filas/GRUPO_32"))));
    // A department's members are loaded from its own data, not chosen here. AnadirEmpleados and
    // QuitarEmpleados check the box again themselves.
    for (const char* orden : {"botNuevo", "botBorrar"}) {
        if (QPushButton* boton = comandos_->button(QString::fromLatin1(orden))) {
            boton->setEnabled(!departamento);
        }
    }
    for (const char* item : {"mnuAñadir", "mnuQuitar"}) {
        // This name holds an ñ and needs fromUtf8, unlike the button names above.
        if (QAction* accion = comandos_->item(QString::fromUtf8(item))) {
            accion->setEnabled(!departamento);
        }
    }
    // Unticking keeps the listed rows and only changes their marks, so a save from here sends
    // those rows as the group's members.
    if (!departamento) {
        marcar();
        return;
    }
    // The department's members replace the list; its decider is the one stored.
    decisor_ = leido_ ? leido_->decisor : QString();
    std::vector<DatosGrupos::Miembro> miembros;
    const db::Status status =
        DatosGrupos::CargarMiembros(controlador_->connection(), lonCodigo_, true, miembros);
    listar(miembros);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error inesperado. Se ha producido un error al leer los empleados del departamento."),
            status);
    }
}

// Acts on the current row, not on the whole selection, as there is one decider at most.
void UsuariosSelGrupo::HacerDecisor() {
    const int fila = lvwVista->current();
    if (lvwVista->count() == 0 || fila < 0) {
        return;
    }
    const QString codigo = lvwVista->code(fila);
    // Choosing the present decider again removes the mark and leaves the group without one.
    decisor_ = codigo.compare(decisor_, Qt::CaseInsensitive) == 0 ? QString() : codigo;
    marcar();
    controlador_->setModified();
}

void UsuariosSelGrupo::AnadirEmpleados() {
    if (chkDepartamento->isChecked()) {
        return;
    }
    setBusyPointer();
    UsuariosSelMul2 selector(session_, this);
    showModal(selector);
    // Rows can have been picked even when the dialog did not end as accepted, so those count as
    // well.
    if (selector.result() == QDialog::Accepted || !selector.pickedRows().isEmpty()) {
        for (const PickedRow& elegido : selector.pickedRows()) {
            // A negative position means the employee is not yet listed; the others are skipped to
            // keep each code once.
            if (lvwVista->position(elegido.code) < 0) {
                lvwVista->model().append({elegido.code, kGrupo, {elegido.name}});
            }
        }
        // The appended rows carry the group picture, and this pass corrects any that belongs to
        // the decider.
        marcar();
        controlador_->setModified();
    }
    setDefaultPointer();
    lvwVista->focusList();
}

void UsuariosSelGrupo::QuitarEmpleados() {
    if (chkDepartamento->isChecked() || lvwVista->selectedCodes().isEmpty()) {
        return;
    }
    SelectionEffects quitados;
    for (const QString& codigo : lvwVista->selectedCodes()) {
        quitados.append({codigo, RowEffect::removed()});
        // Removing the decider also clears decisor_. Otherwise, adding the same employee back
        // would bring the mark back with the row.
        if (codigo.compare(decisor_, Qt::CaseInsensitive) == 0) {
            decisor_.clear();
        }
    }
    showCommitted(this, *lvwVista, quitados);
    // Only the list has changed so far; the removal reaches the database when the group is saved.
    controlador_->setModified();
}

// Builds the record from the controls and the list, hands it over with the state last read, and
// takes it as the new starting point once the transaction has ended well.
Resultado UsuariosSelGrupo::GrabarGrupo(db::Connection& connection) {
    DatosGrupos::Grabacion grabacion;
    grabacion.leido = leido_;
    grabacion.miembrosLeidos = miembrosLeidos_;
    // The decider starts empty and is filled in only when decisor_ matches a listed row, so the
    // saved decider is one of the members and has the spelling of the list.
    grabacion.grupo = {lonCodigo_, txtGrupo->text(), chkDepartamento->isChecked(), QString()};
    for (int fila = 0; fila < lvwVista->count(); ++fila) {
        grabacion.miembros << lvwVista->code(fila);
        if (lvwVista->code(fila).compare(decisor_, Qt::CaseInsensitive) == 0) {
            grabacion.grupo.decisor = lvwVista->code(fila);
        }
    }
    const ResultadoCon<qint32> resultado = DatosGrupos::GrabarGrupo(session_, connection, grabacion);
    // The detail's transaction ends with the save: committed, or back to the last save.
    if (db::Status status = endCardSave(controlador_->transaction(), resultado.resultado().status);
        !status.ok()) {
        // If the save itself worked, the error comes from ending the transaction and is wrapped
        // here. If the save failed, its own result is returned with its message.
        return resultado.ok() ? Resultado::fallo(status) : resultado.resultado();
    }
    // The window's state is updated only past the check above, so after a failed end of
    // transaction the next attempt still compares with the earlier state.
    lonCodigo_ = resultado.value();
    grabacion.grupo.codigo = lonCodigo_;
    leido_ = grabacion.grupo;
    decisor_ = grabacion.grupo.decisor;
    // A department's members are not kept as read membership, just as LeerGrupo leaves this list
    // empty for a department.
    miembrosLeidos_ = grabacion.grupo.departamento ? QStringList() : grabacion.miembros;
    return Resultado::hecho();
}

// Needs leido_ to be set, which GrabarGrupo does on success, so the title shows the name as saved.
void UsuariosSelGrupo::grabado() {
    setWindowTitle(QStringLiteral("Grupo/departamento - ") + leido_->nombre);
    // The register of groups is updated only if it is open.
    if (Grupos* registro = Grupos::cargado()) {
        registro->Actualizar(lonCodigo_, leido_->nombre, leido_->departamento);
    }
}

} // namespace dovra
