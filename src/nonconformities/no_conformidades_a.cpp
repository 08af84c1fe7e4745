/*
 * Runs the entry form of one audit non-conformity, from the permission check to saving and
 * printing. The constructor lays out the fields and commands and then gives the controller of
 * EntryWindow a set of hooks: one fills in the starting number and date, one validates, one takes
 * the definitive number into numero_ and one writes the record under it. Validation and writing
 * both see the fields through Datos(), while the printed sheet takes the texts as the controls
 * show them.
 */
#include <nonconformities/no_conformidades_a.h>

#include <nonconformities/datos_auditoria_mensajes.h>
#include <nonconformities/hoja_auditoria.h>

#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <incidences/entry_fields.h>
#include <incidences/numeracion_no_conformidad.h>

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
// The buttons stand to the right of the fields, the widest of which, the description, ends at 360
// + 8415 = 8775.
constexpr int kIzquierdaBotones = 9120;
// The detector is free text of at most this many characters.
constexpr int kLargoDetector = 50;

// The picture folder shared by the window icon, the title band and the commands.
QString carpeta() {
    return QStringLiteral("audit_nonconformities");
}

// Makes a list on the one line, at 1560, that origin and severity share; only the left edge and
// the width differ.
QComboBox* lista(QWidget& ventana, const char* nombre, const QStringList& entradas, int x, int ancho) {
    auto* combo = new QComboBox(&ventana);
    combo->setObjectName(QLatin1String(nombre));
    combo->setGeometry(twipsRect(x, 1560, ancho, 315));
    combo->addItems(entradas);
    // Adding entries to an empty combo selects the first one. Index -1 undoes that, so a list left
    // untouched reads as no choice and not as its first entry.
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
    : EntryWindow(session,
                  {.name = QStringLiteral("NoConformidadesA"),
                   .caption = QStringLiteral("No conformidades auditorías"),
                   .widthTwips = kAncho,
                   .heightTwips = kAlto,
                   .helpKey = DatosAuditoria::Funcionalidad()},
                  MensajesAuditoria::ErrorImpresion()) {
    setWindowIcon(pictureIcon(carpeta(), QStringLiteral("filas/ICONO_32")));
    addTitleBand(DatosAuditoria::Titulo(), QPixmap(picturePath(carpeta(), QStringLiteral("titulo_alta"))));
    // The field pointers are null until this call, and addController hands them over as the data
    // controls, so it has to come later.
    addFields();
    addCommands({.folder = carpeta(),
                 .left = kIzquierdaBotones,
                 .printCaption = QStringLiteral(" Imprimir no conformidad "),
                 .sheet = true,
                 .printOnceSaved = true});
    connect(BotImportar, &QPushButton::clicked, this, &NoConformidadesA::ImportarExcel);
    connect(BotExportar, &QPushButton::clicked, this, &NoConformidadesA::ExportarExcel);
    addController();
    addHelpPicture(twipsRect(10200, 5250, 285, 270));
}

NoConformidadesA::~NoConformidadesA() = default;

// The number and date controls come from the heading helper; the others are made here and lined up
// under its captions, with the detector and the severity both starting at 3480.
void NoConformidadesA::addFields() {
    const EntryHeadingFields cabecera = addEntryHeading(
        *this, {.numberCaption = "Número", .dateX = 1920, .detectorCaption = "Detector", .detectorX = 3480});
    TxtCodigo = cabecera.TxtCodigo;
    dtpFAlta = cabecera.dtpFAlta;
    TxtDetector = new QLineEdit(this);
    TxtDetector->setObjectName(QStringLiteral("TxtDetector"));
    TxtDetector->setGeometry(twipsRect(3480, 960, 5295, 285));
    // The limit also applies to setText, so a longer detector brought in by ImportarExcel is cut
    // to 50 characters.
    TxtDetector->setMaxLength(kLargoDetector);

    addEntryCaption(*this, "LabIncidencia", "Origen", 360, 1320);
    TxtOrigen = lista(*this, "TxtOrigen", DatosAuditoria::Origenes(), 360, 3015);
    addEntryCaption(*this, "Label7", "Gravedad", 3480, 1320);
    TxtGravedad = lista(*this, "TxtGravedad", DatosAuditoria::Gravedades(), 3480, 1095);

    addEntryCaption(*this, "Label5", "Descripción/Ref.", 360, 1920);
    TxtDescripcion = addEntryText(*this, "TxtDescripcion", twipsRect(360, 2160, 8415, 3255));

    // Each call links one pair, so a field put between two others needs the call that joins them
    // split in two.
    setTabOrder(dtpFAlta, TxtDetector);
    setTabOrder(TxtDetector, TxtOrigen);
    setTabOrder(TxtOrigen, TxtGravedad);
    setTabOrder(TxtGravedad, TxtDescripcion);
}

void NoConformidadesA::addController() {
    EditingSetup setup;
    setup.recordSql = DatosAuditoria::ConsultaRegistro();
    setup.grant = writeGrantFor(session_, DatosAuditoria::Funcionalidad());
    // TxtCodigo is left out: its number comes from the counter and is not data that the user
    // enters.
    setup.dataControls = {dtpFAlta, TxtDetector, TxtOrigen, TxtGravedad, TxtDescripcion};
    setup.readFailure = DatabaseTexts::formLoadFailure();
    setup.validateUnchanged = true;

    EditingHooks hooks;
    hooks.saveFailure = saveFailureMessage(MensajesAuditoria::ErrorGrabar());
    // The first activation: the number the counter would give next, and today.
    hooks.read = [this](const db::Recordset&, bool) {
        // This number is only a forecast. The one taken by newKey at the first save can differ if
        // another entry has used the counter meanwhile.
        showNextNumber(NumeracionNoConformidad::Contador(), *TxtCodigo);
        dtpFAlta->setDate(QDate::currentDate());
    };
    // The day is asked for at each validation, so a window left open overnight is checked against
    // the new date.
    hooks.validate = [this] { return accepted(DatosAuditoria::Validar(Datos(), QDate::currentDate())); };
    // Each first save takes a number of its own from the counter shared with the incidences'
    // non-conformities. A first save that fails keeps nothing: its number is never given again, and the
    // next save takes another one, so it cannot meet the row whose insert failed.
    hooks.newKey = [this] {
        return takeNumber(NumeracionNoConformidad::Contador(), MensajesAuditoria::ErrorGrabar(), *TxtCodigo,
                          numero_);
    };
    // The hook reads numero_ through this when it runs, so it sees the number that newKey has just
    // stored; a later save of the same entry finds that number still there.
    hooks.write = [this](db::Recordset& registro, bool nueva) {
        return DatosAuditoria::Escribir(registro, Datos(), nueva, numero_, session_.strUsuario,
                                        QDate::currentDate());
    };
    // The base class has to be named because this class's own addController hides the one with
    // parameters.
    EntryWindow::addController(std::move(setup), std::move(hooks));
}

// The severity is the number its entry shows, so "5" gives 5. With nothing chosen it is 0, and a
// text that is not a number would also give 0.
DatosAuditoria::NoConformidadAuditoria NoConformidadesA::Datos() const {
    return {dtpFAlta->date(), TxtDetector->text(), TxtOrigen->currentText(),
            TxtGravedad->currentIndex() >= 0 ? TxtGravedad->currentText().toInt() : 0,
            TxtDescripcion->toPlainText()};
}

// The severity is passed as text, so one that has not been chosen prints as blank, where Datos()
// would give 0.
void NoConformidadesA::DibujarInforme(reports::Imprimir& imp) {
    DibujarHojaAuditoria(imp, {TxtCodigo->text(), General::shortDateText(dtpFAlta->date()),
                               TxtOrigen->currentText(), TxtGravedad->currentText(), TxtDetector->text(),
                               TxtDescripcion->toPlainText()});
}

} // namespace dovra
