/*
 * The card on which one employee is created or edited. Abrir builds it, and Cargar then takes the
 * connection, fills the lists of positions and profiles and gives the key to the editing
 * controller. The controller drives the rest through the hooks set in the constructor: it hands
 * over the record read, asks for a new key, calls for the save and tells when the card changes
 * between new and existing. The signals connected there keep the password and profile boxes in
 * step with the user box, and offer the position's default profile.
 */
#include <access/ficha_empleado.h>

#include <access/datos_usuarios.h>
#include <access/empleado_columnas.h>
#include <access/imagenes_acceso.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>
#include <memory>

namespace dovra {
namespace {

// The layout is reckoned in twips and turned into pixels by twipsRect.
constexpr int kAncho = 11520;
constexpr int kAlto = 7080;
constexpr int kArriba = 840;
constexpr int kPaso = 420;
constexpr int kAltoCampo = 315;
// Left column: label, then its field; the right column of the rows that hold two fields. Either column's
// field is as wide as the longest name of a position or profile.
constexpr int kEtiqueta = 240;
constexpr int kCampo = 2160;
constexpr int kEtiquetaDerecha = 5160;
constexpr int kCampoDerecho = 6720;
constexpr int kFinCampos = 9600;
constexpr int kBotones = 9960;

// The top of a row of fields: row 0 is at 840 and row 12 at 840 + 12 * 420 = 5880.
int fila(int numero) {
    return kArriba + numero * kPaso;
}

// The list entry whose code is codigo; the empty first entry for 0 or a code the list lacks.
int posicionDe(const QComboBox& lista, qint32 codigo) {
    const int posicion = lista.findData(codigo);
    // findData gives -1 for a code it does not find, which would leave the list with no entry
    // chosen at all.
    return posicion < 0 ? 0 : posicion;
}

// Rebuilds the list with each option's code as its data. The empty entry has to stay first with
// code 0, because posicionDe falls back on index 0.
void llenar(QComboBox& lista, const std::vector<Opcion>& opciones) {
    lista.clear();
    // The empty entry: no position, no profile.
    lista.addItem(QString(), 0);
    for (const Opcion& opcion : opciones) {
        lista.addItem(opcion.descripcion, opcion.codigo);
    }
}

// A picture that acts when clicked.
class ImagenPulsable final : public QLabel {
public:
    ImagenPulsable(QWidget* parent, std::function<void()> accion)
        : QLabel(parent), accion_(std::move(accion)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override {
        // Only a release of the left button inside the picture counts, so the user can drag off it
        // to change his mind.
        if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())) {
            accion_();
        }
    }

private:
    std::function<void()> accion_;
};

} // namespace

// Builds and loads a card, and answers null when it cannot be loaded. The title depends on the
// code: empty means a new employee, otherwise the name is shown.
FichaEmpleado* FichaEmpleado::Abrir(Session& session, QWidget* owner, const QString& codigo,
                                    const QString& nombre) {
    // The pointer owns the card until it is loaded, so a failed load destroys it here. Once
    // released, the card is the caller's to show, and it deletes itself on closing.
    std::unique_ptr<FichaEmpleado> ficha(new FichaEmpleado(session, owner));
    if (!ficha->Cargar(codigo)) {
        return nullptr;
    }
    ficha->setWindowTitle(codigo.isEmpty() ? QStringLiteral("Empleado - Nuevo")
                                           : QStringLiteral("Empleado - ") + nombre);
    return ficha.release();
}

