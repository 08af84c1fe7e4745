/*
 * Brings the database up to the version held in Recursos. ConvertirBaseDatos first proves the
 * file, then has a backup made, and only after both succeed calls ActualizarBD, which either
 * writes the version data or refuses the letter it was given. The first step that fails ends the
 * chain with false.
 */
#include <dbfiles/conversion.h>

#include <dbfiles/database_backup.h>
#include <dbfiles/database_messages.h>
#include <dbfiles/database_proof.h>
#include <foundation/ficheros.h>
#include <foundation/login.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <foundation/recursos.h>
#include <foundation/session.h>

namespace dovra {

namespace {

void reportConversionFailure(const db::Status& status) {
    Ficheros::MostrarError(
        &Recursos::instancia(), true,
        QStringLiteral("Error de base de datos. Se ha producido un error al intentar "
                       "actualizar la versión de la base de datos, o bien, la conversión ha "
                       "sido abortada."),
        status);
}

// The three updates share one transaction, and each runs only while the status is still ok, so a
// failure in the second never commits the first. The commit's own status goes into the same
// variable, so a failed commit is also reported and returned as false.
bool GrabarVersionBD(Session& session) {
    Recursos& recursos = Recursos::instancia();
    db::Connection& connection = session.cnnConexion;
    db::TransactionGuard transaction(connection);
    db::Status status =
        connection.execute(QStringLiteral("UPDATE ACCPAR SET PARCVBD = ?"), {recursos.Version});
    if (status.ok()) {
        status =
            connection.execute(QStringLiteral("UPDATE ACCPAR SET PARCLEC = ?"), {recursos.Compatibilidad});
    }
    if (status.ok()) {
        status =
            connection.execute(QStringLiteral("UPDATE ACCPAR SET PARCNOM = ?"), {QStringLiteral("Dovra")});
    }
    if (status.ok()) {
        status = transaction.commit();
    }
    if (!status.ok()) {
        reportConversionFailure(status);
    }
    return status.ok();
}

} // namespace

// Only the exact letter "F" leads to a write. The comparison is case-sensitive, so "f" or an empty
// string gets the message about an obsolete version and the tables stay untouched.
bool ActualizarBD(Session& session, const QString& strLetra) {
    if (strLetra == QLatin1String("F")) {
        return GrabarVersionBD(session);
    }
    Ficheros::MostrarError(
        &Recursos::instancia(), false,
        QStringLiteral("La base de datos tiene una versión obsoleta. Compruebe que está "
                       "actualizando desde Norvo Tesk v3.22, en caso contrario actualice primero "
                       "a esta versión antes de instalar Dovra."));
    return false;
}

bool ConvertirBaseDatos(Session& session, const QString& letter) {
    // Only a database of this program is converted: nothing is written into any other file.
    if (const db::Status proved = checkProgramDatabase(Parametros::strRutaBD, &Parametros::databasePassword);
        !proved.ok()) {
        reportConversionFailure(proved);
        return false;
    }
    // The backup has to come before the update, since it must hold the data as it was before
    // conversion.
    if (!HacerCopiaSeguridad(Login::cargado(), Parametros::strRutaBD,
                             archivoCopiaSeguridad(program::userFile(QString())), QString())) {
        return false;
    }
    return ActualizarBD(session, letter);
}

} // namespace dovra
