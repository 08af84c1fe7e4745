/*
 * Reads and changes the supplier rows of KALPRO and lists the evaluation types of KALTIE. The unit
 * keeps no state: callers bring the connection or an open record set, and database failures return
 * as a status or result. One column list ties the code together, since its order governs both
 * positional reading in Leer and the values bound by Insertar. Escribir only fills the fields of a
 * row and leaves the update to its caller.
 */
#include <suppliers/datos_proveedores.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/row_reader.h>
#include <db/values.h>
#include <foundation/delete_rules.h>
#include <foundation/numeric_text.h>

#include <cmath>
#include <limits>

namespace dovra::DatosProveedores {
namespace {

// Seventeen columns, positions 0 to 16. Adding or moving one means changing Leer and the
// placeholders and values of Insertar to match; a new one also needs an entry in Escribir.
const QString kColumnas = QStringLiteral(
    "PRO1COD, PROCNOM, PROCPEC, PROCTEL, PROCFAX, PROCDIR, PROCCOP, PROCPRO, PROCPOB, PROCNIF, PROCEMA, "
    "PROCWEB, PROCOBS, PRODALT, PRODBAJ, TIE2COD, PROCSUM");

// A null date becomes an empty QVariant, stored as NULL, which the PRODBAJ IS NULL filters depend
// on.
QVariant fecha(const QDate& dia) {
    return dia.isNull() ? QVariant() : QVariant(db::toStoredDate(dia));
}

// donde becomes part of the SQL text with nothing bound, so it must be a fixed clause and not user
// input; empty means all rows. filas is cleared first, so earlier rows do not survive even a
// failed open.
db::Status cargar(db::Connection& connection, const QString& donde, std::vector<ProveedorFila>& filas) {
    filas.clear();
    db::Recordset proveedores;
    db::Status status = proveedores.open(
        connection, QStringLiteral("SELECT %1 FROM KALPRO %2 ORDER BY PRO1COD").arg(kColumnas, donde));
    if (!status.ok()) {
        return status;
    }
    filas.reserve(std::size_t(proveedores.recordCount()));
    for (; !proveedores.eof(); status = proveedores.moveNext()) {
        if (!status.ok()) {
            return status;
        }
        filas.push_back(Leer(proveedores));
    }
    return db::Status::success();
}

} // namespace

QString Funcionalidad() {
    return QStringLiteral("FIC_PRO");
}

QString FuncionalidadTipos() {
    return QStringLiteral("FIC_TIE");
}

// Uses the shared column list so that Leer can read the row; the caller binds the code.
QString ConsultaFicha() {
    return QStringLiteral("SELECT %1 FROM KALPRO WHERE PRO1COD = ?").arg(kColumnas);
}

// By position, in the order of the columns every query of this unit reads: a list of many rows reads no
// field by its name.
ProveedorFila Leer(const db::Recordset& p) {
    const auto texto = [&p](int campo) { return p.value(campo).toString(); };
    ProveedorFila fila;
    fila.PRO1COD = texto(0);
    fila.PROCNOM = texto(1);
    fila.PROCPEC = texto(2);
    fila.PROCTEL = texto(3);
    fila.PROCFAX = texto(4);
    fila.PROCDIR = texto(5);
    fila.PROCCOP = texto(6);
    fila.PROCPRO = texto(7);
    fila.PROCPOB = texto(8);
    fila.PROCNIF = texto(9);
    fila.PROCEMA = texto(10);
    fila.PROCWEB = texto(11);
    fila.PROCOBS = texto(12);
    fila.PRODALT = db::fromStoredDate(p.value(13));
    fila.PRODBAJ = db::fromStoredDate(p.value(14));
    // NULL turns into 0, the value CargarAceptados treats as having no type.
    fila.TIE2COD = p.value(15).toInt();
    fila.PROCSUM = texto(16);
    return fila;
}

// Fields are set by name, so the column order of the record set does not matter here. The first
// failure ends the work with the earlier fields already set, and the caller should then not update
// the row.
db::Status Escribir(db::Recordset& p, const ProveedorFila& fila, bool nuevo) {
    const std::pair<const char*, QVariant> valores[] = {
        {"PROCNOM", fila.PROCNOM},        {"PROCPEC", fila.PROCPEC},        {"PROCTEL", fila.PROCTEL},
        {"PROCFAX", fila.PROCFAX},        {"PROCDIR", fila.PROCDIR},        {"PROCCOP", fila.PROCCOP},
        {"PROCPRO", fila.PROCPRO},        {"PROCPOB", fila.PROCPOB},        {"PROCNIF", fila.PROCNIF},
        {"PROCEMA", fila.PROCEMA},        {"PROCWEB", fila.PROCWEB},        {"PROCOBS", fila.PROCOBS},
        {"PRODALT", fecha(fila.PRODALT)}, {"PRODBAJ", fecha(fila.PRODBAJ)}, {"TIE2COD", fila.TIE2COD},
        {"PROCSUM", fila.PROCSUM}};
    // The key is written only for a new row; on an existing one a different PRO1COD in fila is
    // ignored.
    if (nuevo) {
        if (db::Status status = p.setValue(QStringLiteral("PRO1COD"), fila.PRO1COD); !status.ok()) {
            return status;
        }
    }
    for (const auto& [campo, valor] : valores) {
        if (db::Status status = p.setValue(QString::fromLatin1(campo), valor); !status.ok()) {
            return status;
        }
    }
    return db::Status::success();
}

db::Status CargarProveedores(db::Connection& connection, std::vector<ProveedorFila>& filas) {
    return cargar(connection, {}, filas);
}

db::Status CargarActivos(db::Connection& connection, std::vector<ProveedorFila>& filas) {
    return cargar(connection, QStringLiteral("WHERE PRODBAJ IS NULL"), filas);
}

// All three conditions must hold: type 2 with a text in PROCSUM and no PRODBAJ is listed, type 0
// is not. A NULL in TIE2COD or PROCSUM also excludes the row, because SQL comparisons with NULL
// are not true.
db::Status CargarAceptados(db::Connection& connection, std::vector<ProveedorFila>& filas) {
    return cargar(connection, QStringLiteral("WHERE TIE2COD <> 0 AND PROCSUM <> '' AND PRODBAJ IS NULL"),
                  filas);
}

db::Status CargarTipos(db::Connection& connection, std::vector<TipoEvaluacion>& tipos) {
    tipos.clear();
    db::Recordset filas;
    db::Status status =
        filas.open(connection, QStringLiteral("SELECT TIE1COD, TIECDES FROM KALTIE ORDER BY TIE1COD"));
    // The status is tested before eof, so a failed move ends the loop and is returned; tipos then
    // holds the rows read until that point.
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        tipos.push_back({filas.value(0).toInt(), filas.value(1).toString()});
    }
    return status;
}

