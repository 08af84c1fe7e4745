/*
 * Reads and writes the category and state tables through one set of functions, with a Tabla
 * supplying the table and column names. A Tabla without an icon column makes the statements leave
 * that column out or put a constant in its place. Changes to an existing row share one path: abrir
 * opens it by key and db::changeFoundRow applies the change, its Result keeping "row not found"
 * (false) apart from a database error.
 */
#include <agenda_views/categorias_estados_datos.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/delete_rules.h>

namespace dovra::CatalogosAgenda {
namespace {

// The column order is a contract with the callers: 0 is the key, 1 the name and 2 the icon, which
// is there only if the table has one. For categories the text becomes SELECT CAT1COD, CATCDES,
// CATNICO FROM AGECAT WHERE CAT1COD = ?.
db::Status abrir(db::Connection& conexion, const Tabla& tabla, qint32 codigo, db::Recordset& fila) {
    const QString columnas = tabla.icono.isEmpty() ? tabla.clave + QStringLiteral(", ") + tabla.nombre
                                                   : tabla.clave + QStringLiteral(", ") + tabla.nombre +
                                                         QStringLiteral(", ") + tabla.icono;
    return fila.open(conexion,
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columnas, tabla.tabla, tabla.clave),
                     {codigo}, db::LockType::Optimistic);
}

} // namespace

const Tabla& TablaCategorias() {
    // Static, because the window setups keep a pointer to it for as long as they live.
    static const Tabla tabla{QStringLiteral("AGECAT"),  QStringLiteral("CAT1COD"), QStringLiteral("CATCDES"),
                             QStringLiteral("CATNICO"), QStringLiteral("AGE_CAT"), 50};
    return tabla;
}

const Tabla& TablaEstados() {
    // The null icono marks the table as having no icon column; Cargar, Crear and abrir test for
    // it.
    static const Tabla tabla{QStringLiteral("AGEEST"),  QStringLiteral("EST1COD"),
                             QStringLiteral("ESTCDES"), QString(),
                             QStringLiteral("AGE_EST"), 100};
    return tabla;
}

QString NombreNuevo() {
    return QStringLiteral("Sin nombre");
}

QString MensajeReferenciado(const QString& nombre) {
    return DatabaseTexts::referenced(nombre);
}

db::Status LeerDescripciones(db::Connection& conexion, Descripciones& descripciones) {
    db::Recordset rs;
    db::Status status = rs.open(conexion, QStringLiteral("SELECT EST1COD, ESTCDES FROM AGEEST"));
    // The loop step stores the result of moveNext in status, so a failed move ends the loop and is
    // returned instead of passing for the end of the rows. Entries inserted before a failure stay
    // in descripciones.
    for (; status.ok() && !rs.eof(); status = rs.moveNext()) {
        descripciones.estados.insert(rs.value(0).toInt(), rs.value(1).toString());
    }
    if (!status.ok()) {
        return status;
    }
    status = rs.open(conexion, QStringLiteral("SELECT CAT1COD, CATCDES, CATNICO FROM AGECAT"));
    for (; status.ok() && !rs.eof(); status = rs.moveNext()) {
        descripciones.categorias.insert(rs.value(0).toInt(), rs.value(1).toString());
        descripciones.iconos.insert(rs.value(0).toInt(), rs.value(2).toInt());
    }
    return status;
}

db::Status Cargar(db::Connection& conexion, const Tabla& tabla, std::vector<Fila>& filas) {
    // Selecting a literal 0 keeps three columns in the result either way: states are read with
    // SELECT EST1COD, ESTCDES, 0 FROM AGEEST ORDER BY EST1COD. That 0 is not Null, so no state is
    // ever flagged as sinIcono.
    const QString icono = tabla.icono.isEmpty() ? QStringLiteral("0") : tabla.icono;
    db::Recordset rs;
    db::Status status = rs.open(conexion, QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                                              .arg(tabla.clave, tabla.nombre, icono, tabla.tabla));
    // Rows are appended to filas, which is not cleared first.
    for (; status.ok() && !rs.eof(); status = rs.moveNext()) {
        filas.push_back(
            {rs.value(0).toInt(), rs.value(1).toString(), rs.value(2).toInt(), rs.value(2).isNull()});
    }
    return status;
}

// The caller must bring a key already reserved for this table; none is generated here. The name
// starts as NombreNuevo(), which the window also displays without reading the row back.
db::Status Crear(db::Connection& conexion, const Tabla& tabla, qint32 codigo, int icono) {
    if (tabla.icono.isEmpty()) {
        return conexion.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                    .arg(tabla.tabla, tabla.clave, tabla.nombre),
                                {codigo, NombreNuevo()});
    }
    return conexion.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                                .arg(tabla.tabla, tabla.clave, tabla.nombre, tabla.icono),
                            {codigo, NombreNuevo(), icono});
}

db::Result<bool> Renombrar(db::Connection& conexion, const Tabla& tabla, qint32 codigo,
                           const QString& mostrado, const QString& nuevo) {
    db::Recordset fila;
    const db::Status abierta = abrir(conexion, tabla, codigo, fila);
    return db::changeFoundRow(fila, abierta, [&]() -> db::Status {
        // Guards against overwriting another user's rename: if the list shows "Visita" but the
        // table now holds "Visitas", nothing is written and kRowChanged is returned.
        if (fila.value(1).toString() != mostrado) {
            return {db::errors::kRowChanged,
                    QStringLiteral("El registro ha sido modificado desde otra conexión después de leerlo.")};
        }
        const db::Status status = fila.setValue(1, nuevo);
        return status.ok() ? fila.update() : status;
    });
}

// Only categories have an icon, hence the fixed table. Unlike Renombrar, it makes no comparison
// with the value on display.
db::Result<bool> CambiarIcono(db::Connection& conexion, qint32 codigo, int icono) {
    db::Recordset fila;
    const db::Status abierta = abrir(conexion, TablaCategorias(), codigo, fila);
    return db::changeFoundRow(fila, abierta, [&fila, icono] {
        const db::Status status = fila.setValue(2, icono);
        return status.ok() ? fila.update() : status;
    });
}

db::Result<bool> Borrar(db::Connection& conexion, const Tabla& tabla, qint32 codigo,
                        const QString& mostrado) {
    db::Recordset fila;
    const db::Status abierta = abrir(conexion, tabla, codigo, fila);
    return db::changeFoundRow(fila, abierta, [&] {
        // Runs at commit, after this function has returned, so the table name, code and text are
        // captured by value; the connection is held by reference and must outlive the check.
        // Waiting until then lets the test see the other changes of the same transaction.
        conexion.addCommitCheck([&conexion, tabla = tabla.tabla, codigo, mostrado]() -> db::Status {
            if (!BorradoFisicoPermitido(conexion, QString::number(codigo), tabla)) {
                return {db::errors::kIntegrity, MensajeReferenciado(mostrado)};
            }
            return db::Status::success();
        });
        return fila.deleteCurrent();
    });
}

} // namespace dovra::CatalogosAgenda
