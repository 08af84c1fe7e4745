/*
 * Holds the SQL of the evaluation window: the text that selects one incidence, left to the caller
 * to run, and the read of the classes for a kind.
 */
#include <evaluation/datos_valorar_incidencia.h>

#include <db/connection.h>
#include <db/recordset.h>

namespace dovra::DatosValorarIncidencia {
QString ConsultaIncidencia() {
    return QStringLiteral(
        "SELECT INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCCDES, INCCSOL, CLI2COD, PRO2COD, USU2COD, "
        "DET2USU, INCNGRA, INCNVAR, INCNVAG, INCNVAD, INCDVAR, INCDVAG, INCDVAD, CIN2COD, MOD2USU, INCTMOD, "
        "INCCCOS FROM KALINC WHERE INC1COD = ? AND NOC1COD = 0");
}

db::Status CargarClasesDeTipo(db::Connection& connection, qint16 tipo,
                              QList<QPair<QString, QString>>& clases) {
    db::Recordset filas;
    // For kind 2 this gives the classes stored with CINNTIP 0 or 2.
    db::Status status = filas.open(
        connection,
        QStringLiteral(
            "SELECT CIN1COD, CINCDES FROM KALCIN WHERE CINNTIP = 0 OR CINNTIP = ? ORDER BY CIN1COD"),
        {tipo});
    // A failure midway ends the loop, and the pairs appended so far stay in clases.
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        clases.append({filas.value(0).toString(), filas.value(1).toString()});
    }
    return status;
}

} // namespace dovra::DatosValorarIncidencia