// If a code were repeated, the last description would win, as insert replaces the earlier one.
QHash<qint32, QString> DescripcionesTipos(const std::vector<TipoEvaluacion>& tipos) {
    QHash<qint32, QString> descripciones;
    descripciones.reserve(qsizetype(tipos.size()));
    for (const TipoEvaluacion& tipo : tipos) {
        descripciones.insert(tipo.codigo, tipo.descripcion);
    }
    return descripciones;
}

// Proposes the highest code plus one: 3, 12 and 7 give 13, and an empty table gives 1. Gaps are
// not reused and nothing is reserved, so the code may be taken before it is saved. An empty
// optional means that no higher qint32 is left, which is different from a database error.
db::Result<std::optional<qint32>> ProponerCodigo(db::Connection& connection) {
    db::Recordset codigos;
    db::Status status = codigos.open(connection, QStringLiteral("SELECT PRO1COD FROM KALPRO"));
    // A double holds every qint32 exactly and also larger values, so the range can be checked
    // before converting.
    double maximo = 0;
    for (; status.ok() && !codigos.eof(); status = codigos.moveNext()) {
        // Whole numbers, halves to the even neighbour, as the codes were always counted.
        const double valor = std::nearbyint(leadingNumber(codigos.value(0).toString()));
        if (valor > std::numeric_limits<qint32>::max()) {
            return std::optional<qint32>();
        }
        maximo = std::max(maximo, valor);
    }
    if (!status.ok()) {
        return status;
    }
    // With 2147483647 in use, adding one would overflow; with 2147483646 the last code can still
    // be proposed.
    if (maximo >= std::numeric_limits<qint32>::max()) {
        return std::optional<qint32>();
    }
    return std::optional<qint32>(qint32(maximo) + 1);
}

