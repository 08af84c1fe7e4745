/*
 * Reads, saves and deletes the posts in ACCCAR and their tasks in ACCTAR, and supplies the code
 * and description lists that a post is chosen from. ConsultaCargo, LeerFila and Grabacion tie
 * reading to saving: the row as first read travels back with the save, and escribirCargo compares
 * it with the row now stored before writing. GrabarCargo checks the grant, writes the post row and
 * then its tasks under one guard, and returns the task rows that the next save must start from.
 */
#include <personnel/datos_puestos.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/lookups.h>
#include <foundation/session.h>
#include <foundation/write_grant.h>

#include <algorithm>

namespace dovra::DatosPuestos {
namespace {

const QString kTexto = DatabaseTexts::saveFailure();

// The general save text goes with the status; GrabarCargo uses this when no key counter message
// came with the failure.
Resultado falloGrabar(db::Status status) {
    return Resultado::fallo(std::move(status), kTexto);
}

// Appends to the list without clearing it. CargarDepartamentos relies on that to add one more row
// after its first query, so each public loader does its own clear.
db::Status opciones(db::Connection& connection, const QString& sql, const QVariantList& parametros,
                    std::vector<Opcion>& lista) {
    db::Recordset rows;
    db::Status status = rows.open(connection, sql, parametros);
    for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
        lista.push_back({qint32(rows.value(0).toLongLong()), rows.value(1).toString()});
    }
    return status;
}

// Stops at the first column that fails and returns that failure. CAR1COD is left out because the
// key is set only on a new row, by escribirCargo.
db::Status asignar(db::Recordset& rows, const Cargo& cargo) {
    const std::pair<const char*, QVariant> valores[] = {
        {"CARCDES", cargo.CARCDES}, {"GRU2COD", cargo.GRU2COD}, {"CAR2COD", cargo.CAR2COD},
        {"CARCCEA", cargo.CARCCEA}, {"CARCRFA", cargo.CARCRFA}, {"CARCEXR", cargo.CARCEXR},
        {"CARCCAP", cargo.CARCCAP}, {"CARCOBS", cargo.CARCOBS}};
    db::Status status;
    for (const auto& [columna, valor] : valores) {
        if (status.ok()) {
            status = rows.setValue(QString::fromLatin1(columna), valor);
        }
    }
    return status;
}

// Writes the ACCCAR row: a new one, or the one read if it is still as it was read.
db::Status escribirCargo(db::Connection& connection, const Grabacion& grabacion) {
    db::Recordset rows;
    // The query is the one the sheet reads with, so LeerFila can be applied to this row too. For a
    // new post the recordset serves only to receive the added row.
    db::Status status = rows.open(connection, ConsultaCargo(), {grabacion.codigo}, db::LockType::Optimistic);
    if (!status.ok()) {
        return status;
    }
    if (grabacion.leido) {
        // The row existed when it was read, so finding none now means it has gone; adding it again
        // would bring back a deleted post.
        if (rows.eof()) {
            return {db::errors::kRowDeleted,
                    QStringLiteral("El registro ha sido borrado de la base de datos desde otra conexión.")};
        }
        // Refuses the save instead of overwriting someone else's change. Both sides are converted
        // values, so a null text equals an empty one and a null code equals 0.
        if (!(LeerFila(rows) == *grabacion.leido)) {
            return {db::errors::kRowChanged,
                    QStringLiteral("El registro ha sido modificado desde otra conexión después de leerlo.")};
        }
    } else {
        status = rows.addNew();
        if (status.ok()) {
            status = rows.setValue(QStringLiteral("CAR1COD"), grabacion.codigo);
        }
    }
    if (status.ok()) {
        status = asignar(rows, grabacion.cargo);
    }
    // Nothing is sent to the table unless the key and all the columns were accepted.
    return status.ok() ? rows.update() : status;
}

} // namespace

QString Funcionalidad() {
    return QStringLiteral("GRH_CAR");
}

db::Status CargarCargos(db::Connection& connection, std::vector<Opcion>& cargos) {
    cargos.clear();
    return opciones(connection, QStringLiteral("SELECT CAR1COD, CARCDES FROM ACCCAR ORDER BY CAR1COD"), {},
                    cargos);
}

// Only describes the deletion; BorradoReferencias does the work. The dependent statement takes the
// tasks of a post along with it, as ACCTAR.CAR2COD holds the owning post's code.
BorradoReferencias::Resultado BorrarCargos(Session& session, db::Connection& connection,
                                           const std::vector<std::pair<QString, QString>>& filas,
                                           const std::function<void(const QString& mensaje)>& avisar) {
    BorradoReferencias::Registro registro;
    registro.funcionalidad = Funcionalidad();
    registro.tabla = QStringLiteral("ACCCAR");
    registro.clave = QStringLiteral("CAR1COD");
    registro.dependientes = {QStringLiteral("DELETE FROM ACCTAR WHERE CAR2COD = ?")};
    registro.referenciado = [](const QString& nombre) { return DatabaseTexts::referenced(nombre); };
    return BorradoReferencias::Borrar(session, connection, registro, filas, avisar);
}

