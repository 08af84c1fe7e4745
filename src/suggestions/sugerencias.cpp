/*
 * Builds the entry window for a new suggestion and connects it to the editing controller, which
 * works through the hooks supplied here to validate, number and write the record. Cargar then
 * fills the author list and puts in the defaults. Datos() is the one reading of the controls that
 * validation and writing share, so both work from the same fields. autores_ keeps the loaded
 * authors for later lookups, and numero_ carries the key from the numbering hook to the writing
 * hook.
 */
#include <suggestions/sugerencias.h>

#include <suggestions/controles_sugerencias.h>
#include <suggestions/hoja_sugerencia.h>
#include <suggestions/imagenes_sugerencias.h>

#include <access/usuarios_sel.h>
#include <foundation/combo_choice.h>
#include <foundation/database_texts.h>
#include <foundation/date_box.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/picker_base.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/imprimir.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace dovra {
namespace {

using ControlesSugerencias::kAnchoCampos;
using ControlesSugerencias::kArriba;
using ControlesSugerencias::kIzquierda;
// Twips, 1440 to the inch: a height of 7920 is 5.5 inches.
constexpr int kAncho = ControlesSugerencias::kAnchoFicha;
constexpr int kAlto = 7920;
constexpr int kLimiteDestinatario = 50;

const QString kErrorAutores =
    QStringLiteral("Error de base de datos. Se ha producido al construir la lista de "
                   "usuarios. Compruebe la conexión con la base de datos.");
const QString kErrorGrabacion =
    QStringLiteral("Error de base de datos. Se ha producido un error al intentar grabar la sugerencia. "
                   "Compruebe la conexión con la base de datos.");
const QString kErrorImpresion =
    QStringLiteral("Error de impresión. Se ha producido un error al imprimir la sugerencia.");

// The window becomes the parent and so owns the box; callers keep a plain pointer and must not
// delete it.
QLineEdit* linea(QWidget& ventana, const char* nombre, int x, int y, int ancho) {
    auto* caja = new QLineEdit(&ventana);
    caja->setObjectName(QLatin1String(nombre));
    caja->setGeometry(twipsRect(x, y, ancho, 315));
    return caja;
}

} // namespace

Sugerencias* Sugerencias::Abrir(Session& session) {
    return openLoaded<Sugerencias>(session);
}

// The order of the calls matters. addFields creates the controls whose pointers addController
// copies into its setup, so swapping them would register controls that do not exist yet. The
// connections likewise need both Excel buttons in place.
Sugerencias::Sugerencias(Session& session)
    : EntryWindow(session,
                  {.name = QStringLiteral("Sugerencias"),
                   .caption = QStringLiteral("Sugerencia"),
                   .widthTwips = kAncho,
                   .heightTwips = kAlto,
                   .helpKey = DatosSugerencias::FuncionalidadAlta()},
                  kErrorImpresion) {
    addTitleBand(QStringLiteral("Alta de sugerencias"), ImagenesSugerencias::Titulo("alta"));
    addFields();
    addCommands({.folder = ImagenesSugerencias::Carpeta(),
                 .left = ControlesSugerencias::kIzquierdaBotones,
                 .top = kArriba,
                 .width = ControlesSugerencias::kAnchoBotones,
                 .printCaption = QStringLiteral(" Imprimir sugerencia "),
                 .sheet = true,
                 .printOnceSaved = true});
    connect(BotImportar, &QPushButton::clicked, this, &Sugerencias::ImportarExcel);
    connect(BotExportar, &QPushButton::clicked, this, &Sugerencias::ExportarExcel);
    addController();
    addHelpPicture();
}

Sugerencias::~Sugerencias() = default;

