#include <nonconformities/no_conformidades_a.h>

#include <nonconformities/datos_auditoria_mensajes.h>
#include <nonconformities/hoja_auditoria.h>

#include <db/recordset.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/key_counters.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <incidences/botones_alta.h>
#include <incidences/entry_fields.h>
#include <incidences/mensajes_alta_incidencia.h>
#include <incidences/numeracion_no_conformidad.h>
#include <reports/ejecutar_informe.h>

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra {
namespace {

constexpr int kAncho = 10695;
constexpr int kAlto = 5730;
constexpr int kIzquierdaBotones = 9120;
// The detector is free text of at most this many characters.
constexpr int kLargoDetector = 50;

QString carpeta() {
    return QStringLiteral("audit_nonconformities");
}

QComboBox* lista(QWidget& ventana, const char* nombre, const QStringList& entradas, int x, int ancho) {
    auto* combo = new QComboBox(&ventana);
    combo->setObjectName(QLatin1String(nombre));
    combo->setGeometry(twipsRect(x, 1560, ancho, 315));
    combo->addItems(entradas);
    combo->setCurrentIndex(-1);
    return combo;
}

} // namespace

NoConformidadesA* NoConformidadesA::Abrir(Session& session) {
    // The window makes a numbered non-conformity directly: without the grant to change the
    // functionality's data it does not open.
    if (!Consultas::PermisoEscritura(session, DatosAuditoria::Funcionalidad())) {
        Ficheros::MostrarError(mainWindow(), false, MensajesAuditoria::AccesoDenegado());
        return nullptr;
    }
    return openLoaded<NoConformidadesA>(session);
}

NoConformidadesA::NoConformidadesA(Session& session)
    : WindowBase({.name = QStringLiteral("NoConformidadesA"),
                  .caption = QStringLiteral("No conformidades auditorías"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosAuditoria::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session) {
    setWindowIcon(pictureIcon(carpeta(), QStringLiteral("filas/ICONO_32")));
    addTitleBand(DatosAuditoria::Titulo(), QPixmap(picturePath(carpeta(), QStringLiteral("titulo_alta"))));
    addFields();
    addButtons();
    controller_ = addController();
    addHelpPicture(twipsRect(10200, 5250, 285, 270));
}

NoConformidadesA::~NoConformidadesA() = default;

void NoConformidadesA::addFields() {
    const EntryHeadingFields cabecera = addEntryHeading(
        *this, {.numberCaption = "Número", .dateX = 1920, .detectorCaption = "Detector", .detectorX = 3480});
    TxtCodigo = cabecera.TxtCodigo;
    dtpFAlta = cabecera.dtpFAlta;
    TxtDetector = new QLineEdit(this);
    TxtDetector->setObjectName(QStringLiteral("TxtDetector"));
    TxtDetector->setGeometry(twipsRect(3480, 960, 5295, 285));
    TxtDetector->setMaxLength(kLargoDetector);

    addEntryCaption(*this, "LabIncidencia", "Origen", 360, 1320);
    TxtOrigen = lista(*this, "TxtOrigen", DatosAuditoria::Origenes(), 360, 3015);
    addEntryCaption(*this, "Label7", "Gravedad", 3480, 1320);
    TxtGravedad = lista(*this, "TxtGravedad", DatosAuditoria::Gravedades(), 3480, 1095);

    addEntryCaption(*this, "Label5", "Descripción/Ref.", 360, 1920);
    TxtDescripcion = addEntryText(*this, "TxtDescripcion", twipsRect(360, 2160, 8415, 3255));

    setTabOrder(dtpFAlta, TxtDetector);
    setTabOrder(TxtDetector, TxtOrigen);
    setTabOrder(TxtOrigen, TxtGravedad);
    setTabOrder(TxtGravedad, TxtDescripcion);
}

void NoConformidadesA::addButtons() {
    const BotonesAlta botones = AnadirBotonesAlta(*this, session_, *this, carpeta(), kIzquierdaBotones,
                                                  QStringLiteral(" Imprimir no conformidad "));
    BotAceptar = botones.BotAceptar;
    BotGrabar = botones.BotGrabar;
    BotImprimir = botones.BotImprimir;
    BotImportar = botones.BotImportar;
    BotExportar = botones.BotExportar;
    BotCancelar = botones.BotCancelar;
    connect(BotImportar, &QPushButton::clicked, this, &NoConformidadesA::ImportarExcel);
    connect(BotExportar, &QPushButton::clicked, this, &NoConformidadesA::ExportarExcel);
}

EditingController* NoConformidadesA::addController() {
    EditingSetup setup;
    setup.recordSql = DatosAuditoria::ConsultaRegistro();
    setup.grant = writeGrantFor(session_, DatosAuditoria::Funcionalidad());
    setup.dataControls = {dtpFAlta, TxtDetector, TxtOrigen, TxtGravedad, TxtDescripcion};
    setup.buttonColumn = {BotAceptar, BotGrabar, BotImprimir, BotImportar, BotExportar, BotCancelar};
    setup.hiddenWithoutWrite = {BotImportar};
    setup.readFailure = MensajesAltaIncidencia::ErrorCarga();
    setup.validateUnchanged = true;

    EditingHooks hooks;
    hooks.saveFailure = saveFailureMessage(MensajesAuditoria::ErrorGrabar());
    hooks.read = [this](const db::Recordset&, bool) { Preparar(); };
    hooks.validate = [this] { return ValidarNoConformidad(); };
    hooks.newKey = [this] { return TomarNumero(); };
    hooks.write = [this](db::Recordset& registro, bool nueva) {
        return DatosAuditoria::Escribir(registro, Datos(), nueva, numero_, session_.strUsuario,
                                        QDate::currentDate());
    };
    hooks.saved = [this] { BotImprimir->setEnabled(true); };
    return new EditingController(*this, session_, std::move(setup), std::move(hooks));
}

bool NoConformidadesA::Cargar() {
    return controller_->load();
}

void NoConformidadesA::Preparar() {
    TxtCodigo->setText(QString::number(
        Consultas::ConsultarClaveTecnica(session_.cnnConexion, NumeracionNoConformidad::Contador())));
    dtpFAlta->setDate(QDate::currentDate());
}

DatosAuditoria::NoConformidadAuditoria NoConformidadesA::Datos() const {
    return {dtpFAlta->date(), TxtDetector->text(), TxtOrigen->currentText(),
            TxtGravedad->currentIndex() >= 0 ? TxtGravedad->currentText().toInt() : 0,
            TxtDescripcion->toPlainText()};
}

bool NoConformidadesA::ValidarNoConformidad() {
    const QString mensaje = DatosAuditoria::Validar(Datos(), QDate::currentDate());
    if (!mensaje.isEmpty()) {
        Ficheros::MostrarError(this, false, mensaje);
        return false;
    }
    return true;
}

// Each first save takes a number of its own from the counter shared with the incidences' non-conformities,
// which commits at once. A first save that fails keeps nothing: its number is never given again, and the
// next save takes another one, so it cannot meet the row whose insert failed. A counter that gives no key
// stops the save.
QVariant NoConformidadesA::TomarNumero() {
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session_.cnnConexion, NumeracionNoConformidad::Contador());
    if (!clave.ok()) {
        if (!Ficheros::MostrarFalloContador(this, clave.status())) {
            db::Recordset ninguno;
            Ficheros::MostrarErrorRegistro(this, ninguno, true, MensajesAuditoria::ErrorGrabar(),
                                           clave.status());
        }
        return {};
    }
    numero_ = clave.value();
    TxtCodigo->setText(QString::number(numero_));
    return numero_;
}

void NoConformidadesA::ImprimirInforme() {
    reports::EjecutarInforme(this, *this, MensajesAuditoria::ErrorImpresion());
}

void NoConformidadesA::DibujarInforme(reports::Imprimir& imp) {
    DibujarHojaAuditoria(imp, {TxtCodigo->text(), General::shortDateText(dtpFAlta->date()),
                               TxtOrigen->currentText(), TxtGravedad->currentText(), TxtDetector->text(),
                               TxtDescripcion->toPlainText()});
}

void NoConformidadesA::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(event);
}

} // namespace dovra
