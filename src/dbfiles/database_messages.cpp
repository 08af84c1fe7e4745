/*
 * Runs a backup for a window and words the failures of backups and replacements for the user.
 * HacerCopiaSeguridad copies, then archives, and stops at the first step that fails, showing its
 * error before it returns false. The text functions show nothing themselves and only return
 * strings to their caller.
 */
#include <dbfiles/database_messages.h>

#include <db/own_sentence.h>
#include <dbfiles/database_backup.h>
#include <dbfiles/database_replacement.h>
#include <foundation/ficheros.h>
#include <foundation/program.h>

namespace dovra {

bool HacerCopiaSeguridad(QWidget* window, const QString& database, const QString& archive,
                         const QString& password) {
    const result::Result<DatabaseCopy, ShownFailures> copy = CopiarBaseDatos(database);
    if (!copy.ok()) {
        Ficheros::MostrarError(
            window, true,
            leadingText(copy.status(),
                        QStringLiteral("Error indefinido. Se ha producido un error al realizar la "
                                       "copia de seguridad.")),
            copy.status());
        return false;
    }
    // The copy is a local of this function, so its temporary folder lasts through the zipping and
    // goes on every return, failed or not.
    if (const zip::Status zipped = ArchivarCopia(copy.value(), archive, password); !zipped.ok()) {
        Ficheros::MostrarError(
            window, false,
            QStringLiteral("Error de zip32.dll. Se ha producido un error al realizar la copia de seguridad."),
            ErrorInfo(zipped.number(), zipped.description(), program::name()));
        return false;
    }
    return true;
}

// The general sentence is the fallback handed to db::ownSentenceOr, for errors that bring no
// sentence of their own.
QString leadingText(const ErrorInfo& error, const QString& general) {
    return db::ownSentenceOr(db::Status(error), general);
}

QString replacementFailureText(const Replacement& replacement, const QString& general) {
    const QString text = leadingText(replacement.error, general);
    // A replacement can fail with the old database left in the staging folder; its place is then
    // added, or the user would not know where to find it.
    return replacement.earlierKept ? text + QLatin1Char(' ') + earlierDatabaseKept(replacement.earlierPlace)
                                   : text;
}

// Names both another workstation and another program, since a replacement reports kInUse for a
// presence lock as well as for a lock met through SQLite.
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
