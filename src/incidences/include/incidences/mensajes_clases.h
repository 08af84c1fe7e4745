/*
 * Supplies the Spanish texts that the incidence-class list and card show: the question before
 * deleting, progress lines and errors. The functions keep no state and are inline, so several
 * sources can include the header without duplicate definitions. The text for a referenced record
 * takes the class code and gets its wording from DatabaseTexts; the others are whole literals.
 */
#pragma once

#include <foundation/database_texts.h>

#include <QString>

// The messages of the incidence-class windows, as the help page quotes them. The generic database texts
// (the table, the save, the delete, the code, a referenced record) are foundation's (DatabaseTexts).
namespace dovra::MensajesClases {

// The list.
inline QString PreguntaBorrar() {
    // Asked once for the whole selection: the wording is plural and carries no code, so it serves
    // one class or many.
    return QStringLiteral(
        "Las clases de incidencias seleccionadas serán borrados definitivamente de la base de "
        "datos. ¿Está seguro de que desea continuar?");
}
inline QString Referenciada(const QString& codigo) {
    return DatabaseTexts::referenced(codigo);
}
inline QString ProgresoImportar() {
    return QStringLiteral("Importando clases de incidencias desde Excel ...");
}
inline QString ProgresoExportar() {
    return QStringLiteral("Exportando el listado de clases de incidencias a Excel ...");
}
inline QString ErrorImportar() {
    return QStringLiteral(
        "Error de importación. Se ha producido un error al importar las clases de incidencias desde Excel.");
}
inline QString ErrorExportarHoja() {
    return QStringLiteral(
        "Error de exportación. Se ha producido un error al exportar las clases de incidencias a Excel.");
}

// The card.
inline QString ErrorLeer() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al leer la información de la clase de incidencia.");
}
inline QString DescripcionObligatoria() {
    return QStringLiteral(
        "Error de formato. El campo descripción es obligatorio. Por favor, introduzca un valor "
        "en el campo nombre.");
}
// Takes no argument, so the refused word itself is not repeated; the text names the description as
// the field to change.
inline QString PalabraReservada() {
    return QStringLiteral("Error de formato. El valor introducido en el campo descripción es una palabra "
                          "reservada. Por favor, introduzca otro valor en el campo descripción.");
}
inline QString ErrorListaTipos() {
    return QStringLiteral(
        "Error indefinido. Se ha producido un error al construir la lista de tipos de incidencias.");
}

} // namespace dovra::MensajesClases