void Sugerencias::addFields() {
    ControlesSugerencias::Etiqueta(*this, "Label1", QStringLiteral("Nº de sugerencia"), kIzquierda, kArriba,
                                   1740);
    // Filled through showNextNumber and takeNumber and read back by the printed sheet; it is left
    // out of the controller's data controls.
    TxtCodigo = addShownLine(*this, "TxtCodigo", twipsRect(kIzquierda, kArriba + 240, 1500, 315));

    ControlesSugerencias::Etiqueta(*this, "Label2", QStringLiteral("Fecha de alta"), 2040, kArriba, 1500);
    dtpFAlta = new DateBox(this);
    dtpFAlta->setObjectName(QStringLiteral("dtpFAlta"));
    dtpFAlta->setGeometry(twipsRect(2040, kArriba + 240, 1500, 315));

    ControlesSugerencias::Etiqueta(*this, "Label3", QStringLiteral("Autor"), 3720, kArriba, 2400);
    TxtAutor = new QComboBox(this);
    TxtAutor->setObjectName(QStringLiteral("TxtAutor"));
    TxtAutor->setGeometry(twipsRect(3720, kArriba + 240, 3060, 315));
    TxtAutor->installEventFilter(this);
    imgListado = new QLabel(this);
    imgListado->setObjectName(QStringLiteral("imgListado"));
    imgListado->setPixmap(QPixmap(ImagenesSugerencias::Boton("listado")));
    imgListado->setToolTip(QStringLiteral(" Ir a listado de selección "));
    imgListado->setGeometry(twipsRect(6840, kArriba + 240, 360, 315));
    // A QLabel has no clicked signal, so the window watches its events in eventFilter, as it does
    // for the combo.
    imgListado->installEventFilter(this);

    const std::array<std::pair<const char*, const char*>, 3> etiquetas{
        {{"Label4", "TxtDestinatario1"}, {"Label5", "TxtDestinatario2"}, {"Label6", "TxtDestinatario3"}}};
    // Addresses of the member pointers, so that the loop can assign the members themselves.
    std::array<QLineEdit**, 3> cajas{&TxtDestinatario1, &TxtDestinatario2, &TxtDestinatario3};
    for (std::size_t i = 0; i < etiquetas.size(); ++i) {
        // Rows fall 720, 1440 and 2160 twips below kArriba; the next step, 2880, is where the
        // description label starts, so a fourth recipient would land on it.
        const int y = kArriba + 720 + int(i) * 720;
        ControlesSugerencias::Etiqueta(*this, etiquetas[i].first,
                                       QStringLiteral("Destinatario %1").arg(i + 1), kIzquierda, y, 3000);
        *cajas[i] = linea(*this, etiquetas[i].second, kIzquierda, y + 240, kAnchoCampos);
        (*cajas[i])->setMaxLength(kLimiteDestinatario);
    }

    ControlesSugerencias::Etiqueta(*this, "Label7", QStringLiteral("Descripción de sugerencia"), kIzquierda,
                                   kArriba + 2880, 3000);
    TxtDescripcion = new QPlainTextEdit(this);
    TxtDescripcion->setObjectName(QStringLiteral("TxtDescripcion"));
    TxtDescripcion->setGeometry(twipsRect(kIzquierda, kArriba + 3120, kAnchoCampos, 3240));
    // With the bar always present, the wrapping width stays the same when the text outgrows the
    // box.
    TxtDescripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The hooks capture this, so they may run only while the window exists.
void Sugerencias::addController() {
    EditingSetup setup;
    setup.recordSql = DatosSugerencias::ConsultaAlta();
    // No write grant of its own: every user who holds the functionality may enter suggestions.
    setup.grant = heldGrantFor(session_, DatosSugerencias::FuncionalidadAlta());
    setup.dataControls = {dtpFAlta,         TxtAutor,         TxtDestinatario1,
                          TxtDestinatario2, TxtDestinatario3, TxtDescripcion};
    setup.readFailure = DatabaseTexts::formLoadFailure();
    setup.validateUnchanged = true;

    EditingHooks hooks;
    hooks.saveFailure = saveFailureMessage(kErrorGrabacion);
    // Today's date is taken at each validation, so a window left open past midnight is checked
    // against the new day.
    hooks.validate = [this] {
        return accepted(DatosSugerencias::ValidarAlta(Datos(), QDate::currentDate()));
    };
    // The write hook passes numero_ on, so a new record needs this step to succeed before it is
    // written.
    hooks.newKey = [this] {
        return takeNumber(DatosSugerencias::Contador(), kErrorGrabacion, *TxtCodigo, numero_);
    };
    // The session's user travels apart from the author inside Datos(), because the author chosen
    // in the combo may be someone else.
    hooks.write = [this](db::Recordset& registro, bool nueva) {
        return DatosSugerencias::EscribirAlta(registro, Datos(), nueva, numero_, session_.strUsuario,
                                              QDateTime::currentDateTime());
    };
    // The qualification is needed: this class's own addController hides the inherited one. Both
    // structures are moved from and must not be used afterwards.
    EntryWindow::addController(std::move(setup), std::move(hooks));
}

// The authors have to be loaded before one is selected, since CargarAutores clears the combo. If
// the session's user is not in the list, findData gives -1 and the combo is left without a
// selection. A failed author list shows its error but does not make this return false.
bool Sugerencias::Cargar() {
    if (!EntryWindow::Cargar()) {
        return false;
    }
    setBusyPointer();
    CargarAutores();
    // Only displays a number; numero_ is not involved until the newKey hook runs.
    showNextNumber(DatosSugerencias::Contador(), *TxtCodigo);
    dtpFAlta->setDate(QDate::currentDate());
    // Codes compare without regard to case, as the login takes them.
    TxtAutor->setCurrentIndex(TxtAutor->findData(session_.strUsuario, Qt::UserRole, Qt::MatchFixedString));
    return true;
}

// Each item shows the name and carries the code as its data, which Datos() and the selection by
// user depend on. Whatever autores_ holds is listed before the status is checked, so the error
// appears with the combo already filled as far as possible.
void Sugerencias::CargarAutores() {
    TxtAutor->clear();
    const db::Status status = DatosSugerencias::CargarAutores(controller_->connection(), autores_);
    for (const Autor& autor : autores_) {
        TxtAutor->addItem(autor.nombre, autor.codigo);
    }
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorAutores, status);
    }
}