// Leaving out the supplier's own code lets it be saved again under its present name.
db::Result<bool> NombreEnUso(db::Connection& connection, const QString& codigo, const QString& nombre) {
    return db::anyRow(connection,
                      QStringLiteral("SELECT PRO1COD FROM KALPRO WHERE PRO1COD <> ? AND PROCNOM = ?"),
                      {codigo, nombre});
}

db::Result<bool> CodigoEnUso(db::Connection& connection, const QString& codigo) {
    return db::anyRow(connection, QStringLiteral("SELECT PRO1COD FROM KALPRO WHERE PRO1COD = ?"), {codigo});
}

db::Result<bool> Referenciado(db::Connection& connection, const QString& codigo) {
    return referencesTo(connection, codigo, QStringLiteral("KALPRO"));
}

db::Result<bool> Borrar(db::Connection& connection, const QString& codigo) {
    db::Recordset proveedor;
    const db::Status abierto =
        proveedor.open(connection, QStringLiteral("SELECT PRO1COD FROM KALPRO WHERE PRO1COD = ?"), {codigo},
                       db::LockType::Optimistic);
    return db::changeFoundRow(proveedor, abierto, [&proveedor] { return proveedor.deleteCurrent(); });
}

// Switches PRODBAJ between today and NULL. The result has three levels: an error status, an empty
// optional if the code has no row, and otherwise the new value. That value may itself be a null
// QDate, meaning the date was removed, so callers must not take it for a missing row.
db::Result<std::optional<QDate>> CambiarBaja(db::Connection& connection, const QString& codigo) {
    db::Recordset proveedor;
    const db::Status abierto =
        proveedor.open(connection, QStringLiteral("SELECT PRO1COD, PRODBAJ FROM KALPRO WHERE PRO1COD = ?"),
                       {codigo}, db::LockType::Optimistic);
    QDate baja;
    const db::Result<bool> encontrado = db::changeFoundRow(proveedor, abierto, [&] {
        // Position 1 is PRODBAJ in the query above. baja is captured by reference because it is
        // returned after the change.
        baja = proveedor.value(1).isNull() ? QDate::currentDate() : QDate();
        const db::Status status = proveedor.setValue(QStringLiteral("PRODBAJ"), fecha(baja));
        return status.ok() ? proveedor.update() : status;
    });
    if (!encontrado.ok()) {
        return encontrado.status();
    }
    return encontrado.value() ? std::optional<QDate>(baja) : std::nullopt;
}

// A statement, not a record set: a read inside the import's transaction would replay every row it has
// added so far.
db::Status Insertar(db::Connection& connection, const ProveedorFila& fila) {
    // The 17 values must follow kColumnas exactly; most are strings, so two exchanged ones would
    // be stored without any error.
    return connection.execute(
        QStringLiteral("INSERT INTO KALPRO (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(kColumnas),
        {fila.PRO1COD, fila.PROCNOM, fila.PROCPEC, fila.PROCTEL, fila.PROCFAX, fila.PROCDIR, fila.PROCCOP,
         fila.PROCPRO, fila.PROCPOB, fila.PROCNIF, fila.PROCEMA, fila.PROCWEB, fila.PROCOBS,
         fecha(fila.PRODALT), fecha(fila.PRODBAJ), fila.TIE2COD, fila.PROCSUM});
}

} // namespace dovra::DatosProveedores
