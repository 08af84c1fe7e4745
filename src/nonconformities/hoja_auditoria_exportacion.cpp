/*
 * Supplies an export with the audit window's current values in two forms: text for template
 * markers, and one value per step for the plain sheet. The base class receives the label and cell
 * table, while Marcas and Valor read the controls at the moment they are called. The value cells
 * shared with the sheet's reader come from CeldasAuditoria, so moving one there moves it for both.
 */
#include <nonconformities/hoja_auditoria_exportacion.h>

#include <nonconformities/no_conformidades_a.h>

#include <foundation/general.h>
#include <incidences/hoja_alta_incidencia.h>
#include <incidences/mensajes_alta_incidencia.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

namespace dovra {
namespace {

// The labels and values in the order the plain sheet writes them; the labels are the window's.
constexpr std::array<reports::RecordSheetExport::Pair, 6> kPares{{
    {"Número", "A1", "A2"},
    {"Fecha de alta", "C1", CeldasAuditoria::kFecha},
    {"Detector", "E1", CeldasAuditoria::kDetector},
    {"Origen", "A4", CeldasAuditoria::kOrigen},
    {"Gravedad", "C4", CeldasAuditoria::kGravedad},
    {"Descripción/Ref.", "A7", CeldasAuditoria::kDescripcion},
}};

} // namespace

// The window is held by reference and must outlive this object.
ExportacionAuditoria::ExportacionAuditoria(NoConformidadesA& ventana)
    : RecordSheetExport(ventana, kPares), ventana_(ventana) {}

QString ExportacionAuditoria::mensajeProgreso() const {
    return QStringLiteral("Exportando detalle de no conformidad a Excel ...");
}

QString ExportacionAuditoria::mensajeErrorHojaSimple() const {
    return MensajesAltaIncidencia::ErrorExportar();
}

QList<ExportacionAuditoria::Marca> ExportacionAuditoria::Marcas() const {
    // Dates go into the markers as short text, unlike in Valor, which returns a QDate.
    return {
        {QStringLiteral("[CÓDIGO]"), ventana_.TxtCodigo->text()},
        {QStringLiteral("[FECHA]"), General::shortDateText(ventana_.dtpFAlta->date())},
        {QStringLiteral("[DETECTOR]"), ventana_.TxtDetector->text()},
        {QStringLiteral("[ORIGEN]"), ventana_.TxtOrigen->currentText()},
        {QStringLiteral("[GRAVEDAD]"), ventana_.TxtGravedad->currentText()},
        {QStringLiteral("[DESCRIPCIÓN]"), SinSaltosIncidencia(ventana_.TxtDescripcion->toPlainText()), true}};
}

// The value of a step of the plain sheet, as the window shows it.
QVariant ExportacionAuditoria::Valor(qint32 paso) const {
    // The case numbers follow the order of kPares: step 3 gives the origin, whose pair names cell
    // A5. Reordering the table means reordering these cases.
    switch (paso) {
    case 0:
        return ventana_.TxtCodigo->text();
    case 1:
        return ventana_.dtpFAlta->date();
    case 2:
        return ventana_.TxtDetector->text();
    case 3:
        return ventana_.TxtOrigen->currentText();
    case 4:
        return ventana_.TxtGravedad->currentText();
    // Step 5, the description, lands here, as would any number outside 0 to 4.
    default:
        return SinSaltosIncidencia(ventana_.TxtDescripcion->toPlainText());
    }
}

} // namespace dovra
