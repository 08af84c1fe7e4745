/*
 * Builds the window of an employee's record, loads it and shows the personal data. Abrir
 * constructs the window and gives it out only when Cargar succeeds. The constructor creates the
 * controls first, because the editing controller receives pointers to them, together with hooks
 * that lead back here for reading, checking, saving and changes of mode. Cargar loads the
 * controller, fills the lists of positions and sets the key last. LeerEmpleado keeps the row in
 * leida_, which the save uses both as its starting point and to tell a new employee from a stored
 * one.
 */
#include <personnel/detalle_empleado.h>

#include <access/datos_usuarios.h>
#include <access/empleado_columnas.h>
#include <access/employee_register.h>
#include <db/recordset.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picture_button.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/two_line_tab_bar.h>
#include <foundation/write_grant.h>
#include <personnel/imagenes_personal.h>
#include <personnel/ventana_ficha.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <memory>

// The record's window: its tabs, its personal data and the reading of the employee.
namespace dovra {
namespace {

constexpr int kAncho = 10320;
constexpr int kAlto = 6240;
// The tab bar runs from 120 to 8640 twips, which leaves a gap of 120 before the buttons.
constexpr int kBotones = 8760;

} // namespace

const QString DetalleEmpleado::kFueraPlan = QStringLiteral("E2");
// The image also tells the kinds of row apart: the save passes over rows of the two training lists
// that carry this one, so they are not written with the titles.
const QString DetalleEmpleado::kCurso = QStringLiteral("E3");
const QString DetalleEmpleado::kEnPlan = QStringLiteral("E32");
const QString DetalleEmpleado::kHistorico = QStringLiteral("E4");

// An empty codigo opens a new employee; nombre serves only for the caption. The answer is nullptr
// when loading fails, and the half-built window is then destroyed by its unique_ptr.
DetalleEmpleado* DetalleEmpleado::Abrir(Session& session, const QString& codigo, const QString& nombre) {
    std::unique_ptr<DetalleEmpleado> ventana(new DetalleEmpleado(session));
    if (!ventana->Cargar(codigo)) {
        return nullptr;
    }
    ventana->setWindowTitle(codigo.isEmpty() ? QStringLiteral("Empleado - Nuevo")
                                             : QStringLiteral("Empleado - ") + nombre);
    // The window is created with deleteOnClose, so from here it owns itself and a caller's pointer
    // is good only until it closes.
    return ventana.release();
}

DetalleEmpleado::DetalleEmpleado(Session& session)
    : WindowBase({.name = QStringLiteral("DetalleEmpleado"),
                  .caption = QStringLiteral("Detalle de empleado"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosCualificacion::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session) {
    addTitleBand(QStringLiteral("Ficha nominativa de cualificación"),
                 QPixmap(ImagenesPersonal::Imagen(QStringLiteral("titulo_empleados"))));
    // Tabs and buttons come before the setup below, which copies the control pointers, takes
    // botones_ and looks up one button by its object name.
    crearPestanas();
    crearBotones();
    addHelpPicture();

    EditingSetup setup;
    setup.recordSql = DatosUsuarios::ConsultaEmpleado();
    setup.grant = writeGrantFor(session_, DatosCualificacion::Funcionalidad());
    setup.dataControls = {txtCodigo,       txtNombre,        cmbCargo,           txtNIF,
                          txtNSS,          txtFechaNac,      txtLugar,           txtDireccion,
                          txtCodigoPostal, txtProvincia,     txtPoblacion,       txtTelefono,
                          txtMovil,        txtEmail,         dtpAdmision->box(), dtpAdmision->editor(),
                          dtpBaja->box(),  dtpBaja->editor()};
    setup.buttonColumn = botones_;
    // Found by name, so the text must stay equal to the one given in crearBotones; otherwise
    // findChild answers null and a null pointer enters the list.
    setup.hiddenWithoutWrite = {findChild<QPushButton*>(QStringLiteral("BotImpVCard"))};
    setup.readFailure = QStringLiteral(
        "Error de base de datos. Se ha producido un error al leer la información del empleado.");

    EditingHooks hooks;
    hooks.read = [this](const db::Recordset& registro, bool encontrado) {
        LeerEmpleado(registro, encontrado);
    };
    // An empty message means the record is valid. The error is shown here, so the controller only
    // receives yes or no.
    hooks.validate = [this] {
        const QString mensaje = ValidarEmpleado();
        if (!mensaje.isEmpty()) {
            Ficheros::MostrarError(this, false, mensaje);
        }
        return mensaje.isEmpty();
    };
    hooks.newKey = [this] { return QVariant(txtCodigo->text()); };
    // The key argument is left unused: GrabarEmpleado takes the code from the row read, or from
    // the box for a new employee.
    hooks.saveRecord = [this](db::Connection& connection, const QVariant&, bool nuevo) {
        return GrabarEmpleado(connection, nuevo);
    };
    hooks.saved = [this] { grabado(); };
    hooks.modeChanged = [this](bool nuevo) { modoNuevo(nuevo); };
    controlador_ = new EditingController(*this, session_, std::move(setup), std::move(hooks));

    connect(txtFechaNac, &QLineEdit::editingFinished, this, [this] { normalizarFechaNacimiento(); });
}

DetalleEmpleado::~DetalleEmpleado() = default;

// The four frames share one rectangle and follow the order of the tabs, so a tab's index is also
// the index of its frame in fmeEmpleado.
void DetalleEmpleado::crearPestanas() {
    // The four captions need more than the window's width on one line each: they take two, in the
    // eight-point letter the window was drawn for, across the width left of the buttons.
    tbsEmpleado = new TwoLineTabBar(this);
    tbsEmpleado->setObjectName(QStringLiteral("tbsEmpleado"));
    tbsEmpleado->setGeometry(twipsRect(120, 720, 8520, 630));
    QFont letra = tbsEmpleado->font();
    letra.setPointSize(8);
    tbsEmpleado->setFont(letra);
    const std::pair<const char*, const char*> pestanas[] = {{"Datos personales", "E1"},
                                                            {"Formación fuera del Plan de empresa", "E2"},
                                                            {"Formación en Plan de empresa", "E3"},
                                                            {"Currículum personal en la empresa", "E4"}};
    for (const auto& [texto, imagen] : pestanas) {
        tbsEmpleado->addTab(
            QIcon(ImagenesPersonal::Imagen(QStringLiteral("filas/%1_16").arg(QLatin1String(imagen)))),
            QString::fromUtf8(texto));
        auto* marco = new QWidget(this);
        marco->setObjectName(QStringLiteral("fmeEmpleado(%1)").arg(fmeEmpleado.size()));
        marco->setGeometry(twipsRect(360, 1440, 7935, 4455));
        // The list is still empty on the first pass only, so the personal data start visible and
        // the other three frames hidden.
        marco->setVisible(fmeEmpleado.isEmpty());
        fmeEmpleado << marco;
    }
    // Connected once all the frames exist, since QTabBar already signals a change of current tab
    // when the first one is added.
    connect(tbsEmpleado, &QTabBar::currentChanged, this, &DetalleEmpleado::CambiarPestana);
    crearDatosPersonales(*fmeEmpleado[0]);
    // List 0 goes into frame 1, list 1 into frame 2 and list 2, the history, into frame 3; frame 0
    // has no list.
    for (int cual = 0; cual < 3; ++cual) {
        crearLista(cual, *fmeEmpleado[cual + 1]);
    }
}

void DetalleEmpleado::crearDatosPersonales(QWidget& marco) {
    // The y given is that of the control, and the label takes the 240 twips above it: for the code
    // box at 360 the label covers 120 to 360.
    const auto etiqueta = [&marco](const char* texto, int x, int y, int ancho) {
        auto* label = new QLabel(QString::fromUtf8(texto), &marco);
        label->setGeometry(twipsRect(x, y - 240, ancho, 240));
    };
    const auto texto = [&](QLineEdit*& caja, const char* nombre, const char* titulo, int x, int y, int ancho,
                           int limite) {
        etiqueta(titulo, x, y, ancho);
        caja = new QLineEdit(&marco);
        caja->setObjectName(QString::fromLatin1(nombre));
        caja->setGeometry(twipsRect(x, y, ancho, 315));
        // A limite of 0 leaves Qt's default length; only the birth date uses it, as its text is
        // put right by normalizarFechaNacimiento instead.
        if (limite > 0) {
            caja->setMaxLength(limite);
        }
    };
    texto(txtCodigo, "txtCodigo", "Código", 240, 360, 1455, 15);
    texto(txtNombre, "txtNombre", "Nombre y apellidos", 1920, 360, 5655, 255);
    etiqueta("Cargo", 240, 960, 3495);
    cmbCargo = new QComboBox(&marco);
    cmbCargo->setObjectName(QStringLiteral("cmbCargo"));
    cmbCargo->setGeometry(twipsRect(240, 960, 3495, 315));
    texto(txtNIF, "txtNIF", "NIF", 3960, 960, 1695, 15);
    texto(txtNSS, "txtNSS", "NSS", 5880, 960, 1695, 50);
    texto(txtFechaNac, "txtFechaNac", "Fecha nacimiento", 240, 1560, 1695, 0);
    texto(txtLugar, "txtLugar", "Lugar nacimiento", 2160, 1560, 5415, 100);
    texto(txtDireccion, "txtDireccion", "Dirección postal", 240, 2160, 6135, 255);
    texto(txtCodigoPostal, "txtCodigoPostal", "C.P.", 6600, 2160, 975, 10);
    texto(txtProvincia, "txtProvincia", "Provincia", 240, 2760, 2895, 100);
    texto(txtPoblacion, "txtPoblacion", "Población", 3360, 2760, 4215, 100);
    texto(txtTelefono, "txtTelefono", "Teléfonos", 240, 3360, 4095, 50);
    texto(txtMovil, "txtMovil", "Móvil", 4560, 3360, 3015, 50);
    texto(txtEmail, "txtEmail", "Dirección de correo electrónico", 600, 3960, 3375, 100);
    // The picture beside the address writes to it with the desktop's mail program.
    auto* correo = new QToolButton(&marco);
    correo->setObjectName(QStringLiteral("imgEmail"));
    correo->setToolTip(QStringLiteral(" Enviar correo electrónico "));
    correo->setAutoRaise(true);
    correo->setIcon(QIcon(ImagenesPersonal::Imagen(QStringLiteral("correo"))));
    correo->setGeometry(twipsRect(240, 3960, 315, 315));
    connect(correo, &QToolButton::clicked, this, [this] { General::EnviarCorreo(txtEmail->text()); });
    etiqueta("Fecha de admisión", 4200, 3960, 1455);
    dtpAdmision = new OptionalDateEdit(&marco, QStringLiteral("dtpAdmision"));
    dtpAdmision->setGeometry(twipsRect(4200, 3960, 1815, 315));
    etiqueta("Fecha de baja", 6120, 3960, 1455);
    dtpBaja = new OptionalDateEdit(&marco, QStringLiteral("dtpBaja"));
    dtpBaja->setGeometry(twipsRect(6120, 3960, 1815, 315));
}

// The connections below go by position in this list, so inserting or moving a button means
// changing the indexes 2, 3 and 4 too. The whole column also goes to the controller through the
// setup.
void DetalleEmpleado::crearBotones() {
    botones_ = VentanaFicha::ColumnaBotones(*this,
                                            {{"BotAceptar", " Grabar y salir ", "aceptar"},
                                             {"BotGrabar", " Grabar las modificaciones ", "grabar"},
                                             {"botImprimir", " Imprimir ", "imprimir"},
                                             {"BotImpVCard", " Importar de vCard ", "importar_vcard"},
                                             {"botExpVCard", " Exportar a vCard ", "exportar_vcard"},
                                             {"BotCancelar", " Salir sin grabar ", "cancelar"}},
                                            kBotones, 720);
    connect(botones_[2], &QPushButton::clicked, this,
            [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); });
    connect(botones_[3], &QPushButton::clicked, this, [this] { contacto().ImportarVCard(this); });
    connect(botones_[4], &QPushButton::clicked, this, [this] { contacto().ExportarVCard(this); });
}

// Answers false when the controller cannot load, and Abrir then drops the window. A failure to
// read the positions is only reported, and the window still opens.
bool DetalleEmpleado::Cargar(const QString& codigo) {
    if (!controlador_->load()) {
        return false;
    }
    const bool escritura = controlador_->booAccesoEscritura();
    for (ListaEditable& editable : listas_) {
        editable.nuevo->setEnabled(escritura);
        editable.menu->actions().first()->setEnabled(escritura);
        // The loop variable is a reference into listas_, so its address less the start of the
        // array gives the list's index, 0 to 2.
        MostrarLinea(int(&editable - listas_.data()));
    }
    CargarCargos();
    // Set last, so that the positions are already in the combo box when a row is shown. An invalid
    // QVariant stands for a new employee, which strCodigo turns into an empty code.
    controlador_->setKey(codigo.isEmpty() ? QVariant() : QVariant(codigo));
    return true;
}

void DetalleEmpleado::CargarCargos() {
    // puestos_ outlives this call: the save searches it for the department when a change of
    // position adds a history line.
    const db::Status status = DatosCualificacion::CargarPuestos(controlador_->connection(), puestos_);
    QComboBox& historico = *listas_[2].cargo;
    cmbCargo->clear();
    historico.clear();
    // Code 0 means no position, the same value the save assumes as stored for a new employee.
    cmbCargo->addItem(QString(), 0);
    historico.addItem(QStringLiteral(" "), 0);
    for (const DatosCualificacion::Puesto& puesto : puestos_) {
        cmbCargo->addItem(puesto.nombre, puesto.codigo);
        historico.addItem(puesto.nombre, puesto.codigo);
    }
    // The position of the personal data in name order; the history's in code order.
    cmbCargo->model()->sort(0);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al construir la lista de cargos."),
            status);
    }
}

