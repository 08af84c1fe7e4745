#include <suggestions/exportacion_alta.h>

#include <suggestions/hoja_sugerencia.h>
#include <suggestions/sugerencias.h>

#include <foundation/general.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/worksheet.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

namespace dovra {
namespace {

using spreadsheet::CellPosition;

CellPosition celda(const char* direccion) {
    return *CellPosition::parse(QLatin1String(direccion));
}

// One label and its value, in the order the plain sheet writes them.
struct Par {
    const char* etiqueta;
    const char* celdaEtiqueta;
    const char* celdaValor;
};
constexpr std::array<Par, 7> kPares{{
    {"Nº de sugerencia", "A1", "A2"},
    {"Fecha de alta", "C1", HojaAlta::kFecha},
    {"Autor", "E1", HojaAlta::kAutor},
    {"Destinatario 1", "A4", HojaAlta::kDestinatario1},
    {"Destinatario 2", "A7", HojaAlta::kDestinatario2},
    {"Destinatario 3", "A10", HojaAlta::kDestinatario3},
    {"Descripción de sugerencia", "A13", HojaAlta::kDescripcion},
}};

} // namespace

QWidget* ExportacionAlta::ventana() const {
    return &ventana_;
}

QString ExportacionAlta::mensajeProgreso() const {
    return QStringLiteral("Exportando sugerencia a Excel ...");
}

QString ExportacionAlta::mensajeErrorHojaSimple() const {
    return QStringLiteral("Error indefinido. Se ha producido un error al exportar la sugerencia.");
}

QList<ExportacionAlta::Marca> ExportacionAlta::Marcas() const {
    return {{QStringLiteral("[CÓDIGO]"), ventana_.TxtCodigo->text()},
            {QStringLiteral("[FECHA]"), General::shortDateText(ventana_.dtpFAlta->date())},
            {QStringLiteral("[AUTOR]"), ventana_.NombreAutor()},
            {QStringLiteral("[DESTINATARIO1]"), ventana_.TxtDestinatario1->text()},
            {QStringLiteral("[DESTINATARIO2]"), ventana_.TxtDestinatario2->text()},
            {QStringLiteral("[DESTINATARIO3]"), ventana_.TxtDestinatario3->text()},
            {QStringLiteral("[DESCRIPCIÓN]"), SinSaltos(ventana_.TxtDescripcion->toPlainText()), true}};
}

qint32 ExportacionAlta::pasosHojaSimple() {
    return qint32(kPares.size());
}

ErrorInfo ExportacionAlta::EscribirCabecera(spreadsheet::Worksheet&) {
    return {};
}

ErrorInfo ExportacionAlta::EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) {
    const Par& par = kPares[std::size_t(paso)];
    if (ErrorInfo error =
            reports::ErrorDeHoja(hoja.setText(celda(par.celdaEtiqueta), QString::fromUtf8(par.etiqueta)));
        !error.ok()) {
        return error;
    }
    const CellPosition valor = celda(par.celdaValor);
    switch (paso) {
    case 0:
        return reports::ErrorDeHoja(hoja.setText(valor, ventana_.TxtCodigo->text()));
    case 1:
        return reports::ErrorDeHoja(hoja.setDate(valor, ventana_.dtpFAlta->date()));
    case 2:
        return reports::ErrorDeHoja(hoja.setText(valor, ventana_.NombreAutor()));
    case 3:
        return reports::ErrorDeHoja(hoja.setText(valor, ventana_.TxtDestinatario1->text()));
    case 4:
        return reports::ErrorDeHoja(hoja.setText(valor, ventana_.TxtDestinatario2->text()));
    case 5:
        return reports::ErrorDeHoja(hoja.setText(valor, ventana_.TxtDestinatario3->text()));
    default:
        return reports::ErrorDeHoja(hoja.setText(valor, SinSaltos(ventana_.TxtDescripcion->toPlainText())));
    }
}

ErrorInfo ExportacionAlta::FormatearHoja(spreadsheet::Worksheet& hoja) {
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
