/*
 * Creates, renames and deletes evaluation types, the rows of KALTIE. Crear inserts a row directly
 * under the placeholder name. Renombrar and Borrar first open the row by its code and pass the
 * recordset and the outcome of that open to db::changeFoundRow, with the change itself as a
 * lambda. Both refuse on a conflict with another connection: a rename before it writes, a deletion
 * through a check left for the commit.
 */
#include <suppliers/datos_tipos.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/delete_rules.h>

#include <optional>

namespace dovra::DatosTipos {
namespace {

db::Status abrir(db::Connection& connection, qint32 codigo, db::Recordset& tipo) {
    return tipo.open(connection, QStringLiteral("SELECT TIE1COD, TIECDES FROM KALTIE WHERE TIE1COD = ?"),
                     {codigo}, db::LockType::Optimistic);
}

} // namespace

QString NombreNuevo() {
    return QStringLiteral("Sin nombre");
}

db::Status Crear(db::Connection& connection, qint32 codigo) {
    return connection.execute(QStringLiteral("INSERT INTO KALTIE (TIE1COD, TIECDES) VALUES (?, ?)"),
                              {codigo, NombreNuevo()});
}

db::Result<bool> Renombrar(db::Connection& connection, qint32 codigo, const QString& mostrado,
                           const QString& nombre) {
    db::Recordset tipo;
    const db::Status abierto = abrir(connection, codigo, tipo);
    return db::changeFoundRow(tipo, abierto, [&]() -> db::Status {
        // If the list showed "A" and the row now holds "B", nothing is written and the caller gets
        // kRowChanged.
        if (tipo.value(1).toString() != mostrado) {
            return {db::errors::kRowChanged,
                    QStringLiteral("El tipo ha sido modificado desde otra conexión después de leerlo.")};
        }
        const db::Status status = tipo.setValue(1, nombre);
        return status.ok() ? tipo.update() : status;
    });
}

db::Result<bool> Referenciado(db::Connection& connection, qint32 codigo) {
    return referencesTo(connection, QString::number(codigo), QStringLiteral("KALTIE"));
}

db::Result<bool> Borrar(db::Connection& connection, qint32 codigo) {
    db::Recordset tipo;
    const db::Status abierto = abrir(connection, codigo, tipo);
    return db::changeFoundRow(tipo, abierto, [&] {
        // The check can run after Borrar has returned, so codigo is copied into it; connection is
        // held by reference.
        connection.addCommitCheck([&connection, codigo]() -> db::Status {
            const db::Result<bool> referenciado = Referenciado(connection, codigo);
            // A lookup that fails counts as a reference found and refuses the deletion.
            if (!referenciado.ok() || referenciado.value()) {
                return {db::errors::kIntegrity,
                        QStringLiteral("Un proveedor ha recibido el tipo de evaluación %1, que se borraba.")
                            .arg(codigo)};
            }
            return db::Status::success();
        });
        return tipo.deleteCurrent();
    });
}

} // namespace dovra::DatosTipos
