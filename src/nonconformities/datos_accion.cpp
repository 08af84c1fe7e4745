/*
 * Loads the corrective actions of one non-conformity with their realisations and writes them back
 * as a whole. Leer fills the list and the set of keys it found in KALACC and KALRAC; Grabar needs
 * that set, because it deletes exactly those rows, inserts the list again under new keys and
 * returns the new set. Rows are thus replaced and never updated in place. A check registered on
 * the connection compares the stored keys with the new ones at commit time, so work saved by
 * another connection in between is noticed.
 */
#include <nonconformities/datos_accion.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/values.h>
#include <foundation/key_counters.h>

#include <QHash>
#include <array>

namespace dovra::AccionesCorrectivas {
namespace {

// An invalid date becomes a null QVariant, so an open action or an unset date is not written as a
// date text.
QVariant guardada(const QDate& dia) {
    return dia.isValid() ? QVariant(db::toStoredDate(dia)) : QVariant();
}

// Counts over all actions together, since Grabar takes one block of keys for every realisation of
// the list.
qsizetype cuantasRealizaciones(const QList<DatosAccion>& acciones) {
    qsizetype total = 0;
    for (const DatosAccion& accion : acciones) {
        total += accion.realizaciones.size();
    }
    return total;
}

// Reads the keys now stored for the non-conformity. The sets are emptied first, and after a
// failure they may be half filled, so they count only when the status is ok.
db::Status clavesGuardadas(db::Connection& connection, qint32 incidencia, qint32 noConformidad,
                           ClavesAcciones& claves) {
    claves = {};
    // Both statements take the same two parameters; the pointer beside each one says which set of
    // the caller's object receives its keys.
    const std::array<std::pair<const char*, QSet<qint32>*>, 2> tablas{{
        {"SELECT ACC1COD FROM KALACC WHERE INC2COD = ? AND NOC2COD = ?", &claves.acciones},
        {"SELECT RAC1COD FROM KALRAC WHERE INC2COD = ? AND NOC2COD = ?", &claves.realizaciones},
    }};
    for (const auto& [sql, conjunto] : tablas) {
        db::Recordset filas;
        db::Status status = filas.open(connection, QLatin1String(sql), {incidencia, noConformidad});
        // A failed moveNext ends the loop with its error still in status, which tells it apart
        // from the normal end of the rows.
        for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
            conjunto->insert(filas.value(0).toInt());
        }
        if (!status.ok()) {
            return status;
        }
    }
    return db::Status::success();
}

// The first key of a block (0 for an empty one), or why there are none.
ResultadoCon<qint32> bloque(db::Connection& principal, const QString& contador, qsizetype cuantas) {
    // With nothing to insert no key is taken from the counter. The 0 never reaches a row, because
    // the loop that would use it has no turns.
    if (cuantas == 0) {
        return 0;
    }
    const Conexion::TakenKey clave = Conexion::ObtenerBloqueClaves(principal, contador, qint32(cuantas));
    if (!clave.ok()) {
        return Resultado::fallo(clave.status(), Conexion::MensajeSinClave(clave.status()));
    }
    return clave.value();
}

} // namespace

// Works in two passes: the actions first, noting the position of each key, then the realisations,
// attached through those positions. Both outputs are emptied at the start and may be partly filled
// when the status is an error.
db::Status Leer(db::Connection& connection, qint32 incidencia, qint32 noConformidad,
                QList<DatosAccion>& acciones, ClavesAcciones& claves) {
    acciones.clear();
    claves = {};
    QHash<qint32, qsizetype> posiciones;
    db::Recordset filas;
    db::Status status =
        filas.open(connection,
                   QStringLiteral("SELECT ACC1COD, ACCDFEA, ACCDFEC, ACCCRES, ACCCACC FROM KALACC "
                                  "WHERE INC2COD = ? AND NOC2COD = ? ORDER BY ACC1COD"),
                   {incidencia, noConformidad});
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        const qint32 clave = filas.value(0).toInt();
        // The size before the append is the index the action is about to get: 0 for the first row,
        // 1 for the second.
        posiciones.insert(clave, acciones.size());
        claves.acciones.insert(clave);
        acciones.append({db::fromStoredDate(filas.value(1)),
                         db::fromStoredDate(filas.value(2)),
                         filas.value(3).toString(),
                         filas.value(4).toString(),
                         {}});
    }
    if (!status.ok()) {
        return status;
    }
    // The outer joins keep a realisation whose user is missing from ACCUSU, and COALESCE gives it
    // an empty name.
    status = filas.open(
        connection,
        QStringLiteral("SELECT R.ACC2COD, R.RAC1COD, COALESCE(R.REA2USU, ''), COALESCE(A.USUCNOM, ''), "
                       "COALESCE(R.VER2USU, ''), COALESCE(V.USUCNOM, ''), R.RACDFPF, R.RACDFEV, "
                       "R.RACCREV FROM KALRAC R "
                       "LEFT JOIN ACCUSU A ON A.USU1COD = R.REA2USU "
                       "LEFT JOIN ACCUSU V ON V.USU1COD = R.VER2USU "
                       "WHERE R.INC2COD = ? AND R.NOC2COD = ? ORDER BY R.ACC2COD, R.RAC1COD"),
        {incidencia, noConformidad});
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        // A realisation whose action is gone is not shown; its key is still the non-conformity's, so the
        // next save removes it.
        claves.realizaciones.insert(filas.value(1).toInt());
        const auto posicion = posiciones.constFind(filas.value(0).toInt());
        if (posicion == posiciones.cend()) {
            continue;
        }
        acciones[*posicion].realizaciones.append(
            {filas.value(2).toString(), filas.value(3).toString(), filas.value(4).toString(),
             filas.value(5).toString(), db::fromStoredDate(filas.value(6)),
             db::fromStoredDate(filas.value(7)), filas.value(8).toString()});
    }
    return status;
}

