/*
 * Runs the window in which one incidence is rated, classed, costed and given deciders. The
 * constructor builds the controls and then the editing controller, whose hooks link them to the
 * record: reading goes through LeerIncidencia, writing through EscribirIncidencia, a changed
 * decider list is stored with the save, and a finished save refreshes the open list. Cargar asks
 * for the user's grant, loads the base window and then sets the key. The write flag, the role and
 * the class code live in members because loading, editing and saving share them.
 */
#include <evaluation/valorar_incidencia.h>

#include <evaluation/datos_valoracion.h>
#include <evaluation/datos_valorar_incidencia.h>
#include <evaluation/imagenes_valoracion.h>
#include <evaluation/valorar_incidencias.h>
#include <incidences/datos_alta_incidencia.h>
#include <incidences/datos_decisores.h>
#include <incidences/lista_decisores.h>

#include <db/recordset.h>
#include <db/values.h>
#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/key_counters.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/permissions.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <incidences/numeracion_no_conformidad.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <utility>

namespace dovra {
namespace {

// Sizes are in twips, 1440 to the inch, so the width of 10905 is about 7.6 inches.
constexpr int kAncho = 10905;
constexpr int kAlto = 7275;
constexpr int kIzquierdaBotones = 9360;

const QString kErrorClases = QStringLiteral(
    "Error de base de datos. Se ha producido un error al construir la lista de clases de incidencias.");
const QString kErrorDecisores =
    QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista de decisores.");
const QString kErrorGrabar =
    QStringLiteral("Error de base de datos. Se ha producido un error al intentar grabar la incidencia.");

// The values 1 to 5 sit at indexes 0 to 4, and valorDe and LeerIncidencia both count on that
// offset of one. The combo starts at index -1, which stands for not rated.
QComboBox* valoracion(QWidget& ventana, const char* nombre, int y) {
    auto* combo = new QComboBox(&ventana);
    combo->setObjectName(QLatin1String(nombre));
    combo->setGeometry(twipsRect(3090, y, 720, 315));
    for (int valor = 1; valor <= 5; ++valor) {
        combo->addItem(QString::number(valor));
    }
    combo->setCurrentIndex(-1);
    return combo;
}

// Index 3 gives the valuation 4, and index -1, with nothing chosen, gives 0.
qint16 valorDe(const QComboBox* combo) {
    return qint16(combo->currentIndex() + 1);
}

// An invalid date goes to the record as a null value, so a valuation without a date keeps none.
QVariant fechaGuardada(const OptionalDateEdit* control) {
    const QDate dia = control->date();
    return dia.isValid() ? QVariant(db::toStoredDate(dia)) : QVariant();
}

// Puts the stored date into the picker; none leaves it unticked on today's date.
void mostrarFecha(OptionalDateEdit& control, const QDate& dia) {
    // The order matters: with the two calls swapped, the picker would end on today's date whatever
    // the stored one was.
    control.setDate(QDate::currentDate());
    control.setDate(dia);
}

} // namespace

ValorarIncidencia* ValorarIncidencia::Abrir(Session& session, qint32 numero, QWidget* over) {
    return openLoadedOver<ValorarIncidencia>(over, session, numero);
}

ValorarIncidencia::ValorarIncidencia(Session& session, qint32 numero)
    : EntryWindow(session, {.name = QStringLiteral("ValorarIncidencia"),
                            .caption = QStringLiteral("Indicencia - %1").arg(numero),
                            .flags = kCardFrame,
                            .widthTwips = kAncho,
                            .heightTwips = kAlto,
                            .helpKey = DatosValoracion::Funcionalidad()}),
      numero_(numero) {
    // The order of these steps matters. The three add functions create the combos, pickers and
    // decider list, which the tab order and addController then dereference, so neither may move
    // above them.
    addTitleBand(QStringLiteral("Valorar y calificar incidencias"), ImagenesValoracion::Titulo("incidencia"));
    addShownFields();
    addEditedFields();
    addDeciders();
    addCommands({.folder = ImagenesValoracion::Carpeta(),
                 .left = kIzquierdaBotones,
                 .printCaption = QStringLiteral(" Imprimir incidencia ")});
    BotAceptar->setDefault(true);
    // The valuations first, as the window is for them; then the buttons, the texts and the deciders.
    const std::array<QWidget*, 20> orden{cmbClase,
                                         txtCoste,
                                         cmbValRes,
                                         dtpFValRes->box(),
                                         dtpFValRes->editor(),
                                         cmbValGer,
                                         dtpFValGer->box(),
                                         dtpFValGer->editor(),
                                         cmbValDec,
                                         dtpFValDec->box(),
                                         dtpFValDec->editor(),
                                         BotAceptar,
                                         BotGrabar,
                                         BotImprimir,
                                         BotCancelar,
                                         txtDescripcion,
                                         txtSolucion,
                                         lvwDecisores->activeView(),
                                         botNuevo,
                                         botBorrar};
    // Each call links a control to the one before it, so the loop starts at 1 and the twenty
    // controls take nineteen links.
    for (std::size_t i = 1; i < orden.size(); ++i) {
        setTabOrder(orden[i - 1], orden[i]);
    }
    addController();
    addHelpPicture();
}

ValorarIncidencia::~ValorarIncidencia() = default;

// Builds the upper part, which shows the incidence without editing it: these controls are not
// among the controller's dataControls, and EscribirIncidencia writes none of them back.
// LeerIncidencia fills them, except for the number.
void ValorarIncidencia::addShownFields() {
    imgTipo = new QLabel(this);
    imgTipo->setObjectName(QStringLiteral("imgTipo"));
    imgTipo->setGeometry(twipsRect(360, 960, 255, 255));
    // The number's caption starts over the kind's picture, where it has room to be read whole.
    addCaptionAbove(*this, QStringLiteral("Nº de incidencia"), 360, 960, 1680);
    txtCodigo = addShownLine(*this, "txtCodigo", twipsRect(720, 960, 1215, 285));
    // The number comes from the constructor, so it can be shown before the record is read.
    txtCodigo->setText(QString::number(numero_));
    addCaptionAbove(*this, QStringLiteral("Fecha de alta"), 2040, 960, 1215);
    txtFAlta = addShownLine(*this, "txtFAlta", twipsRect(2040, 960, 1215, 285));
    // The detector stands a little right of the date, whose caption fills its width with today's fonts.
    addCaptionAbove(*this, QStringLiteral("Detector de la incidencia"), 3480, 960, 4935);
    txtDetector = addShownLine(*this, "txtDetector", twipsRect(3480, 960, 4935, 285));
    addCaptionAbove(*this, QStringLiteral("Origen de la incidencia"), 360, 1560, 6975, "LabIncidencia");
    txtOrigen = addShownLine(*this, "txtOrigen", twipsRect(360, 1560, 6975, 285));
    addCaptionAbove(*this, QStringLiteral("Gravedad"), 7440, 1560, 975);
    txtGravedad = addShownLine(*this, "txtGravedad", twipsRect(7440, 1560, 975, 285));
}

// Builds the controls whose contents EscribirIncidencia saves. The two text boxes share a lambda,
// as they differ just in name, caption and height on the window, and the three valuations are
// built from a table for the same reason.
void ValorarIncidencia::addEditedFields() {
    const auto texto = [this](const char* nombre, const QString& rotulo, int y) {
        addCaptionAbove(*this, rotulo, 360, y, 8055);
        auto* caja = new QPlainTextEdit(this);
        caja->setObjectName(QLatin1String(nombre));
        caja->setGeometry(twipsRect(360, y, 8055, 855));
        caja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return caja;
    };
    txtDescripcion = texto("txtDescripcion", QStringLiteral("Descripción de la incidencia"), 2160);
    txtSolucion = texto("txtSolucion", QStringLiteral("Solución inmediata"), 3360);

    addCaptionAbove(*this, QStringLiteral("Clase de incidencia"), 4320, 4560, 4095);
    cmbClase = new QComboBox(this);
    cmbClase->setObjectName(QStringLiteral("cmbClase"));
    cmbClase->setGeometry(twipsRect(4320, 4560, 4095, 315));
    // The signal comes from the user's choice and not from setCurrentIndex, so filling the combo
    // or selecting a row in code leaves claseCodigo_ alone. The save writes that member and not
    // the combo's current row.
    connect(cmbClase, &QComboBox::activated, this,
            [this](int posicion) { claseCodigo_ = cmbClase->itemData(posicion).toString(); });
    addCaptionAbove(*this, QStringLiteral("Coste de incidencia"), 4320, 5400, 1980);
    txtCoste = new QLineEdit(this);
    txtCoste->setObjectName(QStringLiteral("txtCoste"));
    txtCoste->setGeometry(twipsRect(4320, 5400, 1455, 285));

    // The table holds the addresses of the member pointers because the widgets do not exist yet;
    // the loop creates each one and stores it in its member through combo or picker.
    const std::array<
        std::tuple<const char*, const char*, const char*, const char*, int, QComboBox**, OptionalDateEdit**>,
        3>
        valoraciones{{
            {"Valoración del responsable", "Fecha de valoración del responsable", "cmbValRes", "dtpFValRes",
             6120, &cmbValRes, &dtpFValRes},
            {"Valoración del gerente", "Fecha de valoración del gerente", "cmbValGer", "dtpFValGer", 6480,
             &cmbValGer, &dtpFValGer},
            {"Valoración del decisor", "Fecha de valoración del decisor", "cmbValDec", "dtpFValDec", 6840,
             &cmbValDec, &dtpFValDec},
        }};
    for (const auto& [rotulo, rotuloFecha, nombre, nombreFecha, y, combo, picker] : valoraciones) {
        auto* lista = new QLabel(QString::fromUtf8(rotulo), this);
        // The captions take the room their texts need with today's fonts: the date stands further right.
        lista->setGeometry(twipsRect(360, y + 30, 2700, 255));
        *combo = valoracion(*this, nombre, y);
        auto* fechaRotulo = new QLabel(QString::fromUtf8(rotuloFecha), this);
        fechaRotulo->setGeometry(twipsRect(3855, y + 30, 3660, 255));
        *picker = new OptionalDateEdit(this, QLatin1String(nombreFecha));
        (*picker)->setGeometry(twipsRect(7530, y, 1740, 315));
        // The lambda gets its own copy of the pointer, since it outlives the local table that
        // picker refers to.
        OptionalDateEdit* dtp = *picker;
        // A valuation chosen by the user is dated today; the values the load puts in date nothing.
        connect(*combo, &QComboBox::activated, this, [dtp] { dtp->setDate(QDate::currentDate()); });
    }
}

// Builds the decider list and the ways to edit it. Buttons, menu and keys all end in
// AnadirDecisores or QuitarDecisores, which test the write flag themselves, so a new way in needs
// no check of its own to respect it.
void ValorarIncidencia::addDeciders() {
    addCaptionAbove(*this, QStringLiteral("Decisores"), 360, 4560, 3375);
    lvwDecisores =
        new RegisterList(this, {{QStringLiteral("Nombre"), {}, 3000}}, true, QStringLiteral("lvwDecisores"));
    lvwDecisores->setGeometry(twipsRect(360, 4560, 3375, 1335));
    lvwDecisores->model().setImages(ImagenesValoracion::Decisores());
    lvwDecisores->setView(RegisterList::View::List);
    botNuevo = addPictureButton(*this, QStringLiteral("botNuevo"), ImagenesValoracion::Boton("nuevo"),
                                QStringLiteral(" Añadir decisor "), twipsRect(3840, 4560, 330, 330));
    botBorrar = addPictureButton(*this, QStringLiteral("botBorrar"), ImagenesValoracion::Boton("borrar"),
                                 QStringLiteral("  Quitar decisores seleccionados "),
                                 twipsRect(3840, 4920, 330, 330));
    connect(botNuevo, &QPushButton::clicked, this, &ValorarIncidencia::AnadirDecisores);
    connect(botBorrar, &QPushButton::clicked, this, &ValorarIncidencia::QuitarDecisores);

    mnuEdicion_ = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion_->setObjectName(QStringLiteral("mnuEdicion"));
    const auto item = [this](const char* nombre, const QString& texto, auto accion) {
        QAction* opcion = mnuEdicion_->addAction(texto);
        opcion->setObjectName(QString::fromUtf8(nombre));
        connect(opcion, &QAction::triggered, this, accion);
        return opcion;
    };
    item("mnuAñadir", QStringLiteral("Añadir ..."), [this] { AnadirDecisores(); });
    item("mnuQuitar", QStringLiteral("Quitar"), [this] { QuitarDecisores(); });
    mnuEdicion_->addSeparator();
    item("mnuTodo", QStringLiteral("Seleccionar todo"), [this] { lvwDecisores->selectAll(); });
    item("mnuInvertir", QStringLiteral("Invertir selección"), [this] { lvwDecisores->invertSelection(); });
    connect(lvwDecisores, &RegisterList::popupRequested, this, [this](const QPoint& donde) {
        for (QAction* opcion : mnuEdicion_->actions()) {
            if (opcion->objectName() == QLatin1String("mnuAñadir") ||
                opcion->objectName() == QLatin1String("mnuQuitar")) {
                opcion->setEnabled(booEscritura_);
            }
        }
        mnuEdicion_->popup(donde);
    });
    // The whole key combination is compared, so Ctrl+Insert or Shift+Delete falls through to
    // false. Insert and Delete answer true even when the user may not write, while Ctrl+E selects
    // everything whatever the write flag says.
    lvwDecisores->setKeyHandler([this](QKeyCombination tecla) {
        if (tecla == QKeyCombination(Qt::ControlModifier, Qt::Key_E)) {
            lvwDecisores->selectAll();
            return true;
        }
        if (tecla == QKeyCombination(Qt::Key_Insert) || tecla == QKeyCombination(Qt::Key_Delete)) {
            if (booEscritura_) {
                tecla.key() == Qt::Key_Insert ? AnadirDecisores() : QuitarDecisores();
            }
            return true;
        }
        return false;
    });
}

// Gives the controller its query, grant, editable controls and hooks. The hooks capture the window
// and run later, so they see the controls and members as they are at that moment. Each date picker
// is listed by its tick box and its editor separately.
void ValorarIncidencia::addController() {
    EditingSetup setup;
    setup.recordSql = DatosValorarIncidencia::ConsultaIncidencia();
    setup.grant = writeGrantFor(session_, DatosValoracion::Funcionalidad());
    setup.dataControls = {txtDescripcion,
                          txtSolucion,
                          txtCoste,
                          cmbClase,
                          cmbValRes,
                          cmbValGer,
                          cmbValDec,
                          dtpFValRes->box(),
                          dtpFValRes->editor(),
                          dtpFValGer->box(),
                          dtpFValGer->editor(),
                          dtpFValDec->box(),
                          dtpFValDec->editor(),
                          botNuevo,
                          botBorrar};
    setup.readFailure = DatabaseTexts::formLoadFailure();

    EditingHooks hooks;
    // When no record is found, the controls are left as they stand.
    hooks.read = [this](const db::Recordset& registro, bool encontrado) {
        if (encontrado) {
            LeerIncidencia(registro);
        }
    };
    // What the load could not read must not be written back over the stored incidence.
    hooks.validate = [this] { return readWhole(controller_->rsTabla().fieldCount() > 0); };
    hooks.write = [this](db::Recordset& registro, bool) { return EscribirIncidencia(registro); };
    // Only a decider list the user changed is written, and only over the one read (checked at the commit).
    hooks.writeDependents = [this](db::Connection& connection) {
        // With no change to the deciders this reports success at once, and the save leaves their
        // stored rows alone.
        return decisoresCambiados_
                   ? DatosDecisores::ReescribirDecisores(connection, numero_, decisoresLeidos_,
                                                         ListaDecisores::Codigos(*lvwDecisores))
                   : db::Status::success();
    };
    hooks.saveFailure = [this](const db::Status& fallo) {
        // The exchange empties the member as it takes the message, so a counter's message is told
        // once and a later failure of another sort falls back to kErrorGrabar.
        const QString contador = std::exchange(mensajeFallo_, {});
        return Resultado::fallo(fallo, contador.isEmpty() ? kErrorGrabar : contador);
    };
    hooks.saved = [this] {
        // The list just saved becomes the one the next rewrite is checked against; without this, a
        // second change in the same window would be compared with the deciders as they were before
        // the first save.
        decisoresLeidos_ = ListaDecisores::Codigos(*lvwDecisores);
        decisoresCambiados_ = false;
        Refrescar();
    };
    EntryWindow::addController(std::move(setup), std::move(hooks));
}

// The window's own grant, read at its load: the write flag, and the role that decides which valuations
// may change.
bool ValorarIncidencia::Cargar() {
    setBusyPointer();
    // Fills both members, the write flag and the role; the flag is still provisional until the
    // controller's own access is known.
    Consultas::ConsultarPermiso(session_, DatosValoracion::Funcionalidad(), booEscritura_, intEspecial_);
    if (!EntryWindow::Cargar()) {
        setDefaultPointer();
        return false;
    }
    // Writing needs both the grant read above and the controller's access; if either is false, the
    // flag goes off and the decider commands do nothing.
    booEscritura_ = booEscritura_ && controller_->booAccesoEscritura();
    controller_->setKey(numero_);
    // The role narrows the valuations once the key is set; without write access this step is
    // skipped, as there is nothing to open by role.
    if (booEscritura_) {
        HabilitarPorRol();
    }
    return true;
}

// Roles 0 and 1 enable all three valuations, and roles 2, 3 and 4 just their own: role 3 leaves
// the manager's combo and picker usable and disables the other two pairs. Any other role, such as
// the initial -1, disables them all.
void ValorarIncidencia::HabilitarPorRol() {
    const std::array<std::tuple<qint16, QComboBox*, OptionalDateEdit*>, 3> valoraciones{{
        {2, cmbValRes, dtpFValRes},
        {3, cmbValGer, dtpFValGer},
        {4, cmbValDec, dtpFValDec},
    }};
    for (const auto& [rol, combo, picker] : valoraciones) {
        const bool habilitado = intEspecial_ == 0 || intEspecial_ == 1 || intEspecial_ == rol;
        combo->setEnabled(habilitado);
        picker->setEnabled(habilitado);
    }
}

// Fills the window from the record. The classes of the kind are loaded first, because MostrarClase
// searches them further down, and the deciders come from a separate read on the controller's
// connection.
void ValorarIncidencia::LeerIncidencia(const db::Recordset& r) {
    const qint16 tipo = qint16(r.value(QStringLiteral("INCNTIP")).toInt());
    CargarClases(tipo);

    DatosDecisores::Decisores leidos;
    // A failed read of the deciders raises loadFailed_ and is told to the user, yet the rest of
    // the incidence is still shown.
    if (const db::Status status = DatosDecisores::LeerDecisores(controller_->connection(), numero_, leidos);
        !status.ok()) {
        loadFailed_ = true;
        Ficheros::MostrarError(this, true, kErrorDecisores, status);
    }
    // Kept as the starting point that ReescribirDecisores receives along with the edited list.
    decisoresLeidos_ = leidos.codigos;
    ListaDecisores::Mostrar(*lvwDecisores, leidos.codigos, leidos.nombres);

    txtFAlta->setText(General::shortDateText(db::fromStoredDate(r.value(QStringLiteral("INCDFEC")))));
    txtDetector->setText(Consultas::NombreUsuario(session_, r.value(QStringLiteral("DET2USU")).toString()));
    // Kinds outside 1 to 3 have no picture key, so for them the origin line and the picture are
    // not touched.
    if (tipo >= 1 && tipo <= 3) {
        txtOrigen->setText(DatosAltaIncidencia::NombreOrigen(session_, r, tipo));
        imgTipo->setPixmap(QPixmap(ImagenesValoracion::Fila(ImagenesValoracion::ClaveTipo(tipo))));
    }
    txtGravedad->setText(r.value(QStringLiteral("INCNGRA")).toString());
    txtDescripcion->setPlainText(r.value(QStringLiteral("INCCDES")).toString());
    txtSolucion->setPlainText(r.value(QStringLiteral("INCCSOL")).toString());
    const std::array<std::tuple<const char*, const char*, QComboBox*, OptionalDateEdit*>, 3> valoraciones{{
        {"INCNVAR", "INCDVAR", cmbValRes, dtpFValRes},
        {"INCNVAG", "INCDVAG", cmbValGer, dtpFValGer},
        {"INCNVAD", "INCDVAD", cmbValDec, dtpFValDec},
    }};
    for (const auto& [columna, columnaFecha, combo, picker] : valoraciones) {
        const int valor = r.value(QLatin1String(columna)).toInt();
        // A stored 4 selects index 3. A null, a 0 or a value above 5 selects nothing, and valorDe
        // then reads it as 0.
        combo->setCurrentIndex(valor >= 1 && valor <= 5 ? valor - 1 : -1);
        mostrarFecha(*picker, db::fromStoredDate(r.value(QLatin1String(columnaFecha))));
    }
    // The member takes the stored code directly, so a save without a new choice writes the same
    // class back.
    claseCodigo_ = r.value(QStringLiteral("CIN2COD")).toString();
    MostrarClase(claseCodigo_);
    txtCoste->setText(r.value(QStringLiteral("INCCCOS")).toString());
}

// Refills the combo with the classes for the kind. Each row shows code and description but carries
// the code alone as its data, which is what MostrarClase searches and the activated handler reads.
// After a failed read, the classes obtained before the failure are still listed.
void ValorarIncidencia::CargarClases(qint16 tipo) {
    cmbClase->clear();
    QList<QPair<QString, QString>> clases;
    const db::Status status =
        DatosValorarIncidencia::CargarClasesDeTipo(controller_->connection(), tipo, clases);
    for (const auto& [codigo, descripcion] : std::as_const(clases)) {
        cmbClase->addItem(codigo + QStringLiteral(" - ") + descripcion, codigo);
    }
    // The sort goes by the shown text, so "10 - ..." comes before "2 - ..."; each row's code moves
    // with it.
    cmbClase->model()->sort(0);
    // The failure is told but does not raise loadFailed_: the incidence's own class code comes
    // from its record, and MostrarClase adds a row for it if the list lacks one.
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorClases, status);
    }
}

