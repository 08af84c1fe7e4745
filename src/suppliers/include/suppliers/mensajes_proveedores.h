/*
 * Builds the Spanish texts the supplier windows show, each from an inline function that returns a
 * fresh QString and keeps no state. Some hold their own literal; others forward to DatabaseTexts
 * or, for printing, to the reports module, so a change of wording there reaches these windows too.
 * Where a text names a record or a folder, the caller passes it in and it is joined as given.
 * Being inline, the functions can be included by several sources without duplicate definitions.
 */
#pragma once

#include <foundation/database_texts.h>
#include <reports/ejecutar_informe.h>

#include <QString>

// The messages of the supplier windows, as the help pages quote them.
namespace dovra::MensajesProveedores {

// The generic database texts are foundation's (DatabaseTexts).

// The list.
inline QString PreguntaBorrar() {
    return QStringLiteral("Los proveedores seleccionados serán borrados definitivamente de la base de datos. "
                          "¿Está seguro de que desea continuar?");
}
// Has its own text instead of the shared one TipoReferenciado uses, because it also offers
// retiring the supplier as a way out. The blanks around the code belong to the literals: code 15
// reads "registro 15 por que", so pass the code without padding.
inline QString Referenciado(const QString& codigo) {
    return QStringLiteral("Error de integridad referencial. No se permite el borrado del registro ") +
           codigo +
           QStringLiteral(
               " por que está siendo referenciado. Para borrar el registro elimine las referencias, o "
               "bien, proceda a darlo de baja.");
}
inline QString BorradoPorOtro(const QString& codigo) {
    return DatabaseTexts::deletedMeanwhile(codigo);
}

// The card.
inline QString ErrorLeer() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al leer la información del proveedor.");
}
inline QString NombreObligatorio() {
    return DatabaseTexts::nameRequired();
}
inline QString PalabraReservada() {
    return DatabaseTexts::nameReserved();
}
inline QString NombreExiste() {
    return DatabaseTexts::nameTaken();
}
inline QString ErrorListaTipos() {
    return QStringLiteral("Error inesperado. Se ha producido un error al construir la lista de tipos de "
                          "evaluación.");
}
inline QString ErrorLeerVCard() {
    return QStringLiteral("Error inesperado. Se ha producido un error al importar el fichero vCard ");
}
// The breaks are bare carriage returns, one before the text and two before the folder, so the path
// stands alone after an empty line. The folder is appended last and unchanged.
inline QString VCardExportada(const QString& carpeta) {
    return QStringLiteral("\rLa exportarción de los elementos seleccionados a vCard a finalizado "
                          "satisfactoriamente.\r\rLos ficheros vCard están situados en la carpeta "
                          "seleccionada: \r\r") +
           carpeta;
}

// The import and the exports.
inline QString ErrorImportar() {
    return QStringLiteral("Error de importación. Se ha producido un error al importar los proveedores desde "
                          "Excel.");
}
inline QString ErrorExportarHoja() {
    return QStringLiteral(
        "Error de exportación. Se ha producido un error al exportar los proveedores a Excel.");
}

// The evaluation types.
inline QString ErrorNuevoTipo() {
    return DatabaseTexts::createFailure();
}
inline QString ErrorModificarTipo() {
    return DatabaseTexts::updateFailure();
}
// Unlike BorradoPorOtro this names no record, so it takes no argument and the caller's window has
// to make clear which type is meant.
inline QString TipoBorradoPorOtro() {
    return QStringLiteral("No es posible actualizar este registro porque ha sido borrado por otro usuario.");
}
inline QString TipoReferenciado(const QString& nombre) {
    return DatabaseTexts::referenced(nombre);
}

// The accepted suppliers: their register could not read them when it opened.
inline QString ErrorCargaAceptados() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al iniciar al cargar el formulario. "
        "Compruebe la conexión con la base de datos.");
}

inline QString ErrorTiposAceptados() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al construir la lista de tipos de "
        "evaluación. Compruebe la conexión con la base de datos.");
}
inline QString ErrorImprimir() {
    return reports::printFailure();
}

} // namespace dovra::MensajesProveedores