// Used for reading by the sheet and for writing by escribirCargo. Its columns must include those
// LeerFila reads and asignar sets, so a new field has to be added in all three.
QString ConsultaCargo() {
    return QStringLiteral("SELECT CAR1COD, CARCDES, GRU2COD, CAR2COD, CARCCEA, CARCRFA, CARCEXR, CARCCAP, "
                          "CARCOBS FROM ACCCAR WHERE CAR1COD = ?");
}

// The braces fill Cargo in member order, the order cargoDeLaHoja also follows. Two neighbouring
// texts swapped here would compile and go unnoticed.
Cargo LeerFila(const db::Recordset& registro) {
    const auto texto = [&registro](const char* columna) {
        return registro.value(QString::fromLatin1(columna)).toString();
    };
    const auto codigo = [&registro](const char* columna) {
        return qint32(registro.value(QString::fromLatin1(columna)).toLongLong());
    };
    return {texto("CARCDES"), codigo("GRU2COD"), codigo("CAR2COD"), texto("CARCCEA"),
            texto("CARCRFA"), texto("CARCEXR"),  texto("CARCCAP"),  texto("CARCOBS")};
}

// CAR2COD is the owning post in this table, whereas in ACCCAR the same name holds the post it
// depends on. Sorting by key keeps the tasks in a stable order.
FilasDependientes::Tabla TablaTareas() {
    return {QStringLiteral("ACCTAR"),
            QStringLiteral("TAR1COD"),
            QStringLiteral("CAR2COD"),
            {QStringLiteral("TARCDES")},
            QStringLiteral("TAR1COD")};
}

db::Status LeerTareas(db::Connection& connection, qint32 cargo, QList<FilasDependientes::Fila>& tareas) {
    return FilasDependientes::Leer(connection, TablaTareas(), cargo, tareas);
}

// Lists the groups marked as departments and makes sure the post's own one is among them. With
// propio = 7 and group 7 no longer marked 'T', the second query appends it at the end, outside the
// sort order; with propio = 0 it is not run.
db::Status CargarDepartamentos(db::Connection& connection, qint32 propio,
                               std::vector<Opcion>& departamentos) {
    departamentos.clear();
    db::Status status = opciones(
        connection,
        QStringLiteral("SELECT GRU1COD, GRUCDES FROM ACCGRU WHERE GRUBDEP = 'T' ORDER BY GRUCDES, GRU1COD"),
        {}, departamentos);
    if (status.ok() && propio > 0 &&
        std::none_of(departamentos.begin(), departamentos.end(),
                     [propio](const Opcion& opcion) { return opcion.codigo == propio; })) {
        status = opciones(connection, QStringLiteral("SELECT GRU1COD, GRUCDES FROM ACCGRU WHERE GRU1COD = ?"),
                          {propio}, departamentos);
    }
    return status;
}

// Leaves out the post itself, so it cannot be chosen as its own superior. The sheet passes 0 for a
// new post, which has no code yet.
db::Status CargarDependencias(db::Connection& connection, qint32 cargo, std::vector<Opcion>& cargos) {
    cargos.clear();
    return opciones(connection,
                    QStringLiteral("SELECT CAR1COD, CARCDES FROM ACCCAR WHERE CAR1COD <> ? ORDER BY CAR1COD"),
                    {cargo}, cargos);
}

ResultadoCon<QList<FilasDependientes::Fila>> GrabarCargo(Session& session, db::Connection& connection,
                                                         const Grabacion& grabacion) {
    // The grant is asked for again at save time, before the guard is opened and anything is
    // written.
    if (std::optional<Resultado> sinPermiso = SinPermisoEscritura(
            session, Funcionalidad(),
            QStringLiteral(
                "Acceso denegado. Ya no dispone de permiso para modificar estos datos. Consulte con "
                "el administrador del sistema."))) {
        return *sinPermiso;
    }
    // The save's own level, nested in the caller's transaction when it holds one: a failure undoes only
    // what the save wrote.
    db::TransactionGuard transaccion(connection);
    QList<FilasDependientes::Fila> tareas;
    QString sinClave; // a key counter's own message for its failure
    // The post row goes first: if it was deleted or changed elsewhere, its tasks are not touched.
    db::Status status = escribirCargo(connection, grabacion);
    if (status.ok()) {
        // Each task becomes a list of one value, matching the single data column of TablaTareas:
        // tasks A and B give {{A}, {B}}.
        QList<QVariantList> valores;
        for (const QString& tarea : grabacion.tareas) {
            valores << QVariantList{tarea};
        }
        FilasDependientes::Escritura escritura = FilasDependientes::Reescribir(
            session, connection, TablaTareas(), grabacion.codigo, grabacion.tareasLeidas, valores);
        if (escritura.ok()) {
            tareas = std::move(escritura.value());
        } else {
            status = escritura.resultado().status;
            sinClave = escritura.resultado().mensaje;
        }
    }
    if (status.ok()) {
        // Without this commit the guard undoes both the post row and the tasks when it goes out of
        // scope.
        status = transaccion.commit();
    }
    if (!status.ok()) {
        // The save's own writes go with the guard; the failure is what the user sees.
        return sinClave.isEmpty() ? falloGrabar(status) : Resultado::fallo(status, sinClave);
    }
    // These rows replace tareasLeidas in the sheet, so a second save starts from what is now
    // stored.
    return tareas;
}

} // namespace dovra::DatosPuestos