// A stored class that its kind's list does not offer (its kind changed since) is shown all the same, and
// kept by the next save.
void ValorarIncidencia::MostrarClase(const QString& codigo) {
    if (codigo.isEmpty()) {
        cmbClase->setCurrentIndex(-1);
        return;
    }
    // Codes match without regard to case, so a stored "ab1" selects an offered "AB1", while
    // claseCodigo_ keeps the stored spelling.
    for (int posicion = 0; posicion < cmbClase->count(); ++posicion) {
        if (cmbClase->itemData(posicion).toString().compare(codigo, Qt::CaseInsensitive) == 0) {
            cmbClase->setCurrentIndex(posicion);
            return;
        }
    }
    // Added after CargarClases has sorted the rows, so it stands last whatever its code, and
    // count() - 1 is its position.
    cmbClase->addItem(
        codigo + QStringLiteral(" - ") + Consultas::DescripcionClaseIncidencia(session_, codigo), codigo);
    cmbClase->setCurrentIndex(cmbClase->count() - 1);
}

// The decider list is not among the controller's dataControls, so a change to it has to be
// reported by hand with setModified. When Anadir answers false, neither the flag nor the
// controller is touched.
void ValorarIncidencia::AnadirDecisores() {
    if (booEscritura_ && ListaDecisores::Anadir(session_, this, *lvwDecisores)) {
        decisoresCambiados_ = true;
        controller_->setModified();
    }
}

