#include <evaluation/datos_valoracion.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/row_reader.h>
#include <db/values.h>

namespace dovra::DatosValoracion {
namespace {

// The incidences; their names come from the maps read once per fill (a join per row would compare every
// code under the collation).
const QString kIncidencias =
    QStringLiteral("SELECT I.INC1COD, I.INCDFEC, I.INCNTIP, "
                   "CASE I.INCNTIP WHEN 1 THEN I.CLI2COD WHEN 2 THEN I.PRO2COD WHEN 3 THEN I.USU2COD END, "
                   "I.DET2USU, I.INCNGRA, I.INCNVAR, I.INCNVAG, I.INCNVAD, I.INCDVAR, I.INCDVAG, I.INCDVAD, "
                   "I.INCCDES, I.INCCSOL, I.CIN2COD, I.REG2USU, I.INCCCOS "
                   "FROM KALINC I WHERE I.INC1COD > 0 ");

// The members of the groups a user heads: listed in the group, or holding a position of the group;
// leavers and employees who are not application users count alike.
const QString kDelDecisor = QStringLiteral(
    "AND (I.USU2COD IN (SELECT USU FROM MIEMBROS) OR I.DET2USU IN (SELECT USU FROM MIEMBROS)) ");
const QString kOrden = QStringLiteral("ORDER BY I.INC1COD DESC");
const QString kMiembros =
    QStringLiteral("WITH MIEMBROS (USU) AS ("
                   "SELECT Y.USU3COD FROM ACCUYG Y, ACCGRU G WHERE Y.GRU3COD = G.GRU1COD AND G.USU2COD = ? "
                   "UNION SELECT U.USU1COD FROM ACCUSU U, ACCCAR A, ACCGRU G "
                   "WHERE A.CAR1COD = U.CAR2COD AND G.GRU1COD = A.GRU2COD AND G.USU2COD = ?) ");

qint16 numero(const QVariant& valor) {
    return qint16(valor.toInt());
}

// Names by code: by the code as stored, which is how an incidence almost always holds it, and by the code
// folded as the database compares codes, for the rest.
struct Nombres {
    QHash<QString, QString> exactos;
    QHash<QString, QString> plegados;
};

db::Status leerNombres(db::Connection& connection, const QString& sql, Nombres& nombres) {
    db::Recordset filas;
    db::Status status = filas.open(connection, sql);
    if (status.ok()) {
        nombres.exactos.reserve(filas.recordCount());
        nombres.plegados.reserve(filas.recordCount());
    }
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        const QString codigo = filas.value(0).toString();
        const QString nombre = filas.value(1).toString();
        nombres.exactos.insert(codigo, nombre);
        nombres.plegados.insert(codigo.toCaseFolded(), nombre);
    }
    return status;
}

struct Registros {
    Nombres clientes;
    Nombres proveedores;
    Nombres empleados;
    Nombres clases;
};

db::Status leerRegistros(db::Connection& connection, Registros& registros) {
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
    if (status.ok()) {
        status =
            leerNombres(connection, QStringLiteral("SELECT CIN1COD, CINCDES FROM KALCIN"), registros.clases);
    }
    return status;
}

QString nombre(const Nombres& nombres, const QString& codigo) {
    if (codigo.isEmpty()) {
        return {};
    }
    const auto exacto = nombres.exactos.constFind(codigo);
    return exacto != nombres.exactos.cend() ? *exacto : nombres.plegados.value(codigo.toCaseFolded());
}

IncidenciaValorada leer(const db::StatementRow& r, const Registros& registros) {
    IncidenciaValorada fila;
    fila.numero = r.value(0).toInt();
    fila.fecha = db::fromStoredDate(r.value(1));
    fila.tipo = numero(r.value(2));
    fila.origenCodigo = r.value(3).toString();
    const Nombres* origenes = fila.tipo == 1   ? &registros.clientes
                              : fila.tipo == 2 ? &registros.proveedores
                              : fila.tipo == 3 ? &registros.empleados
                                               : nullptr;
    fila.origenNombre = origenes ? nombre(*origenes, fila.origenCodigo) : QString();
    fila.detectorCodigo = r.value(4).toString();
    fila.detectorNombre = nombre(registros.empleados, fila.detectorCodigo);
    fila.gravedad = numero(r.value(5));
    fila.valoracionResponsable = numero(r.value(6));
    fila.valoracionGerente = numero(r.value(7));
    fila.valoracionDecisor = numero(r.value(8));
    fila.fechaResponsable = db::fromStoredDate(r.value(9));
    fila.fechaGerente = db::fromStoredDate(r.value(10));
    fila.fechaDecisor = db::fromStoredDate(r.value(11));
    fila.descripcion = r.value(12).toString();
    fila.solucion = r.value(13).toString();
    fila.claseCodigo = r.value(14).toString();
    fila.claseDescripcion = nombre(registros.clases, fila.claseCodigo);
    fila.registradorNombre = nombre(registros.empleados, r.value(15).toString());
    fila.coste = r.value(16).toString();
    return fila;
}

db::Status leerPares(db::Connection& connection, const QString& sql, QList<QPair<QString, QString>>& pares) {
    db::Recordset filas;
    db::Status status = filas.open(connection, sql);
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        pares.append({filas.value(0).toString(), filas.value(1).toString()});
    }
    return status;
}

} // namespace

QString Funcionalidad() {
    return QStringLiteral("RCA_VAL");
}

QString ConsultaIncidencias() {
    return kIncidencias + kOrden;
}

db::Status CargarIncidencias(db::Connection& connection, qint16 rol, const QString& usuario,
                             const std::function<void(IncidenciaValorada&&)>& fila) {
    Registros registros;
    if (db::Status status = leerRegistros(connection, registros); !status.ok()) {
        return status;
    }
    const bool decisor = rol == Rol::kDecisor;
    // Each value goes straight from the statement into the row handed on.
    return db::readRows(connection,
                        decisor ? kMiembros + kIncidencias + kDelDecisor + kOrden : ConsultaIncidencias(),
                        decisor ? QVariantList{usuario, usuario} : QVariantList{},
                        [&](const db::StatementRow& incidencia) { fila(leer(incidencia, registros)); });
}

db::Status CargarIncidencias(db::Connection& connection, qint16 rol, const QString& usuario,
                             std::vector<IncidenciaValorada>& filas) {
    // A failed read adds no rows.
    const std::size_t antes = filas.size();
    const db::Status status = CargarIncidencias(
        connection, rol, usuario, [&filas](IncidenciaValorada&& fila) { filas.push_back(std::move(fila)); });
    if (!status.ok()) {
        filas.resize(antes);
    }
    return status;
}

db::Status CargarOrigenes(db::Connection& connection, qint16 tipo, QList<QPair<QString, QString>>& origenes) {
    switch (tipo) {
    case 1:
        return leerPares(connection, QStringLiteral("SELECT CLI1COD, CLICNOM FROM KALCLI ORDER BY CLI1COD"),
                         origenes);
    case 2:
        return leerPares(connection, QStringLiteral("SELECT PRO1COD, PROCNOM FROM KALPRO ORDER BY PRO1COD"),
                         origenes);
    case 3:
        return leerPares(connection, QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU ORDER BY USU1COD"),
                         origenes);
    default:
        return db::Status::success();
    }
}

db::Status CargarClases(db::Connection& connection, QList<QPair<QString, QString>>& clases) {
    return leerPares(connection, QStringLiteral("SELECT CIN1COD, CINCDES FROM KALCIN ORDER BY CIN1COD"),
                     clases);
}

} // namespace dovra::DatosValoracion
