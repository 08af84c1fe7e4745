/*
 * Builds the window that edits one customer record and supplies an EditingController with the
 * steps particular to customers. Construction creates the fields, then the buttons, then the
 * controller, which takes lambdas for reading, validating, writing and what follows a save; Crear
 * loads the controller before giving it the key. Data comes in through LeerCliente, which fills
 * the fields, and goes out through campos, which gathers them for the write. The name is checked
 * in the validation and again at the commit, and a code conflict found on saving becomes a request
 * for another code. The controller's new-or-existing state steers these checks.
 */
#include <customers/ficha_cliente.h>

#include <customers/datos_clientes.h>
#include <customers/mensajes_clientes.h>
#include <db/recordset.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/general.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/texto_informe.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra {
namespace {

// Positions and sizes here are in twips, 1440 to the inch; twipsRect takes them wherever a
// geometry is set.
constexpr int kAncho = 12060;
constexpr int kAlto = 7440;
constexpr int kEtiqueta = 240; // left of the labels
constexpr int kCampo = 3360;   // left of the fields
constexpr int kSegundaEtiqueta = 5520;
constexpr int kSegundoCampo = 7620;
// The right column's fields as wide as a bank account number written in groups.
constexpr int kFinCampos = 10500; // right end of the fields
constexpr int kBotones = 10740;   // left of the button column
constexpr int kArriba = 960;
constexpr int kPaso = 420;
constexpr int kAltoCampo = 315;

// Top of a zero-based form row: row 0 is at 960 and row 11 at 960 + 11 * 420 = 5580.
int fila(int numero) {
    return kArriba + numero * kPaso;
}

// The label starts 45 twips below the row's top, so that it sits level with the text of the taller
// field beside it. The window owns the label, hence no pointer is returned.
void etiqueta(QWidget& ventana, const char* texto, int izquierda, int numero, int ancho) {
    auto* rotulo = new QLabel(QString::fromUtf8(texto), &ventana);
    rotulo->setGeometry(twipsRect(izquierda, fila(numero) + 45, ancho, 255));
}

// Creates a field owned by the window; lugar is in twips. The maximum length is in characters and
// also cuts text set by code, so a long value from a vCard is held to the same width as a typed
// one.
QLineEdit* texto(QWidget& ventana, const char* nombre, int ancho, QRect lugar) {
    auto* campo = new QLineEdit(&ventana);
    campo->setObjectName(QLatin1String(nombre));
    campo->setMaxLength(ancho);
    campo->setGeometry(twipsRect(lugar.x(), lugar.y(), lugar.width(), lugar.height()));
    return campo;
}

QString botonCliente(const char* nombre) {
    return picturePath(QStringLiteral("customers"), QStringLiteral("botones/%1").arg(QLatin1String(nombre)));
}

} // namespace

// Returns null when the controller can't load, after deleting the half-built window. An empty
// strCodigo means a new customer and then nombre is not used. The key goes in after the load and
// not before it.
FichaCliente* FichaCliente::Crear(Session& session, QWidget* owner, const QString& strCodigo,
                                  const QString& nombre) {
    auto* ficha = new FichaCliente(session, owner);
    if (!ficha->controlador_->load()) {
        delete ficha;
        return nullptr;
    }
    ficha->setWindowTitle(strCodigo.isEmpty() ? QStringLiteral("Cliente - Nuevo")
                                              : QStringLiteral("Cliente - ") + nombre);
    ficha->controlador_->setKey(strCodigo);
    return ficha;
}

// Opens the card without an owner and keeps no pointer: the window is created with deleteOnClose.
// When Crear returns null nothing is shown.
void FichaCliente::Abrir(Session& session, const QString& strCodigo, const QString& nombre, QWidget* over) {
    if (FichaCliente* ficha = Crear(session, nullptr, strCodigo, nombre)) {
        showOver(*ficha, over);
    }
}

