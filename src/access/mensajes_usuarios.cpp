/*
 * Supplies the Spanish wording for employee changes that are refused, fail or need confirming, and
 * for a finished vCard export. General wording, such as a missing name or a failed save, is taken
 * from DatabaseTexts, so a change there shows here too, while the account rules have their text
 * written out below. Nothing is decided or stored here: the caller picks the function that fits
 * its case.
 */
#include <access/mensajes_usuarios.h>

#include <foundation/database_texts.h>

namespace dovra::MensajesUsuarios {

QString NombreObligatorio() {
    return DatabaseTexts::nameRequired();
}

QString PalabraReservada() {
    return DatabaseTexts::nameReserved();
}

QString CodigoObligatorio() {
    return DatabaseTexts::codeRequired();
}

QString CodigoExistente() {
    return DatabaseTexts::codeTaken();
}

// Names both the profile and the user box because EsAdministrador asks for both: profile 1 with
// the box cleared does not count.
QString SinAdministrador() {
    return QStringLiteral(
        "Error de integridad. Debe existir en el sistema al menos un usuario con privilegios de "
        "administrador. Asigne el perfil Administrador a algún usuario del sistema (el cajetín "
        "Usuario de la aplicación debe estar activado).");
}

// The three things listed are those of ReglaCuenta::CambioPropio; a change to that rule needs the
// same change in this text.
QString CambioPropio() {
    return QStringLiteral("Acceso denegado. No puede cambiar su propio perfil, su condición de usuario de la "
                          "aplicación ni su fecha de baja. Debe hacerlo otro usuario con los privilegios de "
                          "acceso suficientes.");
}

// One text answers both cases of the rule, giving the profile and changing the password, so it has
// to mention both.
QString SoloAdministrador() {
    return QStringLiteral(
        "Acceso denegado. Sólo un usuario con el perfil Administrador puede asignar ese perfil a "
        "un usuario de la aplicación o cambiar la contraseña de un administrador.");
}

QString SinPermiso() {
    return QStringLiteral(
        "Acceso denegado. Su perfil de usuario ya no le permite modificar los empleados. Cierre "
        "la ventana y vuelva a abrirla.");
}

QString ErrorGrabar() {
    return DatabaseTexts::saveFailure();
}

QString RegistroBorrado() {
    return DatabaseTexts::recordDeleted();
}

QString ConfirmarBorrado() {
    return QStringLiteral(
        "Los empleados seleccionados serán borrados definitivamente de la base de datos. ¿Está "
        "seguro de que desea continuar?");
}

// The code is joined with +, not put in with arg(), so a percent sign in it stays as typed. The
// second literal begins with a space to part it from the code: "ANA" gives "registro ANA por que".
QString BorradoReferenciado(const QString& codigo) {
    return QStringLiteral("Error de integridad. No se permite el borrado del registro ") + codigo +
           QStringLiteral(
               " por que está siendo referenciado. Para poder borrar el registro debe eliminar las "
               "referencias al mismo.");
}

QString BorrarseASiMismo() {
    return QStringLiteral(
        "No se puede borrar a sí mismo, debe ser borrado por otro usuario con los privilegios de "
        "acceso suficientes.");
}

QString BorrarUnicoAdministrador() {
    return QStringLiteral(
        "Error de selección. El empleado seleccionado es el único usuario con privilegios de "
        "administrador del sistema, para borrar este empleado asigne privilegios de "
        "administrador a otro usuario.");
}

QString BajaASiMismo() {
    return QStringLiteral(
        "No se puede dar de baja a sí mismo. Debe ser dado de baja por otro usuario con los "
        "privilegios de acceso suficientes.");
}

QString BajaUnicoAdministrador() {
    return QStringLiteral(
        "Error de selección. No se permite dar de baja al único usuario con privilegios de "
        "administrador del sistema. Asigne a otro usuario privilegios de administrador para "
        "poder dar de baja a este usuario.");
}

QString BajaDeBorrado(const QString& codigo) {
    return DatabaseTexts::deletedMeanwhile(codigo);
}

QString ErrorBorrar() {
    return DatabaseTexts::deleteFailure();
}

QString ErrorModificar() {
    return DatabaseTexts::modifyFailure();
}

// The folder comes last, on a line of its own after the blank one, and is added unchanged.
QString VCardExportado(const QString& carpeta) {
    return QStringLiteral("\nLa exportarción de los elementos seleccionados a vCard a finalizado "
                          "satisfactoriamente.\n\nLos ficheros vCard están situados en la carpeta "
                          "seleccionada: \n\n") +
           carpeta;
}

} // namespace dovra::MensajesUsuarios
