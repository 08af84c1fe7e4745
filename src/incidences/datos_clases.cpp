/*
 * Gives access to the incidence classes kept in KALCIN: the whole list, one record through an open
 * recordset, lookups by code, insertion and deletion. Leer takes its columns by position, so the
 * select lists of ConsultaFicha and CargarClases must keep the order code, description, kind.
 * Failures go back to the caller as a db::Status or db::Result.
 */
#include <incidences/datos_clases.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/row_reader.h>

namespace dovra::DatosClases {

QString Funcionalidad() {
    return QStringLiteral("FIC_CIN");
}

QString ConsultaFicha() {
    return QStringLiteral("SELECT CIN1COD, CINCDES, CINNTIP FROM KALCIN WHERE CIN1COD = ?");
}

ClaseFila Leer(const db::Recordset& c) {
    return {c.value(0).toString(), c.value(1).toString(), qint16(c.value(2).toInt())};
}

// The code is written only for a new row, so an edit through here cannot rename a class. The first
// setValue that fails ends the work with its status.
db::Status Escribir(db::Recordset& c, const ClaseFila& fila, bool nuevo) {
    if (nuevo) {
        if (db::Status status = c.setValue(QStringLiteral("CIN1COD"), fila.CIN1COD); !status.ok()) {
            return status;
        }
    }
    db::Status status = c.setValue(QStringLiteral("CINCDES"), fila.CINCDES);
    return status.ok() ? c.setValue(QStringLiteral("CINNTIP"), fila.CINNTIP) : status;
}

db::Status CargarClases(db::Connection& connection, std::vector<ClaseFila>& filas) {
    filas.clear();
    db::Recordset clases;
    db::Status status = clases.open(
        connection, QStringLiteral("SELECT CIN1COD, CINCDES, CINNTIP FROM KALCIN ORDER BY CIN1COD"));
    if (status.ok()) {
        filas.reserve(std::size_t(clases.recordCount()));
    }
    // A failed moveNext also ends the loop, so filas can hold part of the list when the status is
    // not ok.
    for (; status.ok() && !clases.eof(); status = clases.moveNext()) {
        filas.push_back(Leer(clases));
    }
    return status;
}

db::Result<bool> CodigoEnUso(db::Connection& connection, const QString& codigo) {
    return db::anyRow(connection, QStringLiteral("SELECT CIN1COD FROM KALCIN WHERE CIN1COD = ?"), {codigo});
}

// Looks for an incidence in KALINC that carries the class in CIN2COD. Borrar does not ask this
// itself, so a caller that must keep used classes asks here first.
db::Result<bool> Referenciada(db::Connection& connection, const QString& codigo) {
    return db::anyRow(connection, QStringLiteral("SELECT INC1COD FROM KALINC WHERE CIN2COD = ?"), {codigo});
}

db::Result<bool> Borrar(db::Connection& connection, const QString& codigo) {
    db::Recordset clase;
    const db::Status abierta =
        clase.open(connection, QStringLiteral("SELECT CIN1COD FROM KALCIN WHERE CIN1COD = ?"), {codigo},
                   db::LockType::Optimistic);
    return db::changeFoundRow(clase, abierta, [&clase] { return clase.deleteCurrent(); });
}

db::Status Insertar(db::Connection& connection, const ClaseFila& fila) {
    return connection.execute(
        QStringLiteral("INSERT INTO KALCIN (CIN1COD, CINCDES, CINNTIP) VALUES (?, ?, ?)"),
        {fila.CIN1COD, fila.CINCDES, fila.CINNTIP});
}

} // namespace dovra::DatosClases
