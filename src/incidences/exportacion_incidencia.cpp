/*
 * Exports the incident open in the window, either by marks or as a plain sheet of labels and
 * values. The base class walks the pairs of kPares and Valor supplies what belongs to each; the
 * deciders, being a list, are written by the override of EscribirPaso. Everything is read from the
 * window's fields at the moment of the call, so edits not yet saved are exported as well.
 */
#include <incidences/exportacion_incidencia.h>

#include <incidences/hoja_alta_incidencia.h>
#include <incidences/incidencias.h>
#include <incidences/mensajes_alta_incidencia.h>

#include <foundation/general.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/worksheet.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

namespace dovra {
namespace {

// The labels and values in the order the plain sheet writes them; the deciders go last, one a row below
// their label.
constexpr std::array<reports::RecordSheetExport::Pair, 8> kPares{{
    {"Nº de incidencia", "A1", "A2"},
    {"Fecha de alta", "C1", CeldasAltaIncidencia::kFecha},
    {"Detector de la incidencia", "E1", CeldasAltaIncidencia::kDetector},
    {"Origen", "A4", CeldasAltaIncidencia::kOrigen},
    {"Gravedad", "C4", CeldasAltaIncidencia::kGravedad},
    {"Descripción de la incidencia", "A7", CeldasAltaIncidencia::kDescripcion},
    {"Solución inmediata", "A10", CeldasAltaIncidencia::kSolucion},
    {"Decisores", "A13", nullptr},
}};

} // namespace

// The base receives kPares, whose static storage lasts as long as the program; a local table would
// not be fit for this.
ExportacionIncidencia::ExportacionIncidencia(Incidencias& ventana)
    : RecordSheetExport(ventana, kPares), ventana_(ventana) {}

QString ExportacionIncidencia::mensajeProgreso() const {
    return QStringLiteral("Exportando incidencia a Excel ...");
}

QString ExportacionIncidencia::mensajeErrorHojaSimple() const {
    return MensajesAltaIncidencia::ErrorExportar();
}

// Here each value is text: the date is formatted as a short date and the deciders are joined in
// one string, as in "Ana, Luis". The plain sheet keeps a real date and gives each decider a row.
QList<ExportacionIncidencia::Marca> ExportacionIncidencia::Marcas() const {
    return {
        {QStringLiteral("[CÓDIGO]"), ventana_.TxtCodigo->text()},
        {QStringLiteral("[FECHA]"), General::shortDateText(ventana_.dtpFAlta->date())},
        {QStringLiteral("[DETECTOR]"), ventana_.TxtDetector->currentText()},
        {QStringLiteral("[ORIGEN]"), ventana_.TxtOrigen->currentText()},
        {QStringLiteral("[GRAVEDAD]"), ventana_.TxtGravedad->currentText()},
        {QStringLiteral("[DESCRIPCIÓN]"), SinSaltosIncidencia(ventana_.TxtDescripcion->toPlainText()), true},
        {QStringLiteral("[SOLUCIÓN]"), SinSaltosIncidencia(ventana_.TxtSolucion->toPlainText()), true},
        {QStringLiteral("[DECISORES]"), ventana_.NombresDecisores().join(QStringLiteral(", "))}};
}

// The deciders' step writes their names, one a row, under its label.
ErrorInfo ExportacionIncidencia::EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) {
    // The base step always runs first. Only the pair without a value cell, the deciders, goes on
    // from here; the others return with the base's result, good or bad.
    if (ErrorInfo error = RecordSheetExport::EscribirPaso(hoja, paso); !error.ok() || pair(paso).valueCell) {
        return error;
    }
    const QStringList nombres = ventana_.NombresDecisores();
    // Names go down column 1 from kFilaDecisores: three names take that row and the next two. With
    // no deciders the loop writes nothing and the step succeeds.
    for (int i = 0; i < nombres.size(); ++i) {
        if (ErrorInfo error = reports::ErrorDeHoja(hoja.setText(
                spreadsheet::CellPosition{CeldasAltaIncidencia::kFilaDecisores + i, 1}, nombres[i]));
            !error.ok()) {
            return error;
        }
    }
    return {};
}

// The value of a step of the plain sheet, as the window shows it.
QVariant ExportacionIncidencia::Valor(qint32 paso) const {
    // The case numbers are positions in kPares. Moving a pair there without moving its case here
    // would put a value under another label.
    switch (paso) {
    case 0:
        return ventana_.TxtCodigo->text();
    case 1:
        // Returned as a date, not as text, unlike the [FECHA] mark.
        return ventana_.dtpFAlta->date();
    case 2:
        return ventana_.TxtDetector->currentText();
    case 3:
        return ventana_.TxtOrigen->currentText();
    case 4:
        return ventana_.TxtGravedad->currentText();
    case 5:
        return SinSaltosIncidencia(ventana_.TxtDescripcion->toPlainText());
    // Step 6, the immediate solution, arrives here.
    default:
        return SinSaltosIncidencia(ventana_.TxtSolucion->toPlainText());
    }
}

} // namespace dovra