// Follows the same pattern as adding: decisoresCambiados_ makes the next save rewrite the
// deciders, and setModified tells the controller that there is something to save.
void ValorarIncidencia::QuitarDecisores() {
    if (booEscritura_ && ListaDecisores::Quitar(*lvwDecisores)) {
        decisoresCambiados_ = true;
        controller_->setModified();
    }
}

// Copies the controls into the record and then settles the non-conformity number, returning the
// first status that is not ok. All three valuations are written whatever the role, because a
// disabled combo or picker still holds what LeerIncidencia put there.
db::Status ValorarIncidencia::EscribirIncidencia(db::Recordset& r) {
    const qint16 responsable = valorDe(cmbValRes);
    // An empty class code becomes a null value and not an empty text. The time and user of the
    // change are set in the same pass as the edited values.
    const std::array<std::pair<const char*, QVariant>, 12> columnas{{
        {"CIN2COD", claseCodigo_.isEmpty() ? QVariant() : QVariant(claseCodigo_)},
        {"INCNVAR", responsable},
        {"INCNVAG", valorDe(cmbValGer)},
        {"INCNVAD", valorDe(cmbValDec)},
        {"INCDVAR", fechaGuardada(dtpFValRes)},
        {"INCDVAG", fechaGuardada(dtpFValGer)},
        {"INCDVAD", fechaGuardada(dtpFValDec)},
        {"INCTMOD", db::toStoredDateTime(QDateTime::currentDateTime())},
        {"MOD2USU", session_.strUsuario},
        {"INCCDES", txtDescripcion->toPlainText()},
        {"INCCSOL", txtSolucion->toPlainText()},
        {"INCCCOS", txtCoste->text()},
    }};
    // The columns are set in the order listed, and the first one refused ends the write before any
    // number is asked for.
    for (const auto& [columna, valor] : columnas) {
        if (db::Status status = r.setValue(QLatin1String(columna), valor); !status.ok()) {
            return status;
        }
    }
    // Every save with changes applies the numbering rule, whatever the user's role.
    const auto numero =
        NumeracionNoConformidad::Aplicar(responsable, r.value(QStringLiteral("NOC1NUM")).toInt(), [this] {
            // The counter sits behind a callback, so no number is drawn unless Aplicar calls it.
            // It is asked on the session's connection and not on the controller's.
            return Conexion::ObtenerClaveTecnica(session_.cnnConexion, NumeracionNoConformidad::Contador());
        });
    // The save failure hook receives just the status, so the counter's own message is left in
    // mensajeFallo_ for it to pick up.
    if (!numero.ok()) {
        mensajeFallo_ = Conexion::MensajeSinClave(numero.status());
        return numero.status();
    }
    return r.setValue(QStringLiteral("NOC1NUM"), numero.value());
}

// The open list shows what was saved; a closed one reads it when it opens again.
void ValorarIncidencia::Refrescar() {
    ValorarIncidencias* lista = ValorarIncidencias::cargado();
    if (!lista) {
        return;
    }
    // The values come from the controller's record and not from the controls, so the list gets
    // what the save wrote.
    const db::Recordset& r = controller_->rsTabla();
    const QString clase = r.value(QStringLiteral("CIN2COD")).toString();
    // The decider's valuation and its date are not passed, since the list does not keep them. The
    // class description is looked up again from the code, and an empty code skips that look-up.
    lista->ActualizarLista(numero_, qint16(r.value(QStringLiteral("INCNVAR")).toInt()),
                           qint16(r.value(QStringLiteral("INCNVAG")).toInt()),
                           db::fromStoredDate(r.value(QStringLiteral("INCDVAR"))),
                           db::fromStoredDate(r.value(QStringLiteral("INCDVAG"))), clase,
                           clase.isEmpty() ? QString()
                                           : Consultas::DescripcionClaseIncidencia(session_, clase));
}

} // namespace dovra
