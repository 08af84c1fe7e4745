#pragma once

#include <QString>

// The database messages every register shows in the same words, whatever its table: one text each, for
// the registers' message catalogues and windows to show.
namespace dovra::DatabaseTexts {

// A list or a picker could not read its table.
inline QString tableAccessFailure() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar acceder a la tabla. "
        "Compruebe que el formato de la tabla está correcto, o bien, que la conexión a la base "
        "de datos es posible.");
}
// A save could not be written.
inline QString saveFailure() {
    return QStringLiteral("Error de base de datos. Se ha producido un error al intentar grabar en la base de "
                          "datos. Compruebe la conexión con la base datos.");
}
// A delete failed for a reason other than a reference to the record.
inline QString deleteFailure() {
    return QStringLiteral("Error indefinido. Se ha producido un error al intentar borrar el registro.");
}
// A change to a listed record failed.
inline QString modifyFailure() {
    return QStringLiteral("Error indefinido. Se ha producido un error al intentar modificar el registro.");
}
// A card's code box was left empty.
inline QString codeRequired() {
    return QStringLiteral(
        "Error de formato. El campo código es obligatorio. Por favor, introduzca un valor en el "
        "campo código.");
}
// A card's code is another record's already.
inline QString codeTaken() {
    return QStringLiteral("Error de integridad. El código introducido ya existe en el sistema. Por favor, "
                          "introduzca otro valor en el campo código.");
}

} // namespace dovra::DatabaseTexts