FichaCliente::FichaCliente(Session& session, QWidget* owner)
    : WindowBase({.name = QStringLiteral("FichaCliente"),
                  .caption = QStringLiteral("Cliente"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("FIC_CLI"),
                  .deleteOnClose = true},
                 owner),
      session_(session) {
    addTitleBand(QStringLiteral("Ficha de cliente"),
                 QPixmap(picturePath(QStringLiteral("customers"), QStringLiteral("titulo_ficha"))));
    // The fields must exist before the setup below, which copies their pointers into dataControls.
    crearCampos();

    EditingSetup setup;
    setup.recordSql = DatosClientes::ConsultaFicha();
    setup.grant = writeGrantFor(session, DatosClientes::Funcionalidad());
    // Both optional dates contribute two controls, the tick box and the date editor. The picker
    // button imgCliente is listed too because it changes the principal; the mail and web buttons
    // only read their fields and stay out.
    setup.dataControls = {txtCodigo, txtNombre,      txtDireccion,      txtProvincia,   txtPoblacion,
                          txtCP,     txtPersona,     txtTelefono,       txtFax,         txtNIF,
                          txtCuenta, dtpAlta->box(), dtpAlta->editor(), dtpBaja->box(), dtpBaja->editor(),
                          txtEmail,  txtWeb,         cmbPrincipal,      chkPrincipal,   txtObservaciones,
                          imgCliente};
    setup.readFailure = MensajesClientes::ErrorLeerCliente();
    // The buttons have to be created before the loop that finds them by object name; a lookup made
    // earlier would put null pointers in the column.
    crearBotones();
    for (const char* nombre : {"BotAceptar", "BotGrabar", "BotImpVCard", "botExpVCard", "BotCancelar"}) {
        setup.buttonColumn << findChild<QPushButton*>(QLatin1String(nombre));
    }
    setup.hiddenWithoutWrite << findChild<QPushButton*>(QStringLiteral("BotImpVCard"));

    EditingHooks hooks;
    hooks.read = [this](const db::Recordset& registro, bool encontrado) {
        LeerCliente(registro, encontrado);
    };
    // The hooks capture this and read the fields when they are called, so they see what is on the
    // form at that moment and not what it held at construction.
    hooks.validate = [this] { return ValidarCliente(); };
    hooks.newKey = [this] { return QVariant(txtCodigo->text()); };
    hooks.write = [this](db::Recordset& registro, bool nuevo) {
        return DatosClientes::EscribirFicha(registro, campos(), nuevo);
    };
    // At the commit the customer's own row is already stored, so the typed code is passed to
    // exempt it. Without that a new customer would clash with its own name.
    hooks.commitGuards <<
        [this](db::Connection& connection) { return NombreLibre(connection, txtCodigo->text()); };
    hooks.saveFailure = [this](const db::Status& fallo) { return CodigoTomado(fallo); };
    hooks.saved = [this] { Grabado(); };
    hooks.modeChanged = [this](bool nuevo) { CambiarModo(nuevo); };
    // setup and hooks are moved from here, so neither can be used after this line.
    controlador_ = new EditingController(*this, session, std::move(setup), std::move(hooks));

    // Filling the combo fires PrincipalElegido, which needs the check box to exist and consults
    // the controller once a code is chosen; hence this comes after both.
    CargarPrincipales();
    addHelpPicture();
}

FichaCliente::~FichaCliente() = default;

void FichaCliente::crearCampos() {
    const int ancho = kFinCampos - kCampo;
    // The left field of a shared row ends 120 twips before the second label: 5520 - 120 - 3360 =
    // 2040. The right one is 10500 - 7620 = 2880 wide.
    const int anchoIzquierdo = kSegundaEtiqueta - 120 - kCampo;
    const int anchoDerecho = kFinCampos - kSegundoCampo;
    etiqueta(*this, "Código", kEtiqueta, 0, 2780);
    txtCodigo = texto(*this, "txtCodigo", AnchosCliente::kCodigo, QRect(kCampo, fila(0), 2400, kAltoCampo));
    etiqueta(*this, "Nombre", kEtiqueta, 1, 2780);
    txtNombre = texto(*this, "txtNombre", AnchosCliente::kNombre, QRect(kCampo, fila(1), ancho, kAltoCampo));
    etiqueta(*this, "Dirección", kEtiqueta, 2, 2780);
    txtDireccion =
        texto(*this, "txtDireccion", AnchosCliente::kDireccion, QRect(kCampo, fila(2), ancho, kAltoCampo));
    etiqueta(*this, "Provincia", kEtiqueta, 3, 2780);
    txtProvincia = texto(*this, "txtProvincia", AnchosCliente::kProvincia,
                         QRect(kCampo, fila(3), anchoIzquierdo, kAltoCampo));
    etiqueta(*this, "Población", kSegundaEtiqueta, 3, 1880);
    txtPoblacion = texto(*this, "txtPoblacion", AnchosCliente::kPoblacion,
                         QRect(kSegundoCampo, fila(3), anchoDerecho, kAltoCampo));
    etiqueta(*this, "C.P.", kEtiqueta, 4, 2780);
    txtCP = texto(*this, "txtCP", AnchosCliente::kCodigoPostal, QRect(kCampo, fila(4), 1200, kAltoCampo));
    etiqueta(*this, "Persona de contacto", kSegundaEtiqueta, 4, 1880);
    txtPersona = texto(*this, "txtPersona", AnchosCliente::kPersona,
                       QRect(kSegundoCampo, fila(4), anchoDerecho, kAltoCampo));
    etiqueta(*this, "Teléfono", kEtiqueta, 5, 2780);
    txtTelefono = texto(*this, "txtTelefono", AnchosCliente::kTelefono,
                        QRect(kCampo, fila(5), anchoIzquierdo, kAltoCampo));
    etiqueta(*this, "Fax", kSegundaEtiqueta, 5, 1880);
    txtFax =
        texto(*this, "txtFax", AnchosCliente::kFax, QRect(kSegundoCampo, fila(5), anchoDerecho, kAltoCampo));
    etiqueta(*this, "NIF/CIF", kEtiqueta, 6, 2780);
    txtNIF = texto(*this, "txtNIF", AnchosCliente::kNif, QRect(kCampo, fila(6), anchoIzquierdo, kAltoCampo));
    etiqueta(*this, "Número de cuenta", kSegundaEtiqueta, 6, 1880);
    txtCuenta = texto(*this, "txtCuenta", AnchosCliente::kCuenta,
                      QRect(kSegundoCampo, fila(6), anchoDerecho, kAltoCampo));
    etiqueta(*this, "Fecha de alta", kEtiqueta, 7, 2780);
    dtpAlta = new OptionalDateEdit(this, QStringLiteral("dtpAlta"));
    dtpAlta->setGeometry(twipsRect(kCampo, fila(7), 1900, kAltoCampo));
    etiqueta(*this, "Fecha de baja", kSegundaEtiqueta, 7, 1880);
    dtpBaja = new OptionalDateEdit(this, QStringLiteral("dtpBaja"));
    dtpBaja->setGeometry(twipsRect(kSegundoCampo, fila(7), 1800, kAltoCampo));
    // The leaving date is empty and shows today once ticked; the registration date starts as today.
    dtpBaja->setDate({});
    // This default survives for a new customer, since LeerCliente returns before touching the
    // dates; for a stored one it is replaced by the saved date, even an empty one.
    dtpAlta->setDate(QDate::currentDate());

    etiqueta(*this, "Dirección de correo electrónico", kEtiqueta, 8, 2780);
    // The 420 twips taken off leave room for the button: the field ends at 10080, and the button
    // runs from 10140 to 10500.
    txtEmail =
        texto(*this, "txtEmail", AnchosCliente::kEmail, QRect(kCampo, fila(8), ancho - 420, kAltoCampo));
    auto* imgEmail = addPictureButton(*this, QStringLiteral("imgEmail"), botonCliente("correo"),
                                      QStringLiteral(" Enviar correo electrónico "),
                                      twipsRect(kFinCampos - 360, fila(8), 360, kAltoCampo));
    connect(imgEmail, &QPushButton::clicked, this, [this] { General::EnviarCorreo(txtEmail->text()); });
    etiqueta(*this, "Dirección de página Web", kEtiqueta, 9, 2780);
    txtWeb = texto(*this, "txtWeb", AnchosCliente::kWeb, QRect(kCampo, fila(9), ancho - 420, kAltoCampo));
    auto* imgWeb = addPictureButton(*this, QStringLiteral("imgWeb"), botonCliente("web"),
                                    QStringLiteral(" Visitar página Web "),
                                    twipsRect(kFinCampos - 360, fila(9), 360, kAltoCampo));
    connect(imgWeb, &QPushButton::clicked, this, [this] { General::AbrirWeb(txtWeb->text()); });

    etiqueta(*this, "Cliente principal", kEtiqueta, 10, 2780);
    cmbPrincipal = new QComboBox(this);
    cmbPrincipal->setObjectName(QStringLiteral("cmbPrincipal"));
    cmbPrincipal->setGeometry(twipsRect(kCampo, fila(10), 2880, kAltoCampo));
    // The handler uses chkPrincipal, created a few lines below. That works because the combo stays
    // empty here and its index can't change until CargarPrincipales adds items.
    connect(cmbPrincipal, &QComboBox::currentIndexChanged, this, [this] { PrincipalElegido(); });
    imgCliente = addPictureButton(*this, QStringLiteral("imgCliente"), botonCliente("seleccionar"),
                                  QStringLiteral(" Ir a listado de selección "),
                                  twipsRect(kCampo + 2940, fila(10), 360, kAltoCampo));
    connect(imgCliente, &QPushButton::clicked, this, [this] { SeleccionarPrincipal(); });
    chkPrincipal = new QCheckBox(QStringLiteral("Facturar al cliente principal"), this);
    chkPrincipal->setObjectName(QStringLiteral("chkPrincipal"));
    chkPrincipal->setGeometry(twipsRect(kCampo + 3360, fila(10), 3000, kAltoCampo));

    etiqueta(*this, "Observaciones", kEtiqueta, 11, 2780);
    txtObservaciones = new QPlainTextEdit(this);
    txtObservaciones->setObjectName(QStringLiteral("txtObservaciones"));
    txtObservaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The notes take what is left of the window below row 11, less a 720 margin: 7440 - 5580 - 720
    // = 1140.
    txtObservaciones->setGeometry(twipsRect(kCampo, fila(11), ancho, kAlto - fila(11) - 720));
}

// Creates the column from a table and connects the two vCard buttons here; the other three are
// handed to the controller through buttonColumn. The object names are looked up with exact case,
// including the lower-case b of botExpVCard, so a renamed entry must be changed in the constructor
// and in the connections too.
void FichaCliente::crearBotones() {
    struct Boton {
        const char* nombre;
        const char* dibujo;
        const char* ayuda;
    };
    const Boton botones[] = {
        {"BotAceptar", "aceptar", " Aceptar modificaciones "},
        {"BotGrabar", "grabar", " Grabar las modificaciones "},
        {"BotImpVCard", "importar_vcard", " Importar de vCard "},
        {"botExpVCard", "exportar_vcard", " Exportar a vCard "},
        {"BotCancelar", "cancelar", " Cancelar modificaciones "},
    };
    int arriba = kArriba;
    for (const Boton& boton : botones) {
        addPictureButton(*this, QLatin1String(boton.nombre), botonCliente(boton.dibujo),
                         QString::fromUtf8(boton.ayuda), twipsRect(kBotones, arriba, 1095, 375));
        // A step of 480 under a height of 375 leaves a gap of 105; the tops run 960, 1440, 1920,
        // 2400, 2880.
        arriba += 480;
    }
    connect(findChild<QPushButton*>(QStringLiteral("BotImpVCard")), &QPushButton::clicked, this,
            [this] { ImportarVCard(); });
    connect(findChild<QPushButton*>(QStringLiteral("botExpVCard")), &QPushButton::clicked, this,
            [this] { ExportarVCard(); });
}

// The read hook: fills the form from the record, or proposes a code when there is no record,
// leaving the other fields as they were.
void FichaCliente::LeerCliente(const db::Recordset& registro, bool encontrado) {
    if (!encontrado) {
        ProponerCodigo();
        return;
    }
    const ClienteFila cliente = DatosClientes::LeerFicha(registro);
    txtCodigo->setText(cliente.CLI1COD);
    txtNombre->setText(cliente.CLICNOM);
    txtDireccion->setText(cliente.CLICDIR);
    txtPersona->setText(cliente.CLICPEC);
    txtTelefono->setText(cliente.CLICTEL);
    txtFax->setText(cliente.CLICFAX);
    txtCP->setText(cliente.CLICCOP);
    txtProvincia->setText(cliente.CLICPRO);
    txtPoblacion->setText(cliente.CLICPOB);
    txtNIF->setText(cliente.CLICNIF);
    txtCuenta->setText(cliente.CLICCUE);
    txtEmail->setText(cliente.CLICEMA);
    txtWeb->setText(cliente.CLICWEB);
    // The name is looked up from the principal's code. If either is empty, ElegirPrincipal selects
    // the blank entry.
    ElegirPrincipal(cliente.CLI2COD, Consultas::NombreCliente(session_, cliente.CLI2COD));
    // Line ends are stored as CR LF and shown as LF; campos converts them back. The replacement
    // works on a copy because cliente is const.
    txtObservaciones->setPlainText(
        QString(cliente.CLICOBS).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Set after the principal, because a change to the blank entry makes PrincipalElegido clear
    // this box; in this order the stored flag has the last word.
    chkPrincipal->setChecked(cliente.CLIBFCP == QLatin1String("T"));
    dtpAlta->setDate(cliente.CLIDALT);
    dtpBaja->setDate(cliente.CLIDBAJ);
}

// A failed query is reported but does not stop the form: the field gets whatever propuesta holds
// and the user can type a code. The proposal is selected so that typing replaces it.
void FichaCliente::ProponerCodigo() {
    QString propuesta;
    const db::Status status = DatosClientes::ProponerCodigo(controlador_->connection(), propuesta);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, MensajesClientes::ErrorLeerCliente(), status);
    }
    txtCodigo->setText(propuesta);
    txtCodigo->selectAll();
    txtCodigo->setFocus();
}

