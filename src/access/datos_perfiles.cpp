/*
 * Reads, creates, saves and deletes the rows of ACCPER, and edits the ACCPYF rows that hang from
 * them through PER3COD. A new profile is made in two steps: CrearPerfil inserts a row with its key
 * alone, and GrabarPerfil later writes the name. PermisosPerfil keeps one recordset open between
 * its calls, so Leer has to run before Aplicar, which walks and changes those same rows. The
 * administrator profile is barred both from permission editing and from deletion.
 */
#include <access/datos_perfiles.h>

#include <db/connection.h>
#include <foundation/key_counters.h>
#include <foundation/permissions.h>
#include <foundation/session.h>

namespace dovra::DatosPerfiles {

// The same code guards permission editing here and is handed to the shared deletion in
// BorrarPerfiles, so both follow one grant.
QString Funcionalidad() {
    return QStringLiteral("PER_PER");
}

// A failed moveNext ends the loop and its status is returned, so on failure the list may hold only
// the rows read up to then.
db::Status CargarPerfiles(db::Connection& connection, std::vector<Opcion>& perfiles) {
    perfiles.clear();
    db::Recordset filas;
    db::Status status =
        filas.open(connection, QStringLiteral("SELECT PER1COD, PERCDES FROM ACCPER ORDER BY PER1COD"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        perfiles.push_back({static_cast<qint32>(filas.value(0).toLongLong()), filas.value(1).toString()});
    }
    return status;
}

QString AvisoAdministrador() {
    return QStringLiteral(
        "Este perfil tiene privilegios de lectura y escritura sobre todas las funcionalidades "
        "de la aplicación. No se permite borrar ni modificar la configuración de sus "
        "privilegios.\n\nDebe existir, al menos, un usuario en la aplicación con este perfil "
        "asignado.");
}

// Gives 0 both when the query fails and when the user has no row, so a caller cannot tell the two
// apart.
qint32 PerfilDelUsuario(Session& session) {
    db::Recordset fila;
    if (!fila.open(session.cnnConexion, QStringLiteral("SELECT PER2COD FROM ACCUSU WHERE USU1COD = ?"),
                   {session.strUsuario})
             .ok() ||
        fila.eof()) {
        return 0;
    }
    return static_cast<qint32>(fila.value(0).toLongLong());
}

// Users may not change the permissions of their own profile. For a user with profile 3, asking
// about 3 gives false and about 5 gives true; 0 gives true without looking the user up. The
// administrator profile is refused before the grant is even asked.
bool PuedeEditarPermisos(Session& session, qint32 perfil) {
    if (perfil == kAdministrador || !Consultas::PermisoEscritura(session, Funcionalidad())) {
        return false;
    }
    return perfil == 0 || perfil != PerfilDelUsuario(session);
}

// A good status with an empty optional means that the profile does not exist. A row whose name is
// NULL still fills the optional, with an empty string.
db::Status LeerPerfil(db::Connection& connection, qint32 perfil, std::optional<QString>& nombre) {
    nombre.reset();
    db::Recordset fila;
    const db::Status status =
        fila.open(connection, QStringLiteral("SELECT PERCDES FROM ACCPER WHERE PER1COD = ?"), {perfil});
    if (status.ok() && !fila.eof()) {
        nombre = fila.value(0).toString();
    }
    return status;
}

db::Status AnadirFilaPerfil(db::Connection& connection, qint32 perfil) {
    return connection.execute(QStringLiteral("INSERT INTO ACCPER (PER1COD) VALUES (?)"), {perfil});
}

// The caller sees 0 in perfil unless the row was inserted, because the key is copied out last.
Resultado CrearPerfil(Session& session, db::Connection& connection, qint32& perfil) {
    perfil = 0;
    // The key is taken over the session's connection, while the row is inserted over the one
    // passed in.
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("ACCPER"));
    if (!clave.ok()) {
        return Resultado::fallo(clave.status(), Conexion::MensajeSinClave(clave.status()));
    }
    if (db::Status status = AnadirFilaPerfil(connection, clave.value()); !status.ok()) {
        return Resultado::fallo(status);
    }
    perfil = clave.value();
    return Resultado::hecho();
}

db::Status PermisosPerfil::Leer(db::Connection& connection, qint32 perfil) {
    // Kept for Aplicar, which stamps it on the rows it adds.
    perfil_ = perfil;
    // Opened with an optimistic lock and left open as a member, because Aplicar writes through
    // this recordset. Its column order matters: the code below and in Aplicar reads and writes by
    // index, 1 being the function, 2 PYFBESC and 3 ESP2COD.
    const db::Status status = filas_.open(
        connection, QStringLiteral("SELECT PER3COD, FUN3COD, PYFBESC, ESP2COD FROM ACCPYF WHERE PER3COD = ?"),
        {perfil}, db::LockType::Optimistic);
    std::vector<ReglasPermisos::Permiso> leidos;
    if (status.ok()) {
        for (db::Status paso = filas_.moveFirst(); paso.ok() && !filas_.eof(); paso = filas_.moveNext()) {
            leidos.push_back({filas_.value(1).toString(), filas_.value(2), filas_.value(3)});
        }
    }
    // Runs after a failed open too, with an empty list, so nothing from a previously read profile
    // stays behind.
    concesiones_ = ReglasPermisos::Concesiones(leidos);
    return status;
}

// Leaves the cursor on the row of the given function, ignoring case. The search restarts at the
// first row because earlier changes may have left the cursor elsewhere. Reaching the end reports a
// deleted row, while a failed move leaves the loop and reports an unspecified error.
db::Status PermisosPerfil::situar(const QString& codigo) {
    for (db::Status status = filas_.moveFirst(); status.ok(); status = filas_.moveNext()) {
        if (filas_.eof()) {
            return {db::errors::kRowDeleted,
                    QStringLiteral("El privilegio %1 no está en el perfil.").arg(codigo)};
        }
        if (filas_.value(1).toString().compare(codigo, Qt::CaseInsensitive) == 0) {
            return db::Status::success();
        }
    }
    return {db::errors::kUnspecified,
            QStringLiteral("No se han podido recorrer los privilegios del perfil.")};
}

// Applies the changes in order and stops at the first failure. No transaction is opened here, so
// undoing the changes already made is left to the caller.
db::Status PermisosPerfil::Aplicar(const ReglasPermisos::Cambios& cambios) {
    using Tipo = ReglasPermisos::Cambio::Tipo;
    for (const ReglasPermisos::Cambio& cambio : cambios) {
        const ReglasPermisos::Permiso& permiso = cambio.permiso;
        db::Status status = db::Status::success();
        if (cambio.tipo == Tipo::Anadir) {
            status = filas_.addNew();
            if (status.ok()) {
                status = filas_.setValue(0, perfil_);
            }
            if (status.ok()) {
                status = filas_.setValue(1, permiso.funcionalidad);
            }
        } else {
            status = situar(permiso.funcionalidad);
            if (status.ok() && cambio.tipo == Tipo::Borrar) {
                // A deletion is complete at this point, so it skips the column writes and the
                // update that the other two kinds share.
                status = filas_.deleteCurrent();
                if (!status.ok()) {
                    return status;
                }
                continue;
            }
        }
        // Only the columns that change are written, so that an update checks only those.
        if (status.ok() && (cambio.tipo == Tipo::Anadir ? !permiso.escritura.isNull()
                                                        : filas_.value(2) != permiso.escritura)) {
            status = filas_.setValue(2, permiso.escritura);
        }
        // An added row has no stored value to compare with, so there a null is simply left unset;
        // an existing row is compared with what it holds.
        if (status.ok() && (cambio.tipo == Tipo::Anadir ? !permiso.especial.isNull()
                                                        : filas_.value(3) != permiso.especial)) {
            status = filas_.setValue(3, permiso.especial);
        }
        if (status.ok()) {
            status = filas_.update();
        }
        if (!status.ok()) {
            // Drops the half-made edit, so that the recordset is not left with pending values.
            filas_.cancelUpdate();
            return status;
        }
    }
    return db::Status::success();
}

db::Status GrabarPerfil(db::Connection& connection, qint32 perfil, const std::optional<QString>& leido,
                        const QString& nombre) {
    // The save's own level, nested in the editor's transaction: the editor commits both.
    db::TransactionGuard transaccion(connection);
    // Taken before the row is read, so no other connection can change it between the comparison
    // and the write.
    db::Status status = connection.takeWriteLock();
    db::Recordset fila;
    if (status.ok()) {
        status =
            fila.open(connection, QStringLiteral("SELECT PER1COD, PERCDES FROM ACCPER WHERE PER1COD = ?"),
                      {perfil}, db::LockType::Optimistic);
    }
    if (status.ok() && fila.eof()) {
        status = {db::errors::kRowDeleted, QStringLiteral("El perfil ha sido borrado desde otra conexión.")};
    }
    // Without leido the name is not compared. With leido "Ventas" and "Compras" now stored, the
    // save stops with kRowChanged instead of overwriting the other change. Qt treats null and
    // empty strings as equal, so a NULL name matches an empty one.
    if (status.ok() && leido && fila.value(1).toString() != *leido) {
        status = {db::errors::kRowChanged,
                  QStringLiteral("El perfil ha sido modificado desde otra conexión después de leerlo.")};
    }
    if (status.ok()) {
        status = fila.setValue(1, nombre);
    }
    if (status.ok()) {
        status = fila.update();
    }
    if (status.ok()) {
        status = transaccion.commit();
    }
    // A failure in any step above ends here, with the edit dropped and the guard left uncommitted.
    if (!status.ok()) {
        fila.cancelUpdate();
    }
    return status;
}

BorradoReferencias::Resultado BorrarPerfiles(Session& session, db::Connection& connection,
                                             const std::vector<std::pair<QString, QString>>& filas,
                                             const std::function<void(const QString& mensaje)>& avisar) {
    BorradoReferencias::Registro registro;
    registro.funcionalidad = Funcionalidad();
    registro.tabla = QStringLiteral("ACCPER");
    registro.clave = QStringLiteral("PER1COD");
    // The permission rows belong to the profile, so they are listed to go with it rather than to
    // count as references that block it.
    registro.dependientes = {QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = ?")};
    registro.referenciado = [](const QString& nombre) {
        return QStringLiteral("Error de integridad referencial. No se permite el borrado del perfil ") +
               nombre +
               QStringLiteral(" por que está siendo referenciado. Para poder borrar el perfil debe eliminar "
                              "las referencias al mismo.");
    };
    // Administrator rows are taken out with a notice each, and the remaining profiles still go on
    // to be deleted.
    std::vector<std::pair<QString, QString>> borrables;
    for (const auto& fila : filas) {
        if (fila.first.toLongLong() == kAdministrador) {
            avisar(AvisoAdministrador());
        } else {
            borrables.push_back(fila);
        }
    }
    return BorradoReferencias::Borrar(session, connection, registro, borrables, avisar);
}

} // namespace dovra::DatosPerfiles
