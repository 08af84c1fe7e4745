#pragma once

#include <db/status.h>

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
// A card or an entry window could not read what it shows.
inline QString formLoadFailure() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al cargar el formulario. Compruebe la "
        "conexión con la base de datos.");
}
// The grant to change the data could not be read before a change.
inline QString grantReadFailure() {
    return QStringLiteral("Error de base de datos. No se ha podido comprobar su permiso para modificar estos "
                          "datos. Compruebe la conexión con la base de datos.");
}
// The grant to open a window or run a command could not be read.
inline QString accessGrantReadFailure() {
    return QStringLiteral("Error de base de datos. No se ha podido comprobar su permiso de acceso a esta "
                          "funcionalidad. Compruebe la conexión con la base de datos.");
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

// A save of a new record could not write it.
inline QString createFailure() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar crear el nuevo registro. "
        "Compruebe la conexión con la base de datos.");
}
// A change to a record could not be written.
inline QString updateFailure() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar modificar el registro. "
        "Compruebe la conexión con la base de datos.");
}
// A record, new or changed, could not be written.
inline QString recordWriteFailure() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al crear o modificar el registro de "
        "base de datos. Compruebe la conexión con la base de datos.");
}
// A save's changes could not be undone.
inline QString rollbackFailure() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar deshacer los cambios en "
        "la base de datos. Compruebe la conexión con la base datos.");
}
// The record is being changed at another workstation.
inline QString lockConflict() {
    return QStringLiteral(
        "Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro "
        "usuario. Inténtelo más tarde.");
}
// Whether a failure is another workstation's write that held the file for the whole busy time: the lock,
// not a refusal that says what to do in its own words (a share the file cannot be used on). The error
// routines (Ficheros::MostrarError and kin) tell such a failure with lockConflict(), whatever the text
// their caller gave.
bool heldByAnotherWrite(const db::Status& status);
// The record the window read is gone.
inline QString recordDeleted() {
    return QStringLiteral(
        "Error de bloqueo. Es posible que el registro accedido haya sido borrado de la base de "
        "datos desde otra conexión.");
}
// A change to a listed record that another user deleted meanwhile.
inline QString deletedMeanwhile(const QString& code) {
    return QStringLiteral("No ha sido posible modificar el registro ") + code +
           QStringLiteral(" porque ha sido borrado por otro usuario.");
}
// A delete refused because other records refer to the record.
inline QString referenced(const QString& name) {
    return QStringLiteral("Error de integridad referencial. No se permite el borrado del registro ") + name +
           QStringLiteral(
               " por que está siendo referenciado. Para poder borrar el registro debe eliminar las "
               "referencias al mismo.");
}
// A card's name box was left empty.
inline QString nameRequired() {
    return QStringLiteral(
        "Error de formato. El campo nombre es obligatorio. Por favor, introduzca un valor en el "
        "campo nombre.");
}
// A card's name is a word the program keeps for itself.
inline QString nameReserved() {
    return QStringLiteral(
        "Error de formato. El valor introducido en el campo nombre es una palabra reservada. Por "
        "favor, introduzca otro valor en el campo nombre.");
}
// A card's name is another record's already.
inline QString nameTaken() {
    return QStringLiteral("Error de integridad. El nombre introducido ya ha existe en el sistema. Por favor, "
                          "introduzca otro valor en el campo nombre.");
}
// The list of the program's users for a choice could not be read.
inline QString userListFailure() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al construir la lista de usuarios.");
}

} // namespace dovra::DatabaseTexts