// The checks run from the cheapest to those that query the database, and the first that fails
// shows its message and stops the save. The name is trimmed just for the emptiness test, so a name
// of spaces is refused.
bool FichaCliente::ValidarCliente() {
    const QString nombre = txtNombre->text();
    const QString codigo = txtCodigo->text();
    if (nombre.trimmed().isEmpty()) {
        Ficheros::MostrarError(this, false, MensajesClientes::NombreObligatorio());
        return false;
    }
    if (DatosClientes::EsPalabraReservada(nombre) || DatosClientes::EsPalabraReservada(codigo)) {
        Ficheros::MostrarError(this, false, MensajesClientes::PalabraReservada());
        return false;
    }
    if (codigo.isEmpty()) {
        Ficheros::MostrarError(this, false, MensajesClientes::CodigoObligatorio());
        return false;
    }
    // A new customer passes no code, so no stored one is exempt. If code 5 were typed with the
    // name of the existing customer 5, passing the typed code would hide that repeated name.
    const QString guardado = controlador_->isNew() ? QString() : controlador_->key().toString();
    if (!NombreLibre(controlador_->connection(), guardado)) {
        return false;
    }
    // A stored customer's code can't be edited, as CambiarModo disables the field, so looking it
    // up would just find the customer itself.
    if (!controlador_->isNew()) {
        return true;
    }
    const db::Result<bool> existe = DatosClientes::CodigoExiste(controlador_->connection(), codigo);
    if (!existe.ok()) {
        ComprobacionFallida(existe.status());
        return false;
    }
    if (existe.value()) {
        Ficheros::MostrarError(this, false, MensajesClientes::CodigoRepetido());
        return false;
    }
    return true;
}