FichaEmpleado::FichaEmpleado(Session& session, QWidget* owner)
    : WindowBase({.name = QStringLiteral("FichaEmpleado"),
                  .caption = QStringLiteral("Empleado"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosUsuarios::Funcionalidad(),
                  .deleteOnClose = true},
                 owner),
      session_(session) {
    addTitleBand(QStringLiteral("Ficha de empleado"),
                 QPixmap(picturePath(QStringLiteral("access"), QStringLiteral("titulo_empleado"))));
    // Fields and buttons must exist before the setup below, which takes their pointers and looks
    // up one button by name.
    crearCampos();
    crearBotones();
    addHelpPicture();

    EditingSetup setup;
    setup.recordSql = DatosUsuarios::ConsultaEmpleado();
    setup.grant = writeGrantFor(session_, DatosUsuarios::Funcionalidad());
    // The controls that the controller handles as the record's data. A new field has to be added
    // here as well as in crearCampos; an optional date counts as two controls, its box and its
    // editor.
    setup.dataControls = {txtCodigo,
                          txtNombre,
                          chkUsuario,
                          txtContra,
                          cmbCargo,
                          cmbPerfil,
                          txtNIF,
                          txtNSS,
                          txtFechaNac,
                          txtLugar,
                          txtDireccion,
                          txtCodigoPostal,
                          txtProvincia,
                          txtPoblacion,
                          txtTelefono,
                          txtMovil,
                          txtEmail,
                          dtpAdmision->box(),
                          dtpAdmision->editor(),
                          dtpBaja->box(),
                          dtpBaja->editor()};
    setup.buttonColumn = botones_;
    // The vCard import fills in fields, so it is of no use to someone who may not write; the
    // export stays.
    setup.hiddenWithoutWrite = {findChild<QPushButton*>(QStringLiteral("BotImpVCard"))};
    setup.readFailure = QStringLiteral(
        "Error de base de datos. Se ha producido un error al leer la información del empleado.");

    EditingHooks hooks;
    hooks.read = [this](const db::Recordset& registro, bool encontrado) {
        LeerEmpleado(registro, encontrado);
    };
    // A new record's key is the code typed in its box, read when the controller asks for it.
    hooks.newKey = [this] { return QVariant(txtCodigo->text()); };
    hooks.saveRecord = [this](db::Connection& connection, const QVariant&, bool nuevo) {
        return GrabarEmpleado(connection, nuevo);
    };
    hooks.saved = [this] { grabado(); };
    hooks.modeChanged = [this](bool nuevo) { modoNuevo(nuevo); };
    // The hooks reach methods that use controlador_, such as modoNuevo, and so rely on this
    // pointer being set when they run.
    controlador_ = new EditingController(*this, session_, std::move(setup), std::move(hooks));

    // toggled also fires when mostrar sets the box from the record, and that is how the dependent
    // fields follow the employee shown.
    connect(chkUsuario, &QCheckBox::toggled, this, [this] { usuarioMarcado(); });
    // activated fires only on the user's own choice. With currentIndexChanged, showing a record
    // would replace its stored profile with the default one of its position.
    connect(cmbCargo, &QComboBox::activated, this, [this] { cargoElegido(); });
    // textEdited is not sent for changes made by code, so clearing the box in mostrar does not
    // count as a typed password.
    connect(txtContra, &QLineEdit::textEdited, this, [this] { contrasenaTecleada_ = true; });
    connect(txtFechaNac, &QLineEdit::editingFinished, this, [this] { normalizarFechaNacimiento(); });
}

FichaEmpleado::~FichaEmpleado() = default;

// The fields in their tab order: where each stands, its label and its kind.
void FichaEmpleado::crearCampos() {
    enum class Tipo { Texto, Contrasena, Lista, Marca, Fecha };
    enum class Sitio { Izquierda, Derecha, Entera };
    struct Campo {
        const char* etiqueta;
        const char* nombre;
        Tipo tipo;
        int fila;
        Sitio sitio;
        int limite = 0;
    };
    // The table drives the whole layout: creation order gives the tab order, fila is the row, and
    // two fields on the same row take the left and right places. A limite of 0 sets no maximum
    // length.
    const Campo campos[] = {
        {"Código", "txtCodigo", Tipo::Texto, 0, Sitio::Izquierda, 15},
        {"Nombre y apellidos", "txtNombre", Tipo::Texto, 1, Sitio::Entera, 255},
        {"Usuario de la aplicación", "chkUsuario", Tipo::Marca, 2, Sitio::Izquierda},
        {"Contraseña", "txtContra", Tipo::Contrasena, 3, Sitio::Izquierda, 50},
        {"Cargo", "cmbCargo", Tipo::Lista, 4, Sitio::Izquierda},
        {"Perfil de usuario", "cmbPerfil", Tipo::Lista, 4, Sitio::Derecha},
        {"NIF", "txtNIF", Tipo::Texto, 5, Sitio::Izquierda, 15},
        {"NSS", "txtNSS", Tipo::Texto, 5, Sitio::Derecha, 50},
        {"Fecha nacimiento", "txtFechaNac", Tipo::Texto, 6, Sitio::Izquierda},
        {"Lugar nacimiento", "txtLugar", Tipo::Texto, 6, Sitio::Derecha},
        {"Dirección postal", "txtDireccion", Tipo::Texto, 7, Sitio::Entera, 255},
        {"C.P.", "txtCodigoPostal", Tipo::Texto, 8, Sitio::Izquierda, 10},
        {"Provincia", "txtProvincia", Tipo::Texto, 8, Sitio::Derecha, 100},
        {"Población", "txtPoblacion", Tipo::Texto, 9, Sitio::Izquierda, 100},
        {"Teléfonos", "txtTelefono", Tipo::Texto, 10, Sitio::Izquierda, 50},
        {"Móvil", "txtMovil", Tipo::Texto, 10, Sitio::Derecha, 50},
        {"Dirección de correo electrónico", "txtEmail", Tipo::Texto, 11, Sitio::Entera, 100},
        {"Fecha de admisión", "dtpAdmision", Tipo::Fecha, 12, Sitio::Izquierda},
        {"Fecha de baja", "dtpBaja", Tipo::Fecha, 12, Sitio::Derecha},
    };
    for (const Campo& campo : campos) {
        const QString nombre = QString::fromLatin1(campo.nombre);
        const QString etiqueta = QString::fromUtf8(campo.etiqueta);
        const bool derecha = campo.sitio == Sitio::Derecha;
        const int izquierda = derecha ? kCampoDerecho : kCampo;
        // A left field is 5160 - 120 - 2160 = 2880 wide, and a right one 9600 - 6720 = 2880, so
        // both columns match. A field that takes the whole row gets 9600 - 2160 = 7440.
        const int ancho =
            campo.sitio == Sitio::Izquierda ? kEtiquetaDerecha - 120 - kCampo : kFinCampos - izquierda;
        const QRect sitio = twipsRect(izquierda, fila(campo.fila), ancho, kAltoCampo);
        // A check box carries its own caption and gets no label.
        if (campo.tipo != Tipo::Marca) {
            auto* label = new QLabel(etiqueta, this);
            // The label runs from here to 60 short of its field: 1860 wide on the left, 1500 on
            // the right.
            const int desde = derecha ? kEtiquetaDerecha : kEtiqueta;
            // A caption that wraps takes two lines of today's fonts, reaching a little into the gaps
            // between the rows; a one-line caption stays in the middle of its row.
            label->setGeometry(
                twipsRect(desde, fila(campo.fila) - 90, izquierda - 60 - desde, kAltoCampo + 180));
            label->setWordWrap(true);
        }
        QWidget* control = nullptr;
        switch (campo.tipo) {
        case Tipo::Texto:
        case Tipo::Contrasena: {
            auto* caja = new QLineEdit(this);
            if (campo.limite > 0) {
                caja->setMaxLength(campo.limite);
            }
            if (campo.tipo == Tipo::Contrasena) {
                caja->setEchoMode(QLineEdit::Password);
                caja->setAttribute(Qt::WA_InputMethodEnabled, false);
            }
            control = caja;
            break;
        }
        case Tipo::Lista:
            control = new QComboBox(this);
            break;
        case Tipo::Marca:
            control = new QCheckBox(etiqueta, this);
            break;
        case Tipo::Fecha:
            control = new OptionalDateEdit(this, nombre);
            break;
        }
        // The lookups below find the controls by this name. A name spelt differently in the table
        // would leave its member null, and the constructor uses these members at once.
        control->setObjectName(nombre);
        control->setGeometry(sitio);
    }
    const auto caja = [this](const char* nombre) {
        return findChild<QLineEdit*>(QString::fromLatin1(nombre));
    };
    txtCodigo = caja("txtCodigo");
    txtNombre = caja("txtNombre");
    chkUsuario = findChild<QCheckBox*>(QStringLiteral("chkUsuario"));
    txtContra = caja("txtContra");
    cmbCargo = findChild<QComboBox*>(QStringLiteral("cmbCargo"));
    cmbPerfil = findChild<QComboBox*>(QStringLiteral("cmbPerfil"));
    txtNIF = caja("txtNIF");
    txtNSS = caja("txtNSS");
    txtFechaNac = caja("txtFechaNac");
    txtLugar = caja("txtLugar");
    txtDireccion = caja("txtDireccion");
    txtCodigoPostal = caja("txtCodigoPostal");
    txtProvincia = caja("txtProvincia");
    txtPoblacion = caja("txtPoblacion");
    txtTelefono = caja("txtTelefono");
    txtMovil = caja("txtMovil");
    txtEmail = caja("txtEmail");
    // The two optional dates are found by their own type; looked up as line edits they would not
    // be found.
    dtpAdmision = findChild<OptionalDateEdit*>(QStringLiteral("dtpAdmision"));
    dtpBaja = findChild<OptionalDateEdit*>(QStringLiteral("dtpBaja"));

    // Makes room for the mail picture: the field now ends at 9600 - 360 = 9240, and the picture
    // takes 9360 to 9600, leaving a gap of 120.
    txtEmail->resize(txtEmail->width() - twips(360), txtEmail->height());
    // The address is read at the moment of the click, so it is the text on the card, saved or not.
    auto* imgEmail = new ImagenPulsable(this, [this] { General::EnviarCorreo(txtEmail->text()); });
    imgEmail->setObjectName(QStringLiteral("imgEmail"));
    imgEmail->setPixmap(QPixmap(ImagenesAcceso::Boton(QStringLiteral("correo"))));
    imgEmail->setScaledContents(true);
    imgEmail->setToolTip(QStringLiteral(" Enviar correo electrónico "));
    imgEmail->setGeometry(twipsRect(kFinCampos - 240, fila(11), 240, 240));

    // The user box starts unticked, and toggled is not sent when a record leaves it so. Without
    // this first locking, password and profile would be open for an employee who is not a user.
    for (QWidget* apagado : {static_cast<QWidget*>(txtContra), static_cast<QWidget*>(cmbPerfil)}) {
        apagado->setEnabled(false);
        paintLocked(*apagado, true);
    }
}

void FichaEmpleado::crearBotones() {
    struct Boton {
        const char* nombre;
        const char* texto;
        const char* dibujo;
    };
    // The order counts beyond the look of the column: the first button becomes the default one,
    // and the two vCard buttons are connected by their places, 2 and 3.
    const Boton botones[] = {
        {"BotAceptar", " Grabar y salir ", "aceptar"},
        {"BotGrabar", " Grabar las modificaciones ", "grabar"},
        {"BotImpVCard", " Importar de vCard ", "importar_vcard"},
        {"botExpVCard", " Exportar a vCard ", "exportar_vcard"},
        {"BotCancelar", " Salir sin grabar ", "cancelar"},
    };
    int arriba = kArriba;
    for (const Boton& boton : botones) {
        botones_ << addPictureButton(*this, QString::fromLatin1(boton.nombre),
                                     ImagenesAcceso::Boton(QLatin1String(boton.dibujo)),
                                     QString::fromUtf8(boton.texto), twipsRect(kBotones, arriba, 1335, 375));
        // The buttons are 375 high and 480 apart, so they stand at 840, 1320, 1800, 2280 and 2760.
        arriba += 480;
    }
    botones_.first()->setDefault(true);
    botones_.first()->setAutoDefault(true);
    // The contact is put together at each click from the boxes of the card.
    connect(botones_[2], &QPushButton::clicked, this, [this] { contacto().ImportarVCard(this); });
    connect(botones_[3], &QPushButton::clicked, this, [this] { contacto().ExportarVCard(this); });
}

bool FichaEmpleado::Cargar(const QString& codigo) {
    // Has to come first: the lists below are read through the controller's connection.
    if (!controlador_->load()) {
        return false;
    }
    ConstruirListaCargos();
    ConstruirListaPerfiles();
    // The key comes after the lists are filled, because mostrar looks up the employee's position
    // and profile in them, and in an empty list it would find neither. An empty key stands for a
    // new employee.
    controlador_->setKey(codigo);
    return true;
}

void FichaEmpleado::ConstruirListaCargos() {
    const db::Status status = DatosUsuarios::CargarCargos(controlador_->connection(), cargos_);
    // The list is filled even when the query failed, so that it has at least its empty entry; the
    // error is then shown and the card goes on opening.
    llenar(*cmbCargo, cargos_);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la "
                           "lista de cargos. Compruebe la conexión con la base de datos."),
            status);
    }
}

