/*
 * Reads, saves and deletes user groups and their members. The members of a department are the
 * users whose position belongs to it; those of another group are listed one by one in ACCUYG. A
 * save compares the stored row with the one first read, and refuses to overwrite a group that was
 * changed or deleted meanwhile. Group row and members are written in one nested transaction, so
 * they are stored together or not at all.
 */
#include <access/datos_grupos.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/key_counters.h>
#include <foundation/recursos.h>
#include <foundation/session.h>

#include <QSet>

namespace dovra::DatosGrupos {
namespace {

// The order of the columns matters: grupoDe reads them and escribirFila sets them by position, 0
// to 3.
const QString kConsultaGrupo =
    QStringLiteral("SELECT GRU1COD, GRUCDES, GRUBDEP, USU2COD FROM ACCGRU WHERE GRU1COD = ?");

Grupo grupoDe(const db::Recordset& fila) {
    return {static_cast<qint32>(fila.value(0).toLongLong()), fila.value(1).toString(),
            fila.value(2).toString() == QLatin1String("T"), fila.value(3).toString()};
}

// A group without a decisor stores NULL, not an empty text.
QVariant decisorGuardado(const Grupo& grupo) {
    return grupo.decisor.isEmpty() ? QVariant() : QVariant(grupo.decisor);
}

// User codes are compared in upper case, so "e01" and "E01" are the same member.
QSet<QString> conjunto(const QStringList& codigos) {
    QSet<QString> todos;
    for (const QString& codigo : codigos) {
        todos.insert(codigo.toUpper());
    }
    return todos;
}

db::Status escribirFila(db::Connection& connection, const Grabacion& grabacion, qint32 codigo) {
    db::Recordset fila;
    // The write lock comes before the reading: SQLite allows one writer at a time, so no other
    // connection can change the row between the comparison and the update.
    db::Status status = connection.takeWriteLock();
    if (status.ok()) {
        status = fila.open(connection, kConsultaGrupo, {codigo}, db::LockType::Optimistic);
    }
    if (!status.ok()) {
        return status;
    }
    // Without a row read before, the group is new and gets the code taken by GrabarGrupo.
    // Otherwise the stored row must still exist and be equal to the one the user started from.
    if (!grabacion.leido) {
        status = fila.addNew();
        if (status.ok()) {
            status = fila.setValue(0, codigo);
        }
    } else if (fila.eof()) {
        return {db::errors::kRowDeleted, QStringLiteral("El grupo ha sido borrado desde otra conexión.")};
    } else if (grupoDe(fila) != *grabacion.leido) {
        return {db::errors::kRowChanged, QStringLiteral("El grupo ha sido modificado desde otra conexión.")};
    }
    const Grupo& grupo = grabacion.grupo;
    // From here each step runs only if the one before succeeded, so the first error is the one
    // returned.
    if (status.ok()) {
        status = fila.setValue(1, grupo.nombre);
    }
    if (status.ok()) {
        status = fila.setValue(2, grupo.departamento ? QStringLiteral("T") : QStringLiteral("F"));
    }
    if (status.ok()) {
        status = fila.setValue(3, decisorGuardado(grupo));
    }
    return status.ok() ? fila.update() : status;
}

db::Status escribirMiembros(db::Connection& connection, const Grabacion& grabacion, qint32 codigo) {
    // A department takes its members from the positions, so rows left from when it was an ordinary
    // group are removed.
    if (grabacion.grupo.departamento) {
        return connection.execute(QStringLiteral("DELETE FROM ACCUYG WHERE GRU3COD = ?"), {codigo});
    }
    // Only the differences are written. With A and B read and B and C wanted, A is deleted, C is
    // inserted and B is not touched, so members that others added meanwhile stay.
    const QSet<QString> leidos = conjunto(grabacion.miembrosLeidos);
    const QSet<QString> actuales = conjunto(grabacion.miembros);
    for (const QString& miembro : grabacion.miembrosLeidos) {
        if (!actuales.contains(miembro.toUpper())) {
            if (db::Status status =
                    connection.execute(QStringLiteral("DELETE FROM ACCUYG WHERE GRU3COD = ? AND USU3COD = ?"),
                                       {codigo, miembro});
                !status.ok()) {
                return status;
            }
        }
    }
    for (const QString& miembro : grabacion.miembros) {
        if (!leidos.contains(miembro.toUpper())) {
            // Another window may have added him meanwhile: he is a member either way.
            if (db::Status status = connection.execute(
                    QStringLiteral("INSERT OR IGNORE INTO ACCUYG (USU3COD, GRU3COD) VALUES (?, ?)"),
                    {miembro, codigo});
                !status.ok()) {
                return status;
            }
        }
    }
    return db::Status::success();
}

} // namespace

QString Funcionalidad() {
    return Recursos::instancia().strFuncGrupos;
}

db::Status CargarGrupos(db::Connection& connection, std::vector<Grupo>& grupos) {
    grupos.clear();
    db::Recordset filas;
    db::Status status = filas.open(
        connection, QStringLiteral("SELECT GRU1COD, GRUCDES, GRUBDEP, USU2COD FROM ACCGRU ORDER BY GRU1COD"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        grupos.push_back(grupoDe(filas));
    }
    return status;
}

db::Status LeerGrupo(db::Connection& connection, qint32 codigo, std::optional<Grupo>& grupo) {
    // A group that does not exist is not an error: the status is successful and the optional stays
    // empty.
    grupo.reset();
    db::Recordset fila;
    const db::Status status = fila.open(connection, kConsultaGrupo, {codigo});
    if (status.ok() && !fila.eof()) {
        grupo = grupoDe(fila);
    }
    return status;
}

db::Status CargarMiembros(db::Connection& connection, qint32 codigo, bool departamento,
                          std::vector<Miembro>& miembros) {
    miembros.clear();
    // Codes below 1 belong to no stored group; a new one has 0 until GrabarGrupo takes its key.
    if (codigo < 1) {
        return db::Status::success();
    }
    db::Recordset filas;
    // Both queries return the same two columns, code and name, so a single loop reads either kind
    // of group.
    db::Status status = filas.open(
        connection,
        departamento
            ? QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU, ACCCAR WHERE ACCCAR.CAR1COD = "
                             "ACCUSU.CAR2COD AND ACCCAR.GRU2COD = ? ORDER BY USU1COD")
            : QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU, ACCUYG WHERE USU3COD = USU1COD AND "
                             "GRU3COD = ? ORDER BY USU1COD"),
        {codigo});
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        miembros.push_back({filas.value(0).toString(), filas.value(1).toString()});
    }
    return status;
}

