/*
 * Supplies the Spanish texts of the customer register, card and picker as functions that build a
 * QString when called and keep no state. Texts about customers are written here in full, while
 * failures and refusals that are worded alike for other tables come from DatabaseTexts, so
 * changing those words there changes them wherever else they are used. Two texts are completed
 * with a value from the caller, a customer code or a folder.
 */
#include <customers/mensajes_clientes.h>

#include <foundation/database_texts.h>

namespace dovra::MensajesClientes {

QString ErrorCargar() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar acceder a la tabla de "
        "clientes. Compruebe que el formato de la tabla está correcto, o bien, que la conexión a "
        "la base de datos es posible.");
}

QString ErrorLeer() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar leer la tabla de clientes. "
        "Compruebe la conexión con la base de datos.");
}

QString ErrorDetalle() {
    return QStringLiteral(
        "Error inesperado. Se ha producido un error al mostrar el formulario de detalle del registro.");
}

QString ConfirmarBorrado() {
    return QStringLiteral(
        "Los clientes seleccionados serán borrados definitivamente de la base de datos. ¿Está "
        "seguro de que desea continuar?");
}

// The code takes the place of the single %1: for code 42 the text reads "borrado del cliente 42".
// A reworded text must keep that marker, or the user is not told which customer was refused.
QString BorradoReferenciado(const QString& codigo) {
    return QStringLiteral(
               "Error de integridad referencial. No se permite el borrado del cliente %1 por que está "
               "siendo referenciado. Para borrar el cliente elimine las referencias, o bien, proceda a "
               "darlo de baja.")
        .arg(codigo);
}

QString ErrorBorrar() {
    return DatabaseTexts::deleteFailure();
}

QString BajaDeBorrado(const QString& codigo) {
    return DatabaseTexts::deletedMeanwhile(codigo);
}

QString ErrorModificar() {
    return DatabaseTexts::modifyFailure();
}

QString ProgresoImportar() {
    return QStringLiteral("Importando clientes desde Excel ...");
}

QString ErrorImportar() {
    return QStringLiteral(
        "Error de importación. Se ha producido un error al importar los clientes desde Excel.");
}

QString ProgresoExportar() {
    return QStringLiteral("Exportando el listado de clientes a Excel ...");
}

QString ErrorExportarHoja() {
    return QStringLiteral("Error de exportación. Se ha producido un error al exportar los clientes a Excel.");
}

// Character 13 is the carriage return that breaks the lines. The text starts with one break, and
// two breaks in a row leave a blank line before the label and before the folder. The folder is
// joined with + and not put in through arg(), so a percent sign in its name is shown as it is.
QString AvisoVCard(const QString& carpeta) {
    const QChar retorno(13);
    return retorno +
           QStringLiteral(
               "La exportarción de los elementos seleccionados a vCard a finalizado satisfactoriamente.") +
           retorno + retorno +
           QStringLiteral("Los ficheros vCard están situados en la carpeta seleccionada: ") + retorno +
           retorno + carpeta;
}

QString NombreObligatorio() {
    return DatabaseTexts::nameRequired();
}

QString PalabraReservada() {
    return DatabaseTexts::nameReserved();
}

QString CodigoObligatorio() {
    return DatabaseTexts::codeRequired();
}

QString NombreRepetido() {
    return DatabaseTexts::nameTaken();
}

QString CodigoRepetido() {
    return DatabaseTexts::codeTaken();
}

QString ErrorGrabar() {
    return DatabaseTexts::saveFailure();
}

QString ErrorLeerCliente() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al leer la información del cliente.");
}

QString ErrorPrincipales() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al construir la lista de clientes.");
}

QString ErrorSeleccion() {
    return QStringLiteral("Error inesperado. Se ha producido un error al lanzar el formulario de selección.");
}

QString ErrorLeerVCard() {
    return QStringLiteral("Error inesperado. Se ha producido un error al importar el fichero vCard ");
}

QString ErrorAccesoSeleccion() {
    return DatabaseTexts::tableAccessFailure();
}

} // namespace dovra::MensajesClientes
