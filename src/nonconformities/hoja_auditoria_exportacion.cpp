#include <nonconformities/hoja_auditoria_exportacion.h>

#include <nonconformities/no_conformidades_a.h>

#include <foundation/general.h>
#include <incidences/hoja_alta_incidencia.h>
#include <incidences/mensajes_alta_incidencia.h>
#include <reports/libro_ficha.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

namespace dovra {
namespace {

// One label and its value, in the order the plain sheet writes them; the labels are the window's.
struct Par {
    const char* etiqueta;
    const char* celdaEtiqueta;
    const char* celdaValor;
};
constexpr std::array<Par, 6> kPares{{
    {"Número", "A1", "A2"},
    {"Fecha de alta", "C1", CeldasAuditoria::kFecha},
    {"Detector", "E1", CeldasAuditoria::kDetector},
    {"Origen", "A4", CeldasAuditoria::kOrigen},
    {"Gravedad", "C4", CeldasAuditoria::kGravedad},
    {"Descripción/Ref.", "A7", CeldasAuditoria::kDescripcion},
}};

} // namespace

QWidget* ExportacionAuditoria::ventana() const {
    return &ventana_;
}

QString ExportacionAuditoria::mensajeProgreso() const {
    return QStringLiteral("Exportando detalle de no conformidad a Excel ...");
}

QString ExportacionAuditoria::mensajeErrorHojaSimple() const {
    return MensajesAltaIncidencia::ErrorExportar();
}

QList<ExportacionAuditoria::Marca> ExportacionAuditoria::Marcas() const {
    return {
        {QStringLiteral("[CÓDIGO]"), ventana_.TxtCodigo->text()},
        {QStringLiteral("[FECHA]"), General::shortDateText(ventana_.dtpFAlta->date())},
        {QStringLiteral("[DETECTOR]"), ventana_.TxtDetector->text()},
        {QStringLiteral("[ORIGEN]"), ventana_.TxtOrigen->currentText()},
        {QStringLiteral("[GRAVEDAD]"), ventana_.TxtGravedad->currentText()},
        {QStringLiteral("[DESCRIPCIÓN]"), SinSaltosIncidencia(ventana_.TxtDescripcion->toPlainText()), true}};
}

qint32 ExportacionAuditoria::pasosHojaSimple() {
    return qint32(kPares.size());
}

ErrorInfo ExportacionAuditoria::EscribirCabecera(spreadsheet::Worksheet&) {
    return {};
}

ErrorInfo ExportacionAuditoria::EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) {
    const Par& par = kPares[std::size_t(paso)];
    return reports::EscribirParFicha(hoja, par.celdaEtiqueta, QString::fromUtf8(par.etiqueta), par.celdaValor,
                                     Valor(paso));
}

// The value of a step of the plain sheet, as the window shows it.
QVariant ExportacionAuditoria::Valor(qint32 paso) const {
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
    default:
        return SinSaltosIncidencia(ventana_.TxtDescripcion->toPlainText());
    }
}

ErrorInfo ExportacionAuditoria::FormatearHoja(spreadsheet::Worksheet& hoja) {
    QStringList etiquetas;
    for (const Par& par : kPares) {
        etiquetas << QLatin1String(par.celdaEtiqueta);
    }
    return reports::FormatearHojaFicha(hoja, etiquetas);
}

} // namespace dovra