// Shared by the picker and the Excel import. The locale-aware comparison ranks accented names by
// the rules of the language, not by character code. autores_ is left as it is, so a later import
// still searches only the authors loaded at the start.
void Sugerencias::ElegirAutor(const Autor& autor) {
    const auto porNombre = [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b);
    };
    chooseOrInsert(*TxtAutor, autor.codigo, autor.nombre, {.compare = porNombre});
}

// The picker is created only when pick calls the function it receives. An empty result leaves the
// current author alone.
void Sugerencias::SeleccionarAutor() {
    if (const auto elegido = pick([this] { return std::make_unique<UsuariosSel>(session_, this); })) {
        ElegirAutor({elegido->code, elegido->name});
    }
}

// Values go in by position and several are plain strings, so a swapped pair would compile and
// store texts in the wrong fields. The author is the code, not the visible name; with nothing
// selected it is an empty string.
DatosSugerencias::DatosAlta Sugerencias::Datos() const {
    return {TxtAutor->currentData().toString(), dtpFAlta->date(),         TxtDestinatario1->text(),
            TxtDestinatario2->text(),           TxtDestinatario3->text(), TxtDescripcion->toPlainText()};
}

QString Sugerencias::NombreAutor() const {
    return TxtAutor->currentText();
}

bool Sugerencias::booNuevo() const {
    return controller_->isNew();
}

// Prints what the controls show at this moment, without reading the record again.
void Sugerencias::DibujarInforme(reports::Imprimir& imp) {
    DibujarHojaSugerencia(imp, {QStringLiteral("ALTA SUGERENCIA"),
                                QStringLiteral("Número sugerencia: ") + TxtCodigo->text(), NombreAutor(),
                                TxtDestinatario1->text(), TxtDestinatario2->text(), TxtDestinatario3->text(),
                                TxtDescripcion->toPlainText(), false});
}

// Returning true stops the event there, so the combo or label does not also react to it; other
// events follow the base window's handling.
bool Sugerencias::eventFilter(QObject* watched, QEvent* event) {
    if (asksForPicker(watched, *event, imgListado, TxtAutor)) {
        SeleccionarAutor();
        return true;
    }
    return EntryWindow::eventFilter(watched, event);
}

} // namespace dovra
