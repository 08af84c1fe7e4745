/*
 * Reads and rewrites the deciders of an incidence, stored as one KALDEC row per incidence and
 * employee, and lists the employees that can be chosen. ReescribirDecisores takes the list as it
 * was read and the list wanted, writes just the difference and leaves a check for the commit.
 * Lists are compared as sets of case-folded codes, so order, case and repeats do not count as
 * changes.
 */
#include <incidences/datos_decisores.h>

#include <db/connection.h>
#include <db/recordset.h>

#include <QSet>

namespace dovra::DatosDecisores {
namespace {

// Employee codes compare as the file compares them, without case.
QSet<QString> conjunto(const QStringList& codigos) {
    QSet<QString> claves;
    for (const QString& codigo : codigos) {
        claves.insert(codigo.toCaseFolded());
    }
    return claves;
}

// The set must hold folded codes already, as conjunto returns them. What remains keeps its order
// and spelling, because it goes on to the SQL: {"ana", "LUIS"} without {"luis"} leaves {"ana"}.
QStringList sinEstos(const QStringList& codigos, const QSet<QString>& quitar) {
    QStringList quedan;
    for (const QString& codigo : codigos) {
        if (!quitar.contains(codigo.toCaseFolded())) {
            quedan << codigo;
        }
    }
    return quedan;
}

} // namespace

// Offers employees with a null USUDBAJ who appear in ACCGRU at least once. The left join keeps an
// employee without a post in the list, with an empty CARCDES.
db::Status AbrirDecisores(db::Connection& connection, db::Recordset& filas) {
    return filas.open(connection,
                      QStringLiteral("SELECT U.USU1COD, U.USUCNOM, COALESCE(C.CARCDES, '') AS CARCDES "
                                     "FROM ACCUSU U LEFT JOIN ACCCAR C ON C.CAR1COD = U.CAR2COD "
                                     "WHERE U.USUDBAJ IS NULL AND U.USU1COD IN "
                                     "(SELECT USU2COD FROM ACCGRU WHERE USU2COD IS NOT NULL) "
                                     "ORDER BY U.USU1COD"));
}

// A decider whose employee record is gone still comes out, with an empty name, so codigos and
// nombres keep the same length and one index serves both.
db::Status LeerDecisores(db::Connection& connection, qint32 incidencia, Decisores& decisores) {
    decisores = {};
    db::Recordset filas;
    db::Status status = filas.open(connection,
                                   QStringLiteral("SELECT D.USU3COD, COALESCE(U.USUCNOM, '') FROM KALDEC D "
                                                  "LEFT JOIN ACCUSU U ON U.USU1COD = D.USU3COD "
                                                  "WHERE D.INC3COD = ? ORDER BY D.USU3COD"),
                                   {incidencia});
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        decisores.codigos << filas.value(0).toString();
        decisores.nombres << filas.value(1).toString();
    }
    return status;
}

// Joins the names of each incidence in code order: rows (7, Ana) and (7, Luis) give 7 the text
// "Ana, Luis". The hash is not cleared here, so names are added to whatever it already holds. A
// decider without an employee record is left out, unlike in LeerDecisores.
db::Status NombresDecisores(db::Connection& connection, QHash<qint32, QString>& decisores) {
    db::Recordset filas;
    db::Status status =
        filas.open(connection, QStringLiteral("SELECT K.INC3COD, U.USUCNOM FROM KALDEC K, ACCUSU U "
                                              "WHERE U.USU1COD = K.USU3COD ORDER BY K.INC3COD, K.USU3COD"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        // The first row of an incidence creates its empty entry, which is why the separator waits
        // until there is text.
        QString& nombres = decisores[filas.value(0).toInt()];
        if (!nombres.isEmpty()) {
            nombres += QStringLiteral(", ");
        }
        nombres += filas.value(1).toString();
    }
    return status;
}

bool MismosDecisores(const QStringList& unos, const QStringList& otros) {
    return conjunto(unos) == conjunto(otros);
}

db::Status ReescribirDecisores(db::Connection& connection, qint32 incidencia, const QStringList& leidos,
                               const QStringList& nuevos) {
    // Equal lists write nothing and register no commit check, so an untouched list does not fail
    // over a change made elsewhere.
    if (MismosDecisores(leidos, nuevos)) {
        return db::Status::success();
    }
    const QSet<QString> antes = conjunto(leidos);
    const QSet<QString> despues = conjunto(nuevos);
    // From {A, B} to {B, C} this deletes A, the next loop inserts C, and the row of B is not
    // touched.
    for (const QString& codigo : sinEstos(leidos, despues)) {
        if (db::Status status = connection.execute(
                QStringLiteral("DELETE FROM KALDEC WHERE INC3COD = ? AND USU3COD = ?"), {incidencia, codigo});
            !status.ok()) {
            return status;
        }
    }
    // A decider another workstation added meanwhile, as this one does, is one row: the check below
    // accepts the list both wanted.
    for (const QString& codigo : sinEstos(nuevos, antes)) {
        if (db::Status status = connection.execute(
                QStringLiteral("INSERT OR IGNORE INTO KALDEC (INC3COD, USU3COD) VALUES (?, ?)"),
                {incidencia, codigo});
            !status.ok()) {
            return status;
        }
    }
    // Under the write lock the file holds the stored deciders with this change applied: they are the new
    // list only when nobody else changed them in another way since they were read.
    connection.addCommitCheck([&connection, incidencia, despues]() -> db::Status {
        // This runs at the commit, after the function has returned, so the number and the wanted
        // set are captured by value. The connection is captured by reference and must still exist
        // then.
        Decisores guardados;
        if (db::Status status = LeerDecisores(connection, incidencia, guardados); !status.ok()) {
            return status;
        }
        if (conjunto(guardados.codigos) == despues) {
            return db::Status::success();
        }
        return {db::errors::kRowChanged,
                QStringLiteral("Los decisores de la incidencia %1 han sido modificados desde otra conexión "
                               "después de leerlos.")
                    .arg(incidencia)};
    });
    return db::Status::success();
}

} // namespace dovra::DatosDecisores
