/*
 * Stores the rows of an incidence import in KALINC and KALDEC, and loads the names and codes of
 * the registers those rows refer to. Grabar first counts the non-conformity numbers needed, then
 * takes one block of keys per counter, and escribir inserts the rows in a single transaction.
 * While inserting, escribir collects the codes used, and at the commit comprobar looks each of
 * them up again. The first failure ends the import before the commit completes, with detalle
 * naming the row when the failure belongs to one.
 */
#include <incidences/datos_importacion.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/values.h>
#include <foundation/key_counters.h>
#include <foundation/session.h>
#include <incidences/numeracion_no_conformidad.h>

#include <QDateTime>
#include <QSet>

namespace dovra::DatosImportacion {
namespace {

db::Status leerNombres(db::Connection& connection, const QString& sql,
                       HojaIncidencias::NombresCodigos& nombres) {
    db::Recordset filas;
    db::Status status = filas.open(connection, sql);
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        // The queries select the code first and the name second, while Anadir takes the name
        // first.
        nombres.Anadir(filas.value(1).toString(), filas.value(0).toString());
    }
    return status;
}

// An invalid date becomes a null value, so the column is stored as NULL.
QVariant dia(const QDate& fecha) {
    return fecha.isValid() ? QVariant(db::toStoredDate(fecha)) : QVariant();
}

// One register's codes that the rows hold, checked at the commit against what the file holds.
struct Referencias {
    const char* consulta;
    const char* nombre;
    // Inserting a code again replaces its number, so a code used by several rows is reported with
    // the last of them.
    QHash<QString, qint32> codigos; // code (case folded) to the row's provisional number
};

// Reads the whole register into a set and looks up each collected code there. Both sides are case
// folded, so "C01" in a row matches "c01" in the table.
db::Status comprobar(db::Connection& connection, const Referencias& referencias, QString& detalle) {
    // A register that no row refers to costs no query.
    if (referencias.codigos.isEmpty()) {
        return db::Status::success();
    }
    QSet<QString> existentes;
    db::Recordset filas;
    db::Status status = filas.open(connection, QString::fromLatin1(referencias.consulta));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        existentes.insert(filas.value(0).toString().toCaseFolded());
    }
    if (!status.ok()) {
        return status;
    }
    for (auto it = referencias.codigos.constBegin(); it != referencias.codigos.constEnd(); ++it) {
        if (!existentes.contains(it.key())) {
            // The code shown is the folded key: row 12 with client C01 reads "La incidencia 12
            // nombra al cliente c01, que ya no existe."
            detalle = QStringLiteral("La incidencia %1 nombra %2 %3, que ya no existe.")
                          .arg(it.value())
                          .arg(QString::fromUtf8(referencias.nombre), it.key());
            return {db::errors::kRowDeleted, detalle};
        }
    }
    return db::Status::success();
}

// Writes the rows under the numbers taken: the incidences from numero on, the non-conformities from
// noConformidad on.
db::Status escribir(Session& session, db::Connection& connection,
                    const std::vector<const FilaImportada*>& filas, qint32 numero, qint32 noConformidad,
                    QString& detalle) {
    // One stamp serves the whole import, so its rows share the same time of registration and of
    // modification.
    const QString sello = db::toStoredDateTime(QDateTime::currentDateTime());
    Referencias clientes{"SELECT CLI1COD FROM KALCLI", "al cliente", {}};
    Referencias proveedores{"SELECT PRO1COD FROM KALPRO", "al proveedor", {}};
    Referencias empleados{"SELECT USU1COD FROM ACCUSU", "al empleado", {}};
    Referencias clases{"SELECT CIN1COD FROM KALCIN", "la clase", {}};
    // Opened before the first insert. The early return on a failed row leaves without calling
    // commit(), so no part of the import is committed.
    db::TransactionGuard transaccion(connection);
    db::Status status;
    // Hands out the block one number at a time: starting at 40, the first call gives 40 and the
    // second 41. The parameter itself is the counter, so its state carries over from row to row.
    const NumeracionNoConformidad::SiguienteNumero delBloque = [&noConformidad] {
        return Conexion::TakenKey(noConformidad++);
    };
    for (const FilaImportada* f : filas) {
        const QString origen = f->tipo >= 1 && f->tipo <= 3 ? f->origenCodigo : QString();
        // The arguments must stay the same as in the counting pass of Grabar, which sized the
        // block. Otherwise the rows could use more numbers than were taken, or leave some unused.
        const qint32 nc = NumeracionNoConformidad::Aplicar(f->vr, 0, delBloque).value();
        // The values follow the column list in order, except that NOC1COD is the literal 0 and has
        // no value in the list. Of the three origin columns at most one is filled, the one for the
        // row's kind: kind 2 fills PRO2COD and leaves CLI2COD and USU2COD null.
        status = connection.execute(
            QStringLiteral(
                "INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, CLI2COD, PRO2COD, "
                "USU2COD, DET2USU, INCNGRA, INCNVAR, INCNVAG, INCNVAD, INCDVAR, INCDVAG, INCDVAD, "
                "INCCDES, INCCSOL, CIN2COD, REG2USU, INCTREG, MOD2USU, INCTMOD) "
                "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {numero,
             nc,
             dia(f->fecha),
             f->tipo >= 1 && f->tipo <= 3 ? f->tipo : 0,
             f->tipo == 1 ? QVariant(origen) : QVariant(),
             f->tipo == 2 ? QVariant(origen) : QVariant(),
             f->tipo == 3 ? QVariant(origen) : QVariant(),
             f->detectorCodigo,
             f->gravedad,
             f->vr,
             f->vg,
             f->vd,
             dia(f->fechaVR),
             dia(f->fechaVG),
             dia(f->fechaVD),
             f->descripcion,
             f->solucion,
             f->claseCodigo,
             session.strUsuario,
             sello,
             session.strUsuario,
             sello});
        // The status is part of the condition, so no decider is written when the incidence itself
        // failed.
        for (int i = 0; status.ok() && i < f->decisoresCodigos.size(); ++i) {
            status = connection.execute(QStringLiteral("INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (?, ?)"),
                                        {numero, f->decisoresCodigos[i]});
            empleados.codigos.insert(f->decisoresCodigos[i].toCaseFolded(), f->numero);
        }
        if (!status.ok()) {
            // Names the row by its provisional number, the one it has in the import, and not by
            // the key taken from the block.
            detalle = QStringLiteral("Incidencia %1.").arg(f->numero);
            return status;
        }
        // The origin's kind decides which register must still hold it. Employees also collect the
        // detector and the deciders, so one read of ACCUSU covers the three uses.
        Referencias* registro = f->tipo == 1   ? &clientes
                                : f->tipo == 2 ? &proveedores
                                : f->tipo == 3 ? &empleados
                                               : nullptr;
        if (registro && !origen.isEmpty()) {
            registro->codigos.insert(origen.toCaseFolded(), f->numero);
        }
        empleados.codigos.insert(f->detectorCodigo.toCaseFolded(), f->numero);
        // An incidence may have no class; an empty code is not collected, or the check would look
        // for a class without a code.
        if (!f->claseCodigo.isEmpty()) {
            clases.codigos.insert(f->claseCodigo.toCaseFolded(), f->numero);
        }
        ++numero;
    }
    // The check refers to local registers and to detalle by reference. That holds because commit()
    // is called below, while they still exist.
    connection.addCommitCheck([&connection, &clientes, &proveedores, &empleados, &clases, &detalle] {
        for (const Referencias* referencias : {&clientes, &proveedores, &empleados, &clases}) {
            if (db::Status status = comprobar(connection, *referencias, detalle); !status.ok()) {
                return status;
            }
        }
        return db::Status::success();
    });
    return transaccion.commit();
}

} // namespace