void FichaEmpleado::ConstruirListaPerfiles() {
    const db::Status status = DatosUsuarios::CargarPerfiles(controlador_->connection(), perfiles_);
    // As with the positions, a failure leaves a usable list with its empty entry and does not stop
    // the card.
    llenar(*cmbPerfil, perfiles_);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la "
                           "lista de perfiles. Compruebe la conexión con la base de datos."),
            status);
    }
}

QString FichaEmpleado::strCodigo() const {
    // A new card gives an empty code, even when one has been typed in the box already.
    return controlador_->isNew() ? QString() : controlador_->key().toString();
}

// Run at the first activation, with change tracking off.
void FichaEmpleado::LeerEmpleado(const db::Recordset& registro, bool encontrado) {
    if (!encontrado) {
        // Forgets the row of an earlier reading, so that leida_ does not pass for a record that
        // was not found.
        leida_.reset();
        return;
    }
    // The row as it was read is kept besides being shown, apart from what the user then changes in
    // the boxes.
    leida_ = ColumnasEmpleado::Leer(registro);
    mostrar(*leida_);
}

// Puts a row into the fields. The setters send signals, so what is connected to them runs during
// this method too.
void FichaEmpleado::mostrar(const EmpleadoFila& fila) {
    txtCodigo->setText(fila.USU1COD);
    txtNombre->setText(fila.USUCNOM);
    // If this changes the box, usuarioMarcado runs at once and opens or locks the password and the
    // profile.
    chkUsuario->setChecked(fila.USUBUSU);
    // The password box never holds the stored one: it stays empty until a new one is typed.
    txtContra->clear();
    // Something typed before this reading no longer counts as a new password.
    contrasenaTecleada_ = false;
    // A position that has since been deleted shows as the empty entry, not as an error; the same
    // holds for the profile.
    cmbCargo->setCurrentIndex(posicionDe(*cmbCargo, fila.CAR2COD));
    cmbPerfil->setCurrentIndex(posicionDe(*cmbPerfil, fila.PER2COD));
    txtNIF->setText(fila.USUCNIF);
    txtNSS->setText(fila.USUCNSS);
    // An employee without a birth date gets an empty box, since the field is plain text and has no
    // box to untick.
    txtFechaNac->setText(fila.USUDFEN.isNull() ? QString() : General::shortDateText(fila.USUDFEN));
    txtLugar->setText(fila.USUCLUN);
    txtDireccion->setText(fila.USUCDIR);
    txtCodigoPostal->setText(fila.USUCCOP);
    txtProvincia->setText(fila.USUCPRO);
    txtPoblacion->setText(fila.USUCPOB);
    txtTelefono->setText(fila.USUCTEL);
    txtMovil->setText(fila.USUCMOV);
    txtEmail->setText(fila.USUCEMA);
    dtpAdmision->setDate(fila.USUDADM);
    dtpBaja->setDate(fila.USUDBAJ);
}