// Both key blocks are taken through principal before the first delete, so a lack of keys ends the
// save with the old rows untouched. A later failure returns at once with earlier statements
// already run; nothing here commits or rolls back, which is left to the caller.
Grabacion Grabar(db::Connection& connection, db::Connection& principal, qint32 incidencia,
                 qint32 noConformidad, const ClavesAcciones& leidas, const QList<DatosAccion>& acciones) {
    const ResultadoCon<qint32> claveAccion = bloque(principal, QStringLiteral("KALACC"), acciones.size());
    if (!claveAccion.ok()) {
        return claveAccion.resultado();
    }
    const ResultadoCon<qint32> claveRealizacion =
        bloque(principal, QStringLiteral("KALRAC"), cuantasRealizaciones(acciones));
    if (!claveRealizacion.ok()) {
        return claveRealizacion.resultado();
    }
    ClavesAcciones claves;
    db::Status status;
    // The status lives outside the lambda so that the caller of a failed statement can still
    // return its error.
    const auto ejecutar = [&connection, &status](const QString& sql, const QVariantList& valores) {
        status = connection.execute(sql, valores);
        return status.ok();
    };
    // Only the rows this editor read go: another editor's, saved meanwhile, stay for the check below.
    for (const qint32 clave : leidas.realizaciones) {
        if (!ejecutar(QStringLiteral("DELETE FROM KALRAC WHERE RAC1COD = ?"), {clave})) {
            return Resultado::fallo(status);
        }
    }
    // The actions go after the realisations, which refer to them through ACC2COD.
    for (const qint32 clave : leidas.acciones) {
        if (!ejecutar(QStringLiteral("DELETE FROM KALACC WHERE ACC1COD = ?"), {clave})) {
            return Resultado::fallo(status);
        }
    }
    // This key runs on across the actions and is not restarted for each one. With a block from 200
    // and two actions of two and one realisations, the first gets 200 and 201, the second 202.
    qint32 realizacion = claveRealizacion.value();
    for (qsizetype i = 0; i < acciones.size(); ++i) {
        const DatosAccion& accion = acciones[i];
        // The key follows the position in the list: a block starting at 50 gives three actions 50,
        // 51 and 52.
        const qint32 clave = claveAccion.value() + qint32(i);
        if (!ejecutar(
                QStringLiteral("INSERT INTO KALACC (ACC1COD, ACCDFEA, ACCDFEC, ACCCRES, ACCCACC, INC2COD, "
                               "NOC2COD) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {clave, guardada(accion.fecha), guardada(accion.cierre), accion.resultado, accion.accion,
                 incidencia, noConformidad})) {
            return Resultado::fallo(status);
        }
        claves.acciones.insert(clave);
        for (const DatosRealizacion& hecha : accion.realizaciones) {
            if (!ejecutar(QStringLiteral(
                              "INSERT INTO KALRAC (RAC1COD, REA2USU, VER2USU, RACDFPF, RACDFEV, RACCREV, "
                              "INC2COD, NOC2COD, ACC2COD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {realizacion, hecha.realizador, hecha.verificador, guardada(hecha.fechaPrevista),
                           guardada(hecha.fechaVerificacion), hecha.resultado, incidencia, noConformidad,
                           clave})) {
                return Resultado::fallo(status);
            }
            claves.realizaciones.insert(realizacion++);
        }
    }
    // The check copies the new keys but holds the connection by reference. A row added or removed
    // by someone else makes the sets differ: if 50 and 51 were written and 47 is found as well,
    // the check returns kRowChanged.
    connection.addCommitCheck([&connection, incidencia, noConformidad, nuevas = claves]() -> db::Status {
        ClavesAcciones guardadas;
        if (db::Status status = clavesGuardadas(connection, incidencia, noConformidad, guardadas);
            !status.ok()) {
            return status;
        }
        if (guardadas == nuevas) {
            return db::Status::success();
        }
        return {
            db::errors::kRowChanged,
            QStringLiteral("Las acciones correctivas de la no conformidad han sido modificadas desde otra "
                           "conexión después de leerlas.")};
    });
    return claves;
}

// Only the opening date is set, to today. The closing date stays invalid, which Grabar stores as
// null.
DatosAccion AccionNueva() {
    return {QDate::currentDate(), {}, {}, {}, {}};
}

} // namespace dovra::AccionesCorrectivas
