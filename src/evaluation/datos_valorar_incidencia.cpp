#include <evaluation/datos_valorar_incidencia.h>

#include <db/connection.h>
#include <db/recordset.h>

#include <QSet>

namespace dovra::DatosValorarIncidencia {
namespace {

// Codes compared as the database compares them, without regard to case.
QSet<QString> conjunto(const QStringList& codigos) {
    QSet<QString> plegados;
    for (const QString& codigo : codigos) {
        plegados.insert(codigo.toCaseFolded());
    }
    return plegados;
}

} // namespace

QString ConsultaIncidencia() {
    return QStringLiteral(
        "SELECT INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCCDES, INCCSOL, CLI2COD, PRO2COD, USU2COD, "
        "DET2USU, INCNGRA, INCNVAR, INCNVAG, INCNVAD, INCDVAR, INCDVAG, INCDVAD, CIN2COD, MOD2USU, INCTMOD, "
        "INCCCOS FROM KALINC WHERE INC1COD = ? AND NOC1COD = 0");
}

db::Status CargarClasesDeTipo(db::Connection& connection, qint16 tipo,
                              QList<QPair<QString, QString>>& clases) {
    db::Recordset filas;
    db::Status status = filas.open(
        connection,
        QStringLiteral(
            "SELECT CIN1COD, CINCDES FROM KALCIN WHERE CINNTIP = 0 OR CINNTIP = ? ORDER BY CIN1COD"),
        {tipo});
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        clases.append({filas.value(0).toString(), filas.value(1).toString()});
    }
    return status;
}

db::Status LeerDecisores(db::Connection& connection, qint32 incidencia, Decisores& decisores) {
    db::Recordset filas;
    db::Status status =
        filas.open(connection,
                   QStringLiteral("SELECT K.USU3COD, U.USUCNOM FROM KALDEC K LEFT JOIN ACCUSU U "
                                  "ON U.USU1COD = K.USU3COD WHERE K.INC3COD = ? ORDER BY K.USU3COD"),
                   {incidencia});
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        decisores.codigos << filas.value(0).toString();
        decisores.nombres << filas.value(1).toString();
    }
    return status;
}

db::Status ReescribirDecisores(db::Connection& connection, qint32 incidencia, const QStringList& leidos,
                               const QStringList& nuevos) {
    const QSet<QString> antes = conjunto(leidos);
    const QSet<QString> despues = conjunto(nuevos);
    if (antes == despues) {
        return db::Status::success();
    }
    for (const QString& codigo : leidos) {
        if (!despues.contains(codigo.toCaseFolded())) {
            if (db::Status status =
                    connection.execute(QStringLiteral("DELETE FROM KALDEC WHERE INC3COD = ? AND USU3COD = ?"),
                                       {incidencia, codigo});
                !status.ok()) {
                return status;
            }
        }
    }
    for (const QString& codigo : nuevos) {
        if (!antes.contains(codigo.toCaseFolded())) {
            if (db::Status status =
                    connection.execute(QStringLiteral("INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (?, ?)"),
                                       {incidencia, codigo});
                !status.ok()) {
                return status;
            }
        }
    }
    connection.addCommitCheck([&connection, incidencia, despues]() -> db::Status {
        Decisores guardados;
        if (db::Status status = LeerDecisores(connection, incidencia, guardados); !status.ok()) {
            return status;
        }
        if (conjunto(guardados.codigos) != despues) {
            return {db::errors::kRowChanged,
                    QStringLiteral("Los decisores de la incidencia han cambiado desde otra conexión.")};
        }
        return db::Status::success();
    });
    return db::Status::success();
}

} // namespace dovra::DatosValorarIncidencia
