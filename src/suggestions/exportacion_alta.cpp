/*
 * Supplies the export of a single suggestion to Excel with its texts and values, taken from the
 * controls of the open window and not from the database. It serves two forms: marks to be replaced
 * in a template, and label and value pairs at fixed cells for a plain sheet.
 */
#include <suggestions/exportacion_alta.h>

#include <suggestions/hoja_sugerencia.h>
#include <suggestions/sugerencias.h>

#include <foundation/general.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

namespace dovra {
namespace {

// The labels and values in the order the plain sheet writes them.
constexpr std::array<reports::RecordSheetExport::Pair, 7> kPares{{
    {"Nº de sugerencia", "A1", "A2"},
    {"Fecha de alta", "C1", HojaAlta::kFecha},
    {"Autor", "E1", HojaAlta::kAutor},
    {"Destinatario 1", "A4", HojaAlta::kDestinatario1},
    {"Destinatario 2", "A7", HojaAlta::kDestinatario2},
    {"Destinatario 3", "A10", HojaAlta::kDestinatario3},
    {"Descripción de sugerencia", "A13", HojaAlta::kDescripcion},
}};

} // namespace

ExportacionAlta::ExportacionAlta(Sugerencias& ventana)
    : RecordSheetExport(ventana, kPares), ventana_(ventana) {}

QString ExportacionAlta::mensajeProgreso() const {
    return QStringLiteral("Exportando sugerencia a Excel ...");
}

QString ExportacionAlta::mensajeErrorHojaSimple() const {
    return QStringLiteral("Error indefinido. Se ha producido un error al exportar la sugerencia.");
}

QList<ExportacionAlta::Marca> ExportacionAlta::Marcas() const {
    // Everything goes into the template as text, the date included, in the short form the program
    // uses.
    return {{QStringLiteral("[CÓDIGO]"), ventana_.TxtCodigo->text()},
            {QStringLiteral("[FECHA]"), General::shortDateText(ventana_.dtpFAlta->date())},
            {QStringLiteral("[AUTOR]"), ventana_.NombreAutor()},
            {QStringLiteral("[DESTINATARIO1]"), ventana_.TxtDestinatario1->text()},
            {QStringLiteral("[DESTINATARIO2]"), ventana_.TxtDestinatario2->text()},
            {QStringLiteral("[DESTINATARIO3]"), ventana_.TxtDestinatario3->text()},
            {QStringLiteral("[DESCRIPCIÓN]"), SinSaltos(ventana_.TxtDescripcion->toPlainText()), true}};
}

// The value of a step of the plain sheet, as the window shows it.
QVariant ExportacionAlta::Valor(qint32 paso) const {
    // The steps follow the order of kPares, so the two have to change together: step 4 is the
    // fifth pair, "Destinatario 2", and takes the second recipient. Any step from 6 on gives the
    // description.
    switch (paso) {
    case 0:
        return ventana_.TxtCodigo->text();
    case 1:
        // Here the date stays a date, unlike in the template's marks, so the cell can hold a real
        // one.
        return ventana_.dtpFAlta->date();
    case 2:
        return ventana_.NombreAutor();
    case 3:
        return ventana_.TxtDestinatario1->text();
    case 4:
        return ventana_.TxtDestinatario2->text();
    case 5:
        return ventana_.TxtDestinatario3->text();
    default:
        return SinSaltos(ventana_.TxtDescripcion->toPlainText());
    }
}

} // namespace dovra