void DetalleEmpleado::CambiarPestana(int indice) {
    // Exactly one frame is shown for a valid index; the -1 that QTabBar gives when it has no
    // current tab would hide them all.
    for (int marco = 0; marco < fmeEmpleado.size(); ++marco) {
        fmeEmpleado[marco]->setVisible(marco == indice);
    }
}

QString DetalleEmpleado::strCodigo() const {
    return controlador_->key().isValid() ? controlador_->key().toString() : QString();
}

void DetalleEmpleado::LeerEmpleado(const db::Recordset& registro, bool encontrado) {
    // No row has two meanings. With an empty key this is a new employee and the boxes stay as they
    // are; with a key, the employee has gone from the database. Clearing leida_ matters in both,
    // as the save takes a missing row for a new employee.
    if (!encontrado) {
        leida_.reset();
        if (!strCodigo().isEmpty()) {
            EmpleadoBorrado();
        }
        return;
    }
    const EmpleadoFila fila = ColumnasEmpleado::Leer(registro);
    // Kept whole, including columns without a box here: the save starts from this row, so they are
    // written back as read.
    leida_ = fila;
    txtCodigo->setText(fila.USU1COD);
    txtNombre->setText(fila.USUCNOM);
    // findData answers -1 for a code that is not in the list, and max turns that into index 0, the
    // empty position.
    cmbCargo->setCurrentIndex(std::max(0, cmbCargo->findData(fila.CAR2COD)));
    txtNIF->setText(fila.USUCNIF);
    txtNSS->setText(fila.USUCNSS);
    txtFechaNac->setText(fila.USUDFEN.isNull() ? QString() : General::shortDateText(fila.USUDFEN));
    txtLugar->setText(fila.USUCLUN);
    txtDireccion->setText(fila.USUCDIR);
    txtProvincia->setText(fila.USUCPRO);
    txtPoblacion->setText(fila.USUCPOB);
    txtCodigoPostal->setText(fila.USUCCOP);
    txtTelefono->setText(fila.USUCTEL);
    txtMovil->setText(fila.USUCMOV);
    txtEmail->setText(fila.USUCEMA);
    dtpAdmision->setDate(fila.USUDADM);
    dtpBaja->setDate(fila.USUDBAJ);
    CargarTitulos();
    CargarHistoricoCargos();
}

