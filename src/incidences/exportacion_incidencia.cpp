#include <incidences/exportacion_incidencia.h>

#include <incidences/hoja_alta_incidencia.h>
#include <incidences/incidencias.h>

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

using spreadsheet::CellPosition;

CellPosition celda(const char* direccion) {
    return *CellPosition::parse(QLatin1String(direccion));
}

// One label and its value, in the order the plain sheet writes them; the deciders go last.
struct Par {
    const char* etiqueta;
    const char* celdaEtiqueta;
    const char* celdaValor;
};
constexpr std::array<Par, 8> kPares{{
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

QWidget* ExportacionIncidencia::ventana() const {
    return &ventana_;
}

QString ExportacionIncidencia::mensajeProgreso() const {
    return QStringLiteral("Exportando incidencia a Excel ...");
}

QString ExportacionIncidencia::mensajeErrorHojaSimple() const {
    return QStringLiteral("Error indefinido. Se ha producido un error al exportar la incidencia.");
}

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

qint32 ExportacionIncidencia::pasosHojaSimple() {
    return qint32(kPares.size());
}

ErrorInfo ExportacionIncidencia::EscribirCabecera(spreadsheet::Worksheet&) {
    return {};
}

ErrorInfo ExportacionIncidencia::EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) {
    const Par& par = kPares[std::size_t(paso)];
    if (ErrorInfo error =
            reports::ErrorDeHoja(hoja.setText(celda(par.celdaEtiqueta), QString::fromUtf8(par.etiqueta)));
        !error.ok()) {
        return error;
    }
    switch (paso) {
    case 0:
        return reports::ErrorDeHoja(hoja.setText(celda(par.celdaValor), ventana_.TxtCodigo->text()));
    case 1:
        return reports::ErrorDeHoja(hoja.setDate(celda(par.celdaValor), ventana_.dtpFAlta->date()));
    case 2:
        return reports::ErrorDeHoja(hoja.setText(celda(par.celdaValor), ventana_.TxtDetector->currentText()));
    case 3:
        return reports::ErrorDeHoja(hoja.setText(celda(par.celdaValor), ventana_.TxtOrigen->currentText()));
    case 4:
        return reports::ErrorDeHoja(hoja.setText(celda(par.celdaValor), ventana_.TxtGravedad->currentText()));
    case 5:
        return reports::ErrorDeHoja(
            hoja.setText(celda(par.celdaValor), SinSaltosIncidencia(ventana_.TxtDescripcion->toPlainText())));
    case 6:
        return reports::ErrorDeHoja(
            hoja.setText(celda(par.celdaValor), SinSaltosIncidencia(ventana_.TxtSolucion->toPlainText())));
    default:
        break;
    }
    const QStringList nombres = ventana_.NombresDecisores();
    for (int i = 0; i < nombres.size(); ++i) {
        if (ErrorInfo error = reports::ErrorDeHoja(
                hoja.setText(CellPosition{CeldasAltaIncidencia::kFilaDecisores + i, 1}, nombres[i]));
            !error.ok()) {
            return error;
        }
    }
    return {};
}

ErrorInfo ExportacionIncidencia::FormatearHoja(spreadsheet::Worksheet& hoja) {
    for (const spreadsheet::Status& paso :
         {hoja.autoFitColumns(QStringLiteral("A:E")), hoja.autoFitRows(QStringLiteral("A:E")),
          hoja.setColumnWidth(QStringLiteral("A:A"), 30)}) {
        if (!paso.ok()) {
            return reports::ErrorDeHoja(paso);
        }
    }
    for (const Par& par : kPares) {
        if (ErrorInfo error =
                reports::ErrorDeHoja(hoja.setFillColorIndex(QLatin1String(par.celdaEtiqueta), 37));
            !error.ok()) {
            return error;
        }
    }
    return {};
}

} // namespace dovra
