/*
 * Builds the supplier card window and ties it to an EditingController. Abrir goes through
 * Preparar, which constructs the card, loads it, and then sets the key that chooses between an
 * existing supplier and a new one. The constructor creates the controls first, then hands the
 * controller their pointers and a set of hooks for reading, checking, writing and reacting to a
 * save. The controller decides when those hooks run; the card supplies what they do.
 */
#include <suppliers/ficha_proveedor.h>

#include <foundation/date_box.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/general.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/lista_proveedores.h>
#include <suppliers/mensajes_proveedores.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace dovra {
namespace {

// Measures are in twips, 1440 to the inch, so the window is 7.75 inches wide.
constexpr int kAncho = 11160;
constexpr int kAlto = 8400;
constexpr int kEtiqueta = 240;
// The fields start where the longest caption ("Dirección de correo electrónico") ends with today's fonts;
// their right edge stays.
constexpr int kCampo = 3420;
// The fields end at 3420 + 5520 = 8940, which leaves 540 twips before the buttons at 9480.
constexpr int kAnchoCampos = 5520;
constexpr int kIzquierdaBotones = 9480;

QLabel* etiqueta(QWidget& ventana, const char* texto, int x, int y, int ancho = 2700) {
    auto* label = new QLabel(QString::fromUtf8(texto), &ventana);
    // The caption sits 30 twips lower than its row, and its height of 285 makes it end level with
    // the 315 of the box beside it.
    label->setGeometry(twipsRect(x, y + 30, ancho, 285));
    return label;
}

QLineEdit* caja(QWidget& ventana, const char* nombre, int longitud, int x, int y, int ancho) {
    auto* box = new QLineEdit(&ventana);
    box->setObjectName(QString::fromLatin1(nombre));
    // The limit also cuts texts set by code, so a record or a vCard cannot put more into the box
    // than a user could type.
    box->setMaxLength(longitud);
    box->setGeometry(twipsRect(x, y, ancho, 315));
    return box;
}

// A box of several lines takes at most longitud characters, as the one-line boxes do.
QPlainTextEdit* cajaLineas(QWidget& ventana, const char* nombre, int longitud, int x, int y, int ancho,
                           int alto) {
    auto* box = new QPlainTextEdit(&ventana);
    box->setObjectName(QString::fromLatin1(nombre));
    box->setGeometry(twipsRect(x, y, ancho, alto));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // QPlainTextEdit has no maximum length of its own, hence the helper.
    limitText(*box, longitud);
    return box;
}

QDateEdit* fecha(QWidget& ventana, const char* nombre, int x, int y) {
    // Starts on today's date, which stays until a date is set by the user or by a record that has
    // one.
    auto* dia = new DateBox(QDate::currentDate(), &ventana);
    dia->setObjectName(QString::fromLatin1(nombre));
    dia->setGeometry(twipsRect(x, y, 1500, 315));
    return dia;
}

// A picture that runs its action when clicked (the e-mail and web pictures).
class ImagenPulsable final : public QLabel {
public:
    // The action must not be empty: the click calls it without a test, and calling an empty
    // std::function throws.
    ImagenPulsable(QWidget& ventana, const char* nombre, const char* dibujo, const char* ayuda,
                   std::function<void()> accion)
        : QLabel(&ventana), accion_(std::move(accion)) {
        setObjectName(QString::fromLatin1(nombre));
        setPixmap(QPixmap(picturePath(ListaProveedores::Carpeta(),
                                      QStringLiteral("botones/%1").arg(QLatin1String(dibujo)))));
        setToolTip(QString::fromUtf8(ayuda));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // QLabel has no clicked signal, so the release of the left button stands in for it; other
    // buttons do nothing.
    void mouseReleaseEvent(QMouseEvent* evento) override {
        if (evento->button() == Qt::LeftButton) {
            accion_();
        }
    }

private:
    std::function<void()> accion_;
};

} // namespace

FichaProveedor* FichaProveedor::Preparar(Session& session, const QString& codigo, const QString& nombre,
                                         QWidget* owner) {
    // The unique_ptr holds the card until it has loaded, so a failed load destroys it and the
    // caller gets null.
    std::unique_ptr<FichaProveedor> ficha(new FichaProveedor(session, owner));
    if (!ficha->Cargar()) {
        return nullptr;
    }
    ficha->setWindowTitle(codigo.isEmpty() ? QStringLiteral("Proveedor - Nuevo")
                                           : QStringLiteral("Proveedor - ") + nombre);
    // The key comes after Cargar because reading a supplier selects its type in cmbTie; with the
    // list still empty the type would not be found.
    ficha->setCodigo(codigo);
    // From here no smart pointer owns the card: it is created with deleteOnClose, so callers must
    // not keep the pointer beyond the window's closing.
    return ficha.release();
}

// Opens the card without an owner window; over only serves to place it. Answers null when the card
// could not load, in which case nothing is shown.
FichaProveedor* FichaProveedor::Abrir(Session& session, const QString& codigo, const QString& nombre,
                                      QWidget* over) {
    FichaProveedor* ficha = Preparar(session, codigo, nombre, nullptr);
    if (ficha) {
        showOver(*ficha, over);
    }
    return ficha;
}

FichaProveedor::FichaProveedor(Session& session, QWidget* owner)
    : WindowBase({.name = QStringLiteral("FichaProveedor"),
                  .caption = QStringLiteral("Proveedor"),
                  .flags = kFixedDialog | Qt::WindowMinimizeButtonHint,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("FIC_PRO"),
                  .deleteOnClose = true},
                 owner),
      session_(session) {
    addTitleBand(QStringLiteral("Ficha de proveedor"),
                 QPixmap(picturePath(ListaProveedores::Carpeta(), QStringLiteral("titulo_ficha"))));
    // Fields and buttons must exist before the setup below, which copies the field pointers and
    // looks the buttons up by name.
    addFields();
    addButtons();
    addHelpPicture();

    EditingSetup setup;
    setup.recordSql = DatosProveedores::ConsultaFicha();
    setup.grant = writeGrantFor(session, DatosProveedores::Funcionalidad());
    setup.dataControls = {txtCodigo,        txtNombre,   txtNIF,          txtDireccion, dtpAlta,
                          chkBaja,          dtpBaja,     txtProvincia,    txtPoblacion, txtCodigoPostal,
                          txtPersona,       txtTelefono, txtFax,          txtEmail,     txtWeb,
                          txtObservaciones, cmbTie,      txtSuministrados};
    // These names must match those in addButtons letter for letter, the small b of botExpVCard
    // included; findChild gives null for a name it does not find.
    for (const char* boton : {"BotAceptar", "BotGrabar", "BotImpVCard", "botExpVCard", "BotCancelar"}) {
        setup.buttonColumn << findChild<QPushButton*>(QString::fromLatin1(boton));
    }
    // Importing overwrites the boxes, so it goes with write access; exporting only reads them and
    // stays.
    setup.hiddenWithoutWrite = {findChild<QPushButton*>(QStringLiteral("BotImpVCard"))};
    setup.readFailure = MensajesProveedores::ErrorLeer();

    EditingHooks hooks;
    hooks.read = [this](const db::Recordset& registro, bool encontrado) {
        // No record found means a new supplier: the card proposes a code instead of filling the
        // boxes.
        if (encontrado) {
            LeerProveedor(DatosProveedores::Leer(registro));
        } else {
            PrepararNuevo();
        }
    };
    hooks.validate = [this] { return ValidarProveedor(); };
    // The key is taken from the box and not from the proposed number, since the user may have
    // typed another code.
    hooks.newKey = [this] { return QVariant(txtCodigo->text()); };
    // Campos gathers the boxes at the moment of writing, and nuevo decides whether the code is
    // assigned as well.
    hooks.write = [this](db::Recordset& registro, bool nuevo) {
        return DatosProveedores::Escribir(registro, Campos(), nuevo);
    };
    // Under the write lock at the commit: no other card can have taken the name or the code meanwhile.
    hooks.commitGuards << [this](db::Connection& conexion) {
        const db::Result<bool> usado =
            DatosProveedores::NombreEnUso(conexion, txtCodigo->text(), txtNombre->text());
        if (usado.ok() && usado.value()) {
            Ficheros::MostrarError(this, false, MensajesProveedores::NombreExiste());
        }
        // A question that fails refuses the commit too, although the message above appears only
        // for a name actually found.
        return usado.ok() && !usado.value();
    };
    hooks.saved = [this] { Grabado(); };
    hooks.modeChanged = [this](bool nuevo) {
        // The code can be edited only in a new record and with write access. This hook reads
        // controlador_, which is assigned at the end of the constructor, so it must not run before
        // that.
        txtCodigo->setReadOnly(!nuevo || !controlador_->booAccesoEscritura());
        txtCodigo->setEnabled(nuevo);
        paintLocked(*txtCodigo, !nuevo);
    };
    controlador_ = new EditingController(*this, session, std::move(setup), std::move(hooks));
}

FichaProveedor::~FichaProveedor() = default;

// Lays the rows out from top to bottom with y as a running position. A row takes 390 twips, a box
// of 315 and a gap of 75, so the code is at 840, the name at 1230 and the last box at 6300, ending
// at 7000. Qt's default tab order follows creation order, so moving a block also changes the path
// of the Tab key.
void FichaProveedor::addFields() {
    int y = 840;
    const int paso = 390;
    etiqueta(*this, "Código", kEtiqueta, y);
    txtCodigo = caja(*this, "txtCodigo", LongitudProveedor::kCodigo, kCampo, y, 2000);
    y += paso;
    etiqueta(*this, "Nombre", kEtiqueta, y);
    txtNombre = caja(*this, "txtNombre", LongitudProveedor::kNombre, kCampo, y, kAnchoCampos);
    y += paso;
    etiqueta(*this, "NIF/CIF", kEtiqueta, y);
    txtNIF = caja(*this, "txtNIF", LongitudProveedor::kNif, kCampo, y, 2000);
    y += paso;
    etiqueta(*this, "Dirección", kEtiqueta, y);
    txtDireccion = caja(*this, "txtDireccion", LongitudProveedor::kDireccion, kCampo, y, kAnchoCampos);
    y += paso;
    etiqueta(*this, "Fecha de alta", kEtiqueta, y);
    dtpAlta = fecha(*this, "dtpAlta", kCampo, y);
    etiqueta(*this, "Fecha de baja", 5040, y, 1300);
    // The check box says whether there is a leaving date at all; the date box beside it always
    // shows some date, even when none applies.
    chkBaja = new QCheckBox(this);
    chkBaja->setObjectName(QStringLiteral("chkBaja"));
    chkBaja->setGeometry(twipsRect(6420, y, 300, 315));
    dtpBaja = fecha(*this, "dtpBaja", 6720, y);
    dtpBaja->setEnabled(false);
    // Ticking the box frees the date only with write access. The controller does not exist yet
    // while the fields are built, so the box must not be ticked before the constructor ends.
    connect(chkBaja, &QCheckBox::toggled, dtpBaja,
            [this](bool marcada) { dtpBaja->setEnabled(marcada && controlador_->booAccesoEscritura()); });
    y += paso;
    etiqueta(*this, "Provincia", kEtiqueta, y);
    txtProvincia = caja(*this, "txtProvincia", LongitudProveedor::kProvincia, kCampo, y, 1980);
    etiqueta(*this, "Población", 5520, y, 1000);
    txtPoblacion = caja(*this, "txtPoblacion", LongitudProveedor::kPoblacion, 6600, y, 2340);
    y += paso;
    etiqueta(*this, "C.P.", kEtiqueta, y);
    txtCodigoPostal = caja(*this, "txtCodigoPostal", LongitudProveedor::kCodigoPostal, kCampo, y, 1200);
    y += paso;
    etiqueta(*this, "Persona de contacto", kEtiqueta, y);
    txtPersona = caja(*this, "txtPersona", LongitudProveedor::kPersona, kCampo, y, kAnchoCampos);
    y += paso;
    etiqueta(*this, "Teléfonos", kEtiqueta, y);
    txtTelefono = caja(*this, "txtTelefono", LongitudProveedor::kTelefono, kCampo, y, 1980);
    etiqueta(*this, "Fax", 5520, y, 1000);
    txtFax = caja(*this, "txtFax", LongitudProveedor::kFax, 6600, y, 2340);
    y += paso;
    etiqueta(*this, "Dirección de correo electrónico", kEtiqueta, y);
    // The box is 360 twips shorter to leave room for the picture: it ends at 8580, and the picture
    // runs from 8640 to 8880, inside the right edge at 8940.
    txtEmail = caja(*this, "txtEmail", LongitudProveedor::kEmail, kCampo, y, kAnchoCampos - 360);
    // The address is read at the click, so the picture uses what the box shows, saved or not. The
    // web picture below works the same way.
    auto* imgEmail = new ImagenPulsable(*this, "imgEmail", "correo", " Enviar correo electrónico ",
                                        [this] { General::EnviarCorreo(txtEmail->text()); });
    imgEmail->setGeometry(twipsRect(kCampo + kAnchoCampos - 300, y + 30, 240, 240));
    y += paso;
    etiqueta(*this, "Dirección de página Web", kEtiqueta, y);
    txtWeb = caja(*this, "txtWeb", LongitudProveedor::kWeb, kCampo, y, kAnchoCampos - 360);
    auto* imgWeb = new ImagenPulsable(*this, "imgWeb", "web", " Visitar página Web ",
                                      [this] { General::AbrirWeb(txtWeb->text()); });
    imgWeb->setGeometry(twipsRect(kCampo + kAnchoCampos - 300, y + 30, 240, 240));
    y += paso;
    etiqueta(*this, "Observaciones", kEtiqueta, y);
    txtObservaciones = cajaLineas(*this, "txtObservaciones", LongitudProveedor::kObservaciones, kCampo, y,
                                  kAnchoCampos, 700);
    // A box of 700 twips and a gap of 80, in place of the usual step.
    y += 780;
    etiqueta(*this, "Tipo de evaluación", kEtiqueta, y);
    cmbTie = new QComboBox(this);
    cmbTie->setObjectName(QStringLiteral("cmbTie"));
    cmbTie->setGeometry(twipsRect(kCampo, y, kAnchoCampos, 315));
    y += paso;
    etiqueta(*this, "Producto/s suministrado/s", kEtiqueta, y);
    txtSuministrados = cajaLineas(*this, "txtSuministrados", LongitudProveedor::kSuministrados, kCampo, y,
                                  kAnchoCampos, 700);
}

void FichaProveedor::addButtons() {
    // Creates a button in the right-hand column and returns it so that a click can be connected.
    // The object name matters, because the constructor finds the buttons by it.
    const auto boton = [this](const char* nombre, const char* dibujo, const char* ayuda, int arriba) {
        QPushButton* pulsado = addPictureButton(
            *this, QString::fromLatin1(nombre),
            picturePath(ListaProveedores::Carpeta(), QStringLiteral("botones/%1").arg(QLatin1String(dibujo))),
            QString::fromUtf8(ayuda), twipsRect(kIzquierdaBotones, arriba, 1335, 375));
        pulsado->setToolTip(QString::fromUtf8(ayuda));
        return pulsado;
    };
    // Accept, save and cancel get no connection here; they reach the controller through the
    // setup's buttonColumn.
    boton("BotAceptar", "aceptar", " Aceptar modificaciones ", 840);
    boton("BotGrabar", "grabar", " Grabar las modificaciones ", 1320);
    connect(boton("BotImpVCard", "importar_vcard", " Importar de vCard ", 1800), &QPushButton::clicked, this,
            &FichaProveedor::ImportarVCard);
    connect(boton("botExpVCard", "exportar_vcard", " Exportar a vCard ", 2280), &QPushButton::clicked, this,
            &FichaProveedor::ExportarVCard);
    boton("BotCancelar", "cancelar", " Cancelar modificaciones ", 2760);
}

// Only the controller's load decides the result. If the types cannot be read, the user is told and
// the card still opens.
bool FichaProveedor::Cargar() {
    if (!controlador_->load()) {
        return false;
    }
    CargarTiposEvaluacion();
    return true;
}

void FichaProveedor::setCodigo(const QString& codigo) {
    // An empty code becomes a null QVariant, not an empty text, to ask for a new record; Preparar
    // gives that case the title "Proveedor - Nuevo".
    controlador_->setKey(codigo.isEmpty() ? QVariant() : QVariant(codigo));
}

// The types as committed, each with its code as item data: two types may share a name. No blank item.
void FichaProveedor::CargarTiposEvaluacion() {
    std::vector<TipoEvaluacion> tipos;
    const db::Status status = DatosProveedores::CargarTipos(session_.cnnConexion, tipos);
    for (const TipoEvaluacion& tipo : tipos) {
        cmbTie->addItem(tipo.descripcion, tipo.codigo);
    }
    // A combo box selects its first item by itself when it is filled. Undoing that keeps a
    // supplier without a type from being saved with the first one.
    cmbTie->setCurrentIndex(-1);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, MensajesProveedores::ErrorListaTipos(), status);
    }
}

} // namespace dovra
