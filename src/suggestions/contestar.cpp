/*
 * Builds the window in which a suggestion is answered and marked as delivered, with its original
 * data locked above the reply fields. Hooks given to the editing controller fill the controls when
 * the record is read, pass their state to the data functions when it is written, and refresh the
 * follow-up list once it is saved. The controls have to be created before the controller is set
 * up, because it receives pointers to them. The two tick boxes decide whether their dates and the
 * name of who answered are visible, after a click and after a read alike.
 */
#include <suggestions/contestar.h>

#include <suggestions/controles_sugerencias.h>
#include <suggestions/datos_sugerencias.h>
#include <suggestions/hoja_sugerencia.h>
#include <suggestions/imagenes_sugerencias.h>
#include <suggestions/seguimiento_sugerencias.h>

#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/date_box.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <reports/imprimir.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

namespace dovra {
namespace {

using ControlesSugerencias::kAnchoCampos;
using ControlesSugerencias::kArriba;
using ControlesSugerencias::kIzquierda;
constexpr int kAncho = ControlesSugerencias::kAnchoFicha;
constexpr int kAlto = 8880;
constexpr int kLimiteContestadaPor = 150;

const QString kErrorAsignacion =
    QStringLiteral("Error de base de datos. Se ha producido un error al asignar los valores al formulario. "
                   "Compruebe la conexión con la base de datos.");

// A field shown only: locked, on the grey of locked fields.
template <class Caja> Caja* mostrado(QWidget& ventana, const char* nombre, const QRect& sitio) {
    auto* caja = new Caja(&ventana);
    caja->setObjectName(QLatin1String(nombre));
    caja->setGeometry(sitio);
    caja->setReadOnly(true);
    paintLocked(*caja, true);
    return caja;
}

} // namespace

Contestar* Contestar::Abrir(Session& session, qint32 numero, QWidget* over) {
    return openLoadedOver<Contestar>(over, session, numero);
}

Contestar::Contestar(Session& session, qint32 numero)
    : EntryWindow(session, {.name = QStringLiteral("Contestar"),
                            .caption = QStringLiteral("Sugerencia - %1").arg(numero),
                            .flags = kCardFrame,
                            .widthTwips = kAncho,
                            .heightTwips = kAlto,
                            .helpKey = DatosSugerencias::FuncionalidadSeguimiento()}),
      numero_(numero) {
    addTitleBand(QStringLiteral("Detalle de sugerencia"), ImagenesSugerencias::Titulo("contestar"));
    addShownFields();
    addAnswerFields();
    addCommands({.folder = ImagenesSugerencias::Carpeta(),
                 .left = ControlesSugerencias::kIzquierdaBotones,
                 .top = kArriba,
                 .width = ControlesSugerencias::kAnchoBotones,
                 .printCaption = QStringLiteral(" Imprimir sugerencia ")});
    addController();
    addHelpPicture();
}

Contestar::~Contestar() = default;

void Contestar::addShownFields() {
    ControlesSugerencias::Etiqueta(*this, "Label1", QStringLiteral("Nº de sugerencia"), kIzquierda, kArriba,
                                   1740);
    TxtCodigo = mostrado<QLineEdit>(*this, "TxtCodigo", twipsRect(kIzquierda, kArriba + 240, 1500, 315));
    // The number comes from the constructor's argument and not from the row, so it is on screen
    // before anything is read.
    TxtCodigo->setText(QString::number(numero_));
    ControlesSugerencias::Etiqueta(*this, "Label2", QStringLiteral("Fecha de alta"), 2040, kArriba, 1500);
    TxtFAlta = mostrado<QLineEdit>(*this, "TxtFAlta", twipsRect(2040, kArriba + 240, 1500, 315));
    ControlesSugerencias::Etiqueta(*this, "Label3", QStringLiteral("Autor"), 3720, kArriba, 2400);
    TxtAutor = mostrado<QLineEdit>(*this, "TxtAutor", twipsRect(3720, kArriba + 240, 3480, 315));
    const std::array<std::pair<const char*, const char*>, 3> nombres{
        {{"Label4", "TxtDestinatario1"}, {"Label5", "TxtDestinatario2"}, {"Label6", "TxtDestinatario3"}}};
    // These are the addresses of the member pointers, so the loop below fills the members
    // themselves and the other methods can use them by name.
    std::array<QLineEdit**, 3> cajas{&TxtDestinatario1, &TxtDestinatario2, &TxtDestinatario3};
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        // Each recipient takes 600 twips: for i = 1 the caption stands at kArriba + 1200 and its
        // box at kArriba + 1440, ending at kArriba + 1755, just before the next caption at kArriba
        // + 1800. The third box ends at kArriba + 2355, so a fourth one would run into the
        // description, whose caption starts at kArriba + 2400.
        const int y = kArriba + 600 + int(i) * 600;
        ControlesSugerencias::Etiqueta(*this, nombres[i].first, QStringLiteral("Destinatario %1").arg(i + 1),
                                       kIzquierda, y, 3000);
        *cajas[i] =
            mostrado<QLineEdit>(*this, nombres[i].second, twipsRect(kIzquierda, y + 240, kAnchoCampos, 315));
    }
    ControlesSugerencias::Etiqueta(*this, "Label7", QStringLiteral("Descripción de sugerencia"), kIzquierda,
                                   kArriba + 2400, 3000);
    TxtDescripcion = mostrado<QPlainTextEdit>(*this, "TxtDescripcion",
                                              twipsRect(kIzquierda, kArriba + 2640, kAnchoCampos, 2040));
    TxtDescripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void Contestar::addAnswerFields() {
    constexpr int kArribaContestacion = kArriba + 4800;
    ChkContestada = new QCheckBox(QStringLiteral("Contestada"), this);
    ChkContestada->setObjectName(QStringLiteral("ChkContestada"));
    ChkContestada->setGeometry(twipsRect(kIzquierda, kArribaContestacion, 1500, 300));
    LabFContesta = ControlesSugerencias::Etiqueta(*this, "LabFContesta", QStringLiteral("Fecha contestación"),
                                                  2040, kArribaContestacion, 1800);
    dtpFContesta = new DateBox(this);
    dtpFContesta->setObjectName(QStringLiteral("dtpFContesta"));
    dtpFContesta->setGeometry(twipsRect(2040, kArribaContestacion + 240, 1500, 315));
    // Who answered stands a little right of the date, clear of the date's caption with today's fonts.
    LabContestadaPor = ControlesSugerencias::Etiqueta(
        *this, "LabContestadaPor", QStringLiteral("Contestada por"), 4080, kArribaContestacion, 2400);
    TxtContestadaPor = new QPlainTextEdit(this);
    TxtContestadaPor->setObjectName(QStringLiteral("TxtContestadaPor"));
    TxtContestadaPor->setGeometry(twipsRect(4080, kArribaContestacion + 240, 3120, 720));
    TxtContestadaPor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box holds at most its column's 150 characters.
    limitText(*TxtContestadaPor, kLimiteContestadaPor);

    constexpr int kArribaEntrega = kArribaContestacion + 1200;
    ChkEntregado = new QCheckBox(QStringLiteral("Entregado"), this);
    ChkEntregado->setObjectName(QStringLiteral("ChkEntregado"));
    ChkEntregado->setGeometry(twipsRect(kIzquierda, kArribaEntrega, 1500, 300));
    LabFEntrega = ControlesSugerencias::Etiqueta(*this, "LabFEntrega", QStringLiteral("Fecha entrega"), 2040,
                                                 kArribaEntrega, 1800);
    dtpFEntrega = new DateBox(this);
    dtpFEntrega->setObjectName(QStringLiteral("dtpFEntrega"));
    dtpFEntrega->setGeometry(twipsRect(2040, kArribaEntrega + 240, 1500, 315));

    // The user's clicks only: reading the row sets the boxes without counting as a change.
    connect(ChkContestada, &QCheckBox::clicked, this, [this](bool marcada) {
        // Ticking proposes today's date, even over a date that was there before. Unticking leaves
        // the date in the hidden box, and the write hook passes it on, but EscribirContestacion
        // stores a null date while the flag is off.
        if (marcada) {
            dtpFContesta->setDate(QDate::currentDate());
        }
        MostrarContestacion(marcada);
    });
    connect(ChkEntregado, &QCheckBox::clicked, this, [this](bool marcada) {
        if (marcada) {
            dtpFEntrega->setDate(QDate::currentDate());
        }
        MostrarEntrega(marcada);
    });
}

void Contestar::addController() {
    EditingSetup setup;
    setup.recordSql = DatosSugerencias::ConsultaContestacion();
    setup.grant = writeGrantFor(session_, DatosSugerencias::FuncionalidadSeguimiento());
    // These are the same five controls the write hook reads. The locked fields stay out because
    // nothing in them is written back.
    setup.dataControls = {ChkContestada, ChkEntregado, dtpFContesta, dtpFEntrega, TxtContestadaPor};
    setup.readFailure = DatabaseTexts::formLoadFailure();

    EditingHooks hooks;
    hooks.read = [this](const db::Recordset&, bool encontrada) { LeerSugerencia(encontrada); };
    // The order of the values has to follow the members of the reply structure, since they are
    // passed by position. The flags are read from the boxes at the moment of saving, together with
    // the user and the time that stamp the change.
    hooks.write = [this](db::Recordset& registro, bool) {
        return DatosSugerencias::EscribirContestacion(registro,
                                                      {ChkContestada->isChecked(), dtpFContesta->date(),
                                                       TxtContestadaPor->toPlainText(),
                                                       ChkEntregado->isChecked(), dtpFEntrega->date()},
                                                      session_.strUsuario, QDateTime::currentDateTime());
    };
    // The open follow-up list shows what was saved; a closed one reads it when it opens.
    hooks.saved = [this] {
        if (SeguimientoSugerencias* lista = SeguimientoSugerencias::cargado()) {
            // The state is taken from the record just written and not from the controls, so the
            // list gets what the record holds: an unticked reply arrives without a date although
            // the hidden box still has one.
            lista->ActualizarLista(DatosSugerencias::EstadoContestacion(controller_->rsTabla()));
        }
    };
    EntryWindow::addController(std::move(setup), std::move(hooks));
}

bool Contestar::Cargar() {
    if (!EntryWindow::Cargar()) {
        return false;
    }
    // The key is set only once the base window has loaded; if that fails, the caller gets false
    // and no suggestion is selected.
    controller_->setKey(numero_);
    return true;
}

void Contestar::LeerSugerencia(bool encontrada) {
    if (!encontrada) {
        return;
    }
    std::optional<SugerenciaFila> fila;
    // The controller's own record has the author's code but not the name, so the suggestion is
    // read again through the joined query, on the same connection. The reply fields are filled
    // from this second read too.
    const db::Status status = DatosSugerencias::LeerSugerencia(controller_->connection(), numero_, fila);
    // Two cases end here: the query failed, or it succeeded without a row because the suggestion
    // went away between the two reads. In the second case the status is still ok, which is why the
    // row is tested as well. The controls keep what they had.
    if (!status.ok() || !fila) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, kErrorAsignacion, status);
        return;
    }
    TxtAutor->setText(fila->nombreAutor);
    TxtFAlta->setText(ControlesSugerencias::FechaCorta(fila->fecha));
    TxtDestinatario1->setText(fila->destinatario1);
    TxtDestinatario2->setText(fila->destinatario2);
    TxtDestinatario3->setText(fila->destinatario3);
    TxtDescripcion->setPlainText(fila->descripcion);
    ChkContestada->setChecked(fila->contestada);
    // Setting the box from code does not emit clicked, so the visibility has to be brought into
    // line by hand. For the same reason today's date is not forced over the stored one.
    MostrarContestacion(fila->contestada);
    ChkEntregado->setChecked(fila->entregada);
    MostrarEntrega(fila->entregada);
    // A suggestion without a stored date gets today in its box. While its tick is off the box is
    // hidden, and the date is not stored unless the user ticks it.
    dtpFEntrega->setDate(fila->fechaEntrega.isValid() ? fila->fechaEntrega : QDate::currentDate());
    dtpFContesta->setDate(fila->fechaContestacion.isValid() ? fila->fechaContestacion : QDate::currentDate());
    TxtContestadaPor->setPlainText(fila->contestadaPor);
}

void Contestar::MostrarContestacion(bool visible) {
    // The casts give the list a single element type; the controls are of different classes, and
    // the loop could not deduce one from the bare pointers.
    for (QWidget* control : {static_cast<QWidget*>(dtpFContesta), static_cast<QWidget*>(TxtContestadaPor),
                             static_cast<QWidget*>(LabFContesta), static_cast<QWidget*>(LabContestadaPor)}) {
        control->setVisible(visible);
    }
}

void Contestar::MostrarEntrega(bool visible) {
    dtpFEntrega->setVisible(visible);
    LabFEntrega->setVisible(visible);
}

void Contestar::DibujarInforme(reports::Imprimir& imp) {
    // The sheet is drawn from the texts in the window and not from a new read, so it prints the
    // suggestion as it is shown. The reply fields are not passed on.
    DibujarHojaSugerencia(imp, {QStringLiteral("SUGERENCIA"),
                                QStringLiteral("Nº sugerencia: ") + TxtCodigo->text(), TxtAutor->text(),
                                TxtDestinatario1->text(), TxtDestinatario2->text(), TxtDestinatario3->text(),
                                TxtDescripcion->toPlainText(), true});
}

} // namespace dovra