ResultadoCon<qint32> GrabarGrupo(Session& session, db::Connection& connection, const Grabacion& grabacion) {
    qint32 codigo = grabacion.leido ? grabacion.leido->codigo : 0;
    if (!grabacion.leido) {
        // The key is taken before the nested level opens; if there is none, the save ends with
        // nothing written to undo.
        const Conexion::TakenKey clave =
            Conexion::ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("ACCGRU"));
        if (!clave.ok()) {
            return Resultado::fallo(clave.status(), Conexion::MensajeSinClave(clave.status()));
        }
        codigo = clave.value();
    }
    // The save's own level, nested in the detail's transaction: a failure undoes only what the save wrote.
    db::TransactionGuard grabacionGrupo(connection);
    // The group row goes first, as the member rows refer to its code.
    db::Status status = escribirFila(connection, grabacion, codigo);
    if (status.ok()) {
        status = escribirMiembros(connection, grabacion, codigo);
    }
    if (status.ok()) {
        status = grabacionGrupo.commit();
    }
    if (!status.ok()) {
        return Resultado::fallo(status);
    }
    // The caller gets the code back, which for a new group it could not know before.
    return codigo;
}

BorradoReferencias::Resultado BorrarGrupos(Session& session, db::Connection& connection,
                                           const std::vector<std::pair<QString, QString>>& filas,
                                           const std::function<void(const QString& mensaje)>& avisar) {
    // Must live until Borrar returns, because the check made at commit still reads the table name
    // from it.
    BorradoReferencias::Registro registro;
    registro.funcionalidad = Funcionalidad();
    registro.tabla = QStringLiteral("ACCGRU");
    registro.clave = QStringLiteral("GRU1COD");
    // The members' rows go with the group, so belonging to it does not leave orphans in ACCUYG.
    registro.dependientes = {QStringLiteral("DELETE FROM ACCUYG WHERE GRU3COD = ?")};
    // Used both for a group skipped before its delete and for one that became referenced by the
    // time of the commit.
    registro.referenciado = [](const QString& nombre) {
        return QStringLiteral("Error de integridad referencial. No se permite el borrado del grupo ") +
               nombre +
               QStringLiteral(
                   " por que está siendo referenciado. Para poder borrar el grupo debe eliminar las "
                   "referencias al mismo.");
    };
    return BorradoReferencias::Borrar(session, connection, registro, filas, avisar);
}

} // namespace dovra::DatosGrupos