// Whether no customer but the one of `codigo` has the typed name; tells the user when another has it.
// Run by the validation and again under the write lock, with the save applied, at its commit.
bool FichaCliente::NombreLibre(db::Connection& connection, const QString& codigo) {
    // The name comes from the field and not from an argument, so the check at the commit tests the
    // text then on the form.
    const db::Result<bool> repetido = DatosClientes::NombreRepetido(connection, codigo, txtNombre->text());
    if (!repetido.ok()) {
        ComprobacionFallida(repetido.status());
        return false;
    }
    if (repetido.value()) {
        Ficheros::MostrarError(this, false, MensajesClientes::NombreRepetido());
        return false;
    }
    return true;
}

// A question of the validation failed: nothing is saved, as when the save itself fails.
void FichaCliente::ComprobacionFallida(const db::Status& fallo) {
    Ficheros::MostrarError(this, true, MensajesClientes::ErrorGrabar(), fallo);
}

// A new customer whose code another workstation stored after the validation: the user types another.
Resultado FichaCliente::CodigoTomado(const db::Status& fallo) {
    // Just an integrity error on a new customer can mean a taken code; other failures go back
    // unchanged.
    if (!controlador_->isNew() || fallo.number() != db::errors::kIntegrity) {
        return Resultado::fallo(fallo);
    }
    // An integrity error may have another cause, so the code is looked up to confirm it. If that
    // query fails or finds nothing, the original failure is the one returned.
    if (const db::Result<bool> tomado =
            DatosClientes::CodigoExiste(controlador_->connection(), txtCodigo->text());
        !tomado.ok() || !tomado.value()) {
        return Resultado::fallo(fallo);
    }
    txtCodigo->selectAll();
    txtCodigo->setFocus();
    // A refusal carries a message for the user instead of a database error; the code is already
    // selected for retyping.
    return Resultado::rechazo(MensajesClientes::CodigoRepetido());
}