// A new employee's code is typed; an existing one's is his for good.
void FichaEmpleado::modoNuevo(bool nuevo) {
    // Being new is not enough: without write access the code stays disabled too. The locked look
    // follows the mode alone.
    txtCodigo->setEnabled(nuevo && controlador_->booAccesoEscritura());
    paintLocked(*txtCodigo, !nuevo);
}

// Password and profile belong only to employees who are users of the application. Their contents
// are kept when the box is unticked; the fields are just disabled.
void FichaEmpleado::usuarioMarcado() {
    const bool usuario = chkUsuario->isChecked();
    for (QWidget* campo : {static_cast<QWidget*>(txtContra), static_cast<QWidget*>(cmbPerfil)}) {
        campo->setEnabled(usuario);
        // Without write access the background is left as it is, so ticking does not make a
        // read-only card look editable.
        if (controlador_->booAccesoEscritura()) {
            // Ticked, they take the background of the other boxes again.
            paintLocked(*campo, !usuario);
        }
    }
}

// The user chose a position: its default profile, when it has one, becomes the chosen profile.
void FichaEmpleado::cargoElegido() {
    const qint32 perfil = DatosUsuarios::PerfilDeCargo(session_, cmbCargo->currentData().toInt());
    // Zero or less means that there is no default to offer, and the profile chosen before stays.
    if (perfil <= 0) {
        return;
    }
    const int posicion = cmbPerfil->findData(perfil);
    // The list was read when the card was loaded, so a profile created since then is missing from
    // it. The choice is left alone and the message asks the user to open the card again.
    if (posicion < 0) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al obtener la descripción de perfil "
                           "predeterminado. Cierre el componente y vuelva a entrar para recargar la lista de "
                           "descripciones."),
            ErrorInfo(db::errors::kInvalidArgument,
                      QStringLiteral("El perfil %1 no está en la lista de perfiles.").arg(perfil),
                      QStringLiteral("FichaEmpleado")));
        return;
    }
    cmbPerfil->setCurrentIndex(posicion);
}

ContactoEmpleado FichaEmpleado::contacto() const {
    // The boxes are passed by place, so their order must agree with ContactoEmpleado. They are the
    // card's own widgets and not copies of their texts, so a change made through them shows on the
    // card.
    return {txtNombre,    txtTelefono,     txtEmail,    txtDireccion, txtPoblacion,
            txtProvincia, txtCodigoPostal, txtFechaNac, txtNIF};
}

void FichaEmpleado::normalizarFechaNacimiento() {
    const QString normalizada = General::NormalizarFecha(txtFechaNac->text());
    // The text is set only when it differs: setText moves the cursor and clears the undo history,
    // even for the same text.
    if (normalizada != txtFechaNac->text()) {
        txtFechaNac->setText(normalizada);
    }
}

} // namespace dovra
