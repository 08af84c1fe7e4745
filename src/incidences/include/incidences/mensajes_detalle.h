#pragma once

#include <foundation/database_texts.h>

#include <QString>

// The messages of the imported-incidence editor, as the import's help page quotes them.
namespace dovra::MensajesDetalle {

inline QString ErrorListaClases() {
    return QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista de clase "
                          "de incidencias.");
}
inline QString ErrorListaUsuarios() {
    return DatabaseTexts::userListFailure();
}
inline QString ErrorListaOrigen() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al construir la lista para el origen.");
}
inline QString PreguntaCambios() {
    return QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?");
}

} // namespace dovra::MensajesDetalle