// The employee was deleted at another workstation after the list was read: the lists lose his row and
// the window closes without a question.
void DetalleEmpleado::EmpleadoBorrado() {
    Ficheros::MostrarError(
        this, false,
        QStringLiteral("Error de bloqueo. El registro accedido ha sido borrado de la base de "
                       "datos desde otra conexión."));
    // Only the code is filled in, as the row is to be removed; after a save the same call gets the
    // full row and false.
    EmployeeRegister::ActualizarAbiertos({strCodigo(), QString(), {}}, true);
    // Queued because this runs inside the controller's read hook: closing at once could destroy
    // the window while that call is still under way.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void DetalleEmpleado::modoNuevo(bool nuevo) {
    // The code can be typed only for a new employee and with write access. Once stored it
    // identifies the record, and the save then takes it from leida_ rather than from the box.
    txtCodigo->setReadOnly(!(nuevo && controlador_->booAccesoEscritura()));
    txtCodigo->setEnabled(nuevo && controlador_->booAccesoEscritura());
    paintLocked(*txtCodigo, !(nuevo && controlador_->booAccesoEscritura()));
}

void DetalleEmpleado::normalizarFechaNacimiento() {
    const QString normalizada = General::NormalizarFecha(txtFechaNac->text());
    // Text already in normal form is left alone, because setText would move the cursor and clear
    // the box's undo history.
    if (normalizada != txtFechaNac->text()) {
        txtFechaNac->setText(normalizada);
    }
}

ContactoEmpleado DetalleEmpleado::contacto() const {
    // The boxes are matched by position, so this order must follow the members of
    // ContactoEmpleado.
    return {txtNombre,    txtTelefono,     txtEmail,    txtDireccion, txtPoblacion,
            txtProvincia, txtCodigoPostal, txtFechaNac, txtNIF};
}

} // namespace dovra