QString Funcionalidad() {
    return QStringLiteral("INC_IMP");
}

// Each query runs only if the one before succeeded, and the first failure is returned. Records
// that are no longer active are loaded too, as none of the queries filters them out, so a sheet
// can still name them. Clients, suppliers and employees are entered by name to find the code,
// classes by code to find the description.
db::Status CargarRegistros(db::Connection& connection, HojaIncidencias::Registros& registros) {
    db::Status status =
        leerNombres(connection, QStringLiteral("SELECT CLI1COD, CLICNOM FROM KALCLI"), registros.clientes);
    if (status.ok()) {
        status = leerNombres(connection, QStringLiteral("SELECT PRO1COD, PROCNOM FROM KALPRO"),
                             registros.proveedores);
    }
    if (status.ok()) {
        status = leerNombres(connection, QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU"),
                             registros.empleados);
    }
    db::Recordset clases;
    if (status.ok()) {
        status = clases.open(connection, QStringLiteral("SELECT CIN1COD, CINCDES FROM KALCIN"));
    }
    for (; status.ok() && !clases.eof(); status = clases.moveNext()) {
        registros.clases.emplace(clases.value(0).toString(), clases.value(1).toString());
    }
    return status;
}

Resultado Grabar(Session& session, db::Connection& connection, const std::vector<const FilaImportada*>& filas,
                 QString& detalle) {
    // Nothing to store counts as done, and no keys are asked for.
    if (filas.empty()) {
        return Resultado::hecho();
    }
    // The numbering rule decides which new rows take a non-conformity number; the numbers come from one
    // block, so a first pass only counts them.
    qint32 conformidades = 0;
    // The 1 returned is just a valid key to satisfy the rule; what matters in this pass is how
    // often it is called.
    const NumeracionNoConformidad::SiguienteNumero contar = [&conformidades] {
        ++conformidades;
        return Conexion::TakenKey(1);
    };
    for (const FilaImportada* fila : filas) {
        static_cast<void>(NumeracionNoConformidad::Aplicar(fila->vr, 0, contar));
    }
    // Both blocks are taken on the session's connection before escribir opens its transaction on
    // the connection passed in. The value is the first number of the block: three rows and a value
    // of 501 give 501, 502 and 503.
    const Conexion::TakenKey incidencias =
        Conexion::ObtenerBloqueClaves(session.cnnConexion, QStringLiteral("KALINC"), qint32(filas.size()));
    if (!incidencias.ok()) {
        return Resultado::fallo(incidencias.status(), Conexion::MensajeSinClave(incidencias.status()));
    }
    // When no row needs a number the counter is left alone, and the 0 merely fills the place of a
    // block that nothing draws on.
    const Conexion::TakenKey noConformidades =
        conformidades > 0 ? Conexion::ObtenerBloqueClaves(session.cnnConexion,
                                                          NumeracionNoConformidad::Contador(), conformidades)
                          : Conexion::TakenKey(0);
    if (!noConformidades.ok()) {
        return Resultado::fallo(noConformidades.status(),
                                Conexion::MensajeSinClave(noConformidades.status()));
    }
    const db::Status status =
        escribir(session, connection, filas, incidencias.value(), noConformidades.value(), detalle);
    return status.ok() ? Resultado::hecho() : Resultado::fallo(status);
}

} // namespace dovra::DatosImportacion
