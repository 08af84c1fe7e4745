/*
 * Reads, creates, changes and deletes the predefined annotations kept in AGENOP. Reading for the
 * list and reading before a change share one column list and one conversion, Leer, so that
 * Modificar can compare the stored row with the one the user was shown. Failures are not shown
 * here but returned to the caller.
 */
#include <agenda_views/predefinidas_datos.h>

#include <agenda/campo_hora.h>
#include <db/connection.h>
#include <db/recordset.h>

namespace dovra::Predefinidas {
namespace {

// The order matters twice: Leer takes the values by position, and Modificar writes positions 1 to
// 7. A column added or moved here must be matched in both.
const QString kColumnas = QStringLiteral(
    "SELECT NOP1COD, NOPCDES, NOPCNOT, NOPTHOR, EST2COD, CAT2COD, NOPBPRI, NOPBALE FROM AGENOP ");

// Fills the members in their declared order. Only the text "T" counts as true for the two marks;
// anything else, Null included, reads as false.
Predefinida Leer(const db::Recordset& rs) {
    return {rs.value(0).toInt(),
            rs.value(1).toString(),
            rs.value(2).toString(),
            HoraGuardada(rs.value(3)),
            rs.value(4).toInt(),
            rs.value(5).toInt(),
            rs.value(6).toString() == QLatin1String("T"),
            rs.value(7).toString() == QLatin1String("T")};
}

// No hour becomes an empty QVariant, which HoraGuardada reads back as no hour.
QVariant Hora(const Predefinida& fila) {
    return fila.hora ? QVariant(Agenda::TextoHora(*fila.hora)) : QVariant();
}

QString Marca(bool activa) {
    return activa ? QStringLiteral("T") : QStringLiteral("F");
}

} // namespace

std::optional<QTime> HoraGuardada(const QVariant& valor) {
    return valor.isNull() ? std::nullopt : Agenda::LeerHora(valor.toString());
}

// Appends to filas without clearing it. On a failure midway the rows already read stay there, so
// the status has to be checked before relying on them.
db::Status Cargar(db::Connection& conexion, const QString& usuario, std::vector<Predefinida>& filas) {
    db::Recordset rs;
    db::Status status =
        rs.open(conexion, kColumnas + QStringLiteral("WHERE USU2COD = ? ORDER BY NOP1COD"), {usuario});
    for (; status.ok() && !rs.eof(); status = rs.moveNext()) {
        filas.push_back(Leer(rs));
    }
    return status;
}

// The key must already be in nueva.codigo. The owner is written only here; Modificar leaves
// USU2COD as it is.
db::Status Crear(db::Connection& conexion, const QString& usuario, const Predefinida& nueva) {
    return conexion.execute(
        QStringLiteral(
            "INSERT INTO AGENOP (NOP1COD, USU2COD, NOPCDES, NOPCNOT, NOPTHOR, EST2COD, CAT2COD, NOPBPRI, "
            "NOPBALE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {nueva.codigo, usuario, nueva.descripcion, nueva.notas, Hora(nueva), nueva.estado, nueva.categoria,
         Marca(nueva.privada), Marca(nueva.alerta)});
}

// Reads the row again and writes only if it still equals leida. A row that is gone answers
// kRowDeleted and one that differs kRowChanged, which the detail dialog tells apart.
db::Status Modificar(db::Connection& conexion, const Predefinida& leida, const Predefinida& nueva) {
    db::Recordset rs;
    db::Status status = rs.open(conexion, kColumnas + QStringLiteral("WHERE NOP1COD = ?"), {leida.codigo},
                                db::LockType::Optimistic);
    if (!status.ok()) {
        return status;
    }
    if (rs.eof()) {
        return {db::errors::kRowDeleted,
                QStringLiteral("La anotación predefinida ha sido borrada desde otra conexión.")};
    }
    if (!(Leer(rs) == leida)) {
        return {db::errors::kRowChanged,
                QStringLiteral(
                    "La anotación predefinida ha sido modificada desde otra conexión después de leerla.")};
    }
    const QVariantList valores{nueva.descripcion, nueva.notas,          Hora(nueva),        nueva.estado,
                               nueva.categoria,   Marca(nueva.privada), Marca(nueva.alerta)};
    // Field 0 is the key, so value i goes to field i + 1: nueva.estado, at i = 3, goes to field 4,
    // EST2COD. The first failure stops the loop and update is not called.
    for (int i = 0; i < valores.size() && status.ok(); ++i) {
        status = rs.setValue(i + 1, valores[i]);
    }
    return status.ok() ? rs.update() : status;
}

db::Result<bool> Borrar(db::Connection& conexion, qint32 codigo) {
    db::Recordset rs;
    const db::Status abierta =
        rs.open(conexion, QStringLiteral("SELECT NOP1COD FROM AGENOP WHERE NOP1COD = ?"), {codigo},
                db::LockType::Optimistic);
    // The deletion is handed over as a step, together with the status of the opening, for
    // changeFoundRow to decide on.
    return db::changeFoundRow(rs, abierta, [&rs] { return rs.deleteCurrent(); });
}

} // namespace dovra::Predefinidas
