/*
 * Reads and rewrites the rows that belong to one owner in a dependent table described by a Tabla.
 * Leer returns them with the key first. Reescribir takes that result back, refuses if the rows
 * have changed since, then deletes them and inserts the new values under new keys. A last check at
 * commit confirms that the owner has just the rows written.
 */
#include <personnel/filas_dependientes.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/values.h>
#include <foundation/key_counters.h>
#include <foundation/session.h>

#include <QSet>
#include <memory>

namespace dovra::FilasDependientes {
namespace {

// Key first, then the data columns. SELECT and INSERT both use this order, so index 0 of a Fila is
// the key in either direction.
QString columnas(const Tabla& tabla) {
    return (QStringList{tabla.clave} + tabla.datos).join(QStringLiteral(", "));
}

db::Status cambiadas() {
    return {db::errors::kRowChanged,
            QStringLiteral(
                "Las filas del registro han sido modificadas desde otra conexión después de leerlas.")};
}

// Deletes one row read, only while every column still holds what was read.
db::Status borrar(db::Connection& connection, const Tabla& tabla, const Fila& fila) {
    // The conditions follow the order of the row's values, so the row itself serves as the
    // parameter list.
    QStringList condiciones{tabla.clave + QStringLiteral(" = ?")};
    for (const QString& columna : tabla.datos) {
        // IS also matches NULL with NULL, which = would not, and COLLATE BINARY makes a difference
        // in upper or lower case count as a change.
        condiciones << columna + QStringLiteral(" IS ? COLLATE BINARY");
    }
    return connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla.tabla, condiciones.join(QStringLiteral(" AND "))),
        fila);
}

} // namespace

// On failure filas may hold the rows read so far, so the status must be checked before using them.
db::Status Leer(db::Connection& connection, const Tabla& tabla, const QVariant& dueno, QList<Fila>& filas) {
    filas.clear();
    db::Recordset rows;
    db::Status status = rows.open(connection,
                                  QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                      .arg(columnas(tabla), tabla.tabla, tabla.dueno, tabla.orden),
                                  {dueno});
    for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
        Fila fila;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            fila << db::toStoredValue(rows.value(i));
        }
        filas << fila;
    }
    return status;
}

// Undoes nothing when it fails halfway, so the caller must run it in a transaction that it can
// roll back. Each entry of valores follows the order of tabla.datos, without the key.
Escritura Reescribir(Session& session, db::Connection& connection, const Tabla& tabla, const QVariant& dueno,
                     const QList<Fila>& leidas, const QList<QVariantList>& valores) {
    QList<Fila> actuales;
    if (db::Status status = Leer(connection, tabla, dueno, actuales); !status.ok()) {
        return Resultado::fallo(status);
    }
    // Compares number, order and every value of the rows, keys included.
    if (actuales != leidas) {
        return Resultado::fallo(cambiadas());
    }
    for (const Fila& fila : leidas) {
        if (db::Status status = borrar(connection, tabla, fila); !status.ok()) {
            return Resultado::fallo(status);
        }
    }
    QList<Fila> escritas;
    // Shared with the commit check, which runs after this function has returned.
    auto claves = std::make_shared<QSet<qint64>>();
    // One placeholder per data column and two more, for the key and the owner: the six data
    // columns of the titles make eight.
    const QString insercion =
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
            .arg(tabla.tabla, columnas(tabla), tabla.dueno,
                 QStringList(tabla.datos.size() + 2, QStringLiteral("?")).join(QStringLiteral(", ")));
    for (const QVariantList& datos : valores) {
        const Conexion::TakenKey clave = Conexion::ObtenerClaveTecnica(session.cnnConexion, tabla.tabla);
        if (!clave.ok()) {
            return Resultado::fallo(clave.status(), Conexion::MensajeSinClave(clave.status()));
        }
        // Built as Leer builds its rows, so the result can serve as leidas in the next save.
        Fila fila{qlonglong(clave.value())};
        for (const QVariant& valor : datos) {
            fila << db::toStoredValue(valor);
        }
        if (db::Status status = connection.execute(insercion, fila + QVariantList{dueno}); !status.ok()) {
            return Resultado::fallo(status);
        }
        claves->insert(clave.value());
        escritas << fila;
    }
    // Catches rows that another connection added, or that a delete left behind: the keys found
    // must equal the keys written. With no new values, the owner must have no rows at all.
    connection.addCommitCheck([&connection, tabla, dueno, claves]() -> db::Status {
        db::Recordset rows;
        db::Status status = rows.open(
            connection,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(tabla.clave, tabla.tabla, tabla.dueno),
            {dueno});
        QSet<qint64> halladas;
        for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
            halladas.insert(rows.value(0).toLongLong());
        }
        if (!status.ok()) {
            return status;
        }
        return halladas == *claves ? db::Status::success() : cambiadas();
    });
    return escritas;
}

} // namespace dovra::FilasDependientes
