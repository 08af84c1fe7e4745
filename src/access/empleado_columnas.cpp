/*
 * Converts ACCUSU rows to EmpleadoFila and back, and writes an employee with a check against
 * changes made elsewhere. Columns are found by name, so Lista, Leer and Asignar have to name the
 * same ones but need not share an order. Escribir uses all three: it selects Lista, compares
 * through Leer and fills the row through Asignar.
 */
#include <access/empleado_columnas.h>

#include <db/recordset.h>
#include <db/values.h>

#include <array>

namespace dovra::ColumnasEmpleado {
namespace {

QString texto(const db::Recordset& rows, const char* column) {
    return rows.value(QLatin1String(column)).toString();
}

// A NULL number reads as 0.
qint32 numero(const db::Recordset& rows, const char* column) {
    return static_cast<qint32>(rows.value(QLatin1String(column)).toLongLong());
}

QDate fecha(const db::Recordset& rows, const char* column) {
    return db::fromStoredDate(rows.value(QLatin1String(column)));
}

// Only an exact 'T' counts as true; 'F', 't' and NULL all give false.
bool marca(const db::Recordset& rows, const char* column) {
    return rows.value(QLatin1String(column)).toString() == QLatin1String("T");
}

// Needs just three columns, so it serves both the full row in Leer and the short query in
// LeerCuenta.
EstadoCuenta cuentaDe(const db::Recordset& rows) {
    return {marca(rows, "USUBUSU"), numero(rows, "PER2COD"), fecha(rows, "USUDBAJ")};
}

} // namespace

// The password column is left out on purpose of reading; Escribir adds USUCCON to its own query
// because it may set it.
QString Lista() {
    return QStringLiteral("USU1COD, USUCNOM, USUCNIF, USUCNSS, USUCTEL, USUCMOV, USUCDIR, USUCCOP, USUCPRO, "
                          "USUCPOB, USUDFEN, USUCLUN, USUCEMA, USUBUSU, USUDADM, USUDBAJ, CAR2COD, PER2COD");
}

EmpleadoFila Leer(const db::Recordset& rows) {
    EmpleadoFila fila;
    fila.USU1COD = texto(rows, "USU1COD");
    fila.USUCNOM = texto(rows, "USUCNOM");
    fila.USUCNIF = texto(rows, "USUCNIF");
    fila.USUCNSS = texto(rows, "USUCNSS");
    fila.USUCTEL = texto(rows, "USUCTEL");
    fila.USUCMOV = texto(rows, "USUCMOV");
    fila.USUCDIR = texto(rows, "USUCDIR");
    fila.USUCCOP = texto(rows, "USUCCOP");
    fila.USUCPRO = texto(rows, "USUCPRO");
    fila.USUCPOB = texto(rows, "USUCPOB");
    fila.USUDFEN = fecha(rows, "USUDFEN");
    fila.USUCLUN = texto(rows, "USUCLUN");
    fila.USUCEMA = texto(rows, "USUCEMA");
    const EstadoCuenta cuenta = cuentaDe(rows);
    fila.USUBUSU = cuenta.usuario;
    fila.USUDADM = fecha(rows, "USUDADM");
    fila.USUDBAJ = cuenta.baja;
    fila.CAR2COD = numero(rows, "CAR2COD");
    fila.PER2COD = cuenta.perfil;
    return fila;
}

db::Status Asignar(db::Recordset& rows, const EmpleadoFila& fila) {
    // USU1COD is absent, so an edit cannot change an employee's code. The size has to match the
    // number of pairs: a larger one would leave entries with a null column name.
    const std::array<std::pair<const char*, QVariant>, 17> columns{{
        {"USUCNOM", fila.USUCNOM},
        {"USUBUSU", fila.USUBUSU ? QStringLiteral("T") : QStringLiteral("F")},
        {"CAR2COD", fila.CAR2COD},
        {"PER2COD", fila.PER2COD},
        {"USUCNIF", fila.USUCNIF},
        {"USUCNSS", fila.USUCNSS},
        {"USUDFEN", Fecha(fila.USUDFEN)},
        {"USUCLUN", fila.USUCLUN},
        {"USUCDIR", fila.USUCDIR},
        {"USUCCOP", fila.USUCCOP},
        {"USUCPRO", fila.USUCPRO},
        {"USUCPOB", fila.USUCPOB},
        {"USUCTEL", fila.USUCTEL},
        {"USUCMOV", fila.USUCMOV},
        {"USUCEMA", fila.USUCEMA},
        {"USUDADM", Fecha(fila.USUDADM)},
        {"USUDBAJ", Fecha(fila.USUDBAJ)},
    }};
    for (const auto& [column, value] : columns) {
        if (db::Status status = rows.setValue(QLatin1String(column), value); !status.ok()) {
            return status;
        }
    }
    return db::Status::success();
}

// With leida it updates that row, otherwise it adds one. The key comes from leida when there is
// one: if leida has A1 and fila has B2, row A1 is updated and keeps its code.
db::Status Escribir(db::Connection& connection, const std::optional<EmpleadoFila>& leida,
                    const EmpleadoFila& fila, const QString& digestoContrasena) {
    const QString codigo = leida ? leida->USU1COD : fila.USU1COD;
    db::Recordset rows;
    db::Status status =
        rows.open(connection, QStringLiteral("SELECT %1, USUCCON FROM ACCUSU WHERE USU1COD = ?").arg(Lista()),
                  {codigo}, db::LockType::Optimistic);
    if (!status.ok()) {
        return status;
    }
    if (leida) {
        if (rows.eof()) {
            return {db::errors::kRowDeleted,
                    QStringLiteral("El registro ha sido borrado de la base de datos desde otra conexión.")};
        }
        // Compared before any value is set, while the recordset still shows what the database
        // holds.
        if (!(Leer(rows) == *leida)) {
            return {db::errors::kRowChanged,
                    QStringLiteral("El registro ha sido modificado desde otra conexión después de leerlo.")};
        }
    } else {
        status = rows.addNew();
        if (status.ok()) {
            status = rows.setValue(QStringLiteral("USU1COD"), codigo);
        }
        // Without a typed password a new employee has none, so nobody can log in as him yet.
        if (status.ok()) {
            status = rows.setValue(QStringLiteral("USUCCON"), QVariant());
        }
    }
    if (status.ok()) {
        status = Asignar(rows, fila);
    }
    // An empty digest leaves the column alone: an existing employee keeps his password and a new
    // one keeps the NULL set above.
    if (status.ok() && !digestoContrasena.isEmpty()) {
        status = rows.setValue(QStringLiteral("USUCCON"), digestoContrasena);
    }
    // The values set so far are pending, and this single update sends them together.
    return status.ok() ? rows.update() : status;
}

// A null date becomes a null variant, so the column is stored as NULL, which is what the queries
// for current employees test with USUDBAJ IS NULL.
QVariant Fecha(const QDate& fecha) {
    return fecha.isNull() ? QVariant() : QVariant(fecha);
}

// A good status with an empty cuenta means that no employee has this code.
db::Status LeerCuenta(db::Connection& connection, const QString& codigo,
                      std::optional<EstadoCuenta>& cuenta) {
    cuenta.reset();
    db::Recordset rows;
    const db::Status status =
        rows.open(connection,
                  QStringLiteral("SELECT USUBUSU, PER2COD, USUDBAJ FROM ACCUSU WHERE USU1COD = ?"), {codigo});
    if (status.ok() && !rows.eof()) {
        cuenta = cuentaDe(rows);
    }
    return status;
}

} // namespace dovra::ColumnasEmpleado
