/*
 * Supplies the Spanish texts of the incidence import: its progress line, its errors and the
 * question put on leaving with unsaved rows.
 */
#pragma once

#include <foundation/database_texts.h>

#include <QString>

// The messages of the incidence import, as its help page quotes them.
namespace dovra::MensajesImportacion {

inline QString ProgresoImportar() {
    return QStringLiteral("Importando incidencias desde Excel ...");
}
inline QString ErrorImportar() {
    return QStringLiteral(
        "Error de importación. Se ha producido un error al importar las incidencias desde Excel.");
}
inline QString ErrorPlantilla() {
    return QStringLiteral("Error de exportación. Se ha producido un error al exportar la plantilla.");
}
inline QString ErrorCargar() {
    return DatabaseTexts::formLoadFailure();
}
// Worded as whether to save, so a yes means saving the changes, not leaving without them.
inline QString PreguntaSalir() {
    return QStringLiteral(
        "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?");
}

} // namespace dovra::MensajesImportacion
