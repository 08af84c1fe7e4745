#include <dbfiles/database_messages.h>

#include <dbfiles/database_backup.h>
#include <foundation/ficheros.h>

namespace dovra {

void MostrarErrorCopia(QWidget* window, const BackupResult& result) {
    if (result.outcome == BackupResult::Outcome::ArchiveFailed) {
        Ficheros::MostrarError(
            window, false,
            QStringLiteral("Error de zip32.dll. Se ha producido un error al realizar la copia de seguridad."),
            result.error);
        return;
    }
    Ficheros::MostrarError(
        window, true,
        QStringLiteral("Error indefinido. Se ha producido un error al realizar la copia de seguridad."),
        result.error);
}

QString mensajeBaseDatosEnUso() {
    return QStringLiteral("Error de bloqueo. No se puede sustituir la base de datos porque está abierta en "
                          "otro puesto o en otro "
                          "programa. Cierre la aplicación en los demás puestos e inténtelo de nuevo.");
}

QString usuarioDatosPrueba() {
    return QStringLiteral("admin");
}

QString contrasenaDatosPrueba() {
    return QStringLiteral("admin");
}

} // namespace dovra