// The code is the record's key, so it can be typed while the customer is new and is locked once
// stored.
void FichaCliente::CambiarModo(bool nuevo) {
    txtCodigo->setEnabled(nuevo);
    paintLocked(*txtCodigo, !nuevo);
}

void FichaCliente::Grabado() {
    setWindowTitle(QStringLiteral("Cliente - ") + txtNombre->text());
    // The row is read back from the controller's recordset, and the principal's name is added from
    // the combo for the lists. Trimming turns the blank entry, a single space, into an empty name.
    ClienteFila guardado = DatosClientes::LeerFicha(controlador_->rsTabla());
    guardado.principal = cmbPrincipal->currentText().trimmed();
    Refrescar(guardado);
}

QString FichaCliente::codigoPrincipal() const {
    // Takes the code kept as item data, not the visible name. The blank entry, or a combo without
    // items, gives an empty string.
    return cmbPrincipal->currentData().toString();
}

// The counterpart of LeerCliente: a field added to one needs its line in the other, or it would be
// shown without being saved or the reverse. The principal's name is not filled here; Grabado adds
// it.
ClienteFila FichaCliente::campos() const {
    ClienteFila cliente;
    cliente.CLI1COD = txtCodigo->text();
    cliente.CLICNOM = txtNombre->text();
    cliente.CLICDIR = txtDireccion->text();
    cliente.CLICPEC = txtPersona->text();
    cliente.CLICTEL = txtTelefono->text();
    cliente.CLICFAX = txtFax->text();
    cliente.CLICCOP = txtCP->text();
    cliente.CLICPRO = txtProvincia->text();
    cliente.CLICPOB = txtPoblacion->text();
    cliente.CLICNIF = txtNIF->text();
    cliente.CLICCUE = txtCuenta->text();
    cliente.CLICEMA = txtEmail->text();
    cliente.CLICWEB = txtWeb->text();
    cliente.CLI2COD = codigoPrincipal();
    cliente.CLIBFCP = chkPrincipal->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    // Stored with the line ends the other writers use, so every reader cuts the lines alike.
    cliente.CLICOBS = reports::NormalizarSaltos(txtObservaciones->toPlainText());
    cliente.CLIDALT = dtpAlta->date();
    cliente.CLIDBAJ = dtpBaja->date();
    return cliente;
}

} // namespace dovra
