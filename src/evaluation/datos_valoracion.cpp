#include <evaluation/datos_valoracion.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/row_reader.h>
#include <db/text_table.h>
#include <db/values.h>

#include <QByteArray>
#include <QHash>
#include <utility>
#include <vector>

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

// Names by code: by the code's text as stored, which is how an incidence almost always holds it, with the
// code itself, which the rows holding it share; and by the code folded as the database compares codes, for
// the rest, made when a row first needs it.
struct Nombres {
    struct Registro {
        QString codigo;
        QString nombre;
    };
    db::TextTable<Registro, 64> porTexto; // a slot a cache line
    QHash<QString, QString> plegados;
    bool plegadosHechos = false;
    QHash<QByteArray, Registro> otros; // by the stored text, the codes of no register's exact text

    // A register read; a later code of one text replaces the earlier.
    void guardar(QByteArrayView codigo, QString nombre) {
        Registro registro{QString::fromUtf8(codigo), std::move(nombre)};
        if (!porTexto.keep(codigo, registro)) {
            otros.insert(codigo.toByteArray(), std::move(registro));
        }
    }

    // The code a row holds, as its text, and the name it stands for; null for no code. It stands until the
    // next look-up.
    const Registro* buscar(QByteArrayView utf8) {
        if (utf8.isEmpty()) {
            return nullptr;
        }
        if (const Registro* exacto = porTexto.find(utf8)) {
            return exacto;
        }
        const QByteArray texto = utf8.toByteArray();
        if (const auto visto = otros.constFind(texto); visto != otros.cend()) {
            return &*visto;
        }
        if (!plegadosHechos) {
            porTexto.forEach([this](const Registro& registro) {
                plegados.insert(registro.codigo.toCaseFolded(), registro.nombre);
            });
            plegadosHechos = true;
        }
        QString codigo = QString::fromUtf8(utf8);
        QString nombre = plegados.value(codigo.toCaseFolded());
        return &*otros.insert(texto, {std::move(codigo), std::move(nombre)});
    }
};

db::Status leerNombres(db::Connection& connection, const QString& sql, Nombres& nombres) {
    return db::readRows(connection, sql, {},
                        [&](const db::StatementRow& fila) { nombres.guardar(fila.utf8(0), fila.text(1)); });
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

// The numbers and dates are read on the statement's own text, the codes through the maps of names, so
// that only the texts of the incidence itself are made for its row.
IncidenciaValorada leer(const db::StatementRow& r, Registros& registros) {
    IncidenciaValorada fila;
    fila.numero = qint32(r.integer(0));
    fila.fecha = db::fromStoredDate(r.utf8(1));
    fila.tipo = qint16(r.integer(2));
    Nombres* origenes = fila.tipo == 1   ? &registros.clientes
                        : fila.tipo == 2 ? &registros.proveedores
                        : fila.tipo == 3 ? &registros.empleados
                                         : nullptr;
    if (!origenes) {
        fila.origenCodigo = r.text(3);
    } else if (const Nombres::Registro* origen = origenes->buscar(r.utf8(3))) {
        fila.origenCodigo = origen->codigo;
        fila.origenNombre = origen->nombre;
    }
    if (const Nombres::Registro* detector = registros.empleados.buscar(r.utf8(4))) {
        fila.detectorCodigo = detector->codigo;
        fila.detectorNombre = detector->nombre;
    }
    fila.gravedad = qint16(r.integer(5));
    fila.valoracionResponsable = qint16(r.integer(6));
    fila.valoracionGerente = qint16(r.integer(7));
    fila.valoracionDecisor = qint16(r.integer(8));
    fila.fechaResponsable = db::fromStoredDate(r.utf8(9));
    fila.fechaGerente = db::fromStoredDate(r.utf8(10));
    fila.fechaDecisor = db::fromStoredDate(r.utf8(11));
    fila.descripcion = r.text(12);
    fila.solucion = r.text(13);
    if (const Nombres::Registro* clase = registros.clases.buscar(r.utf8(14))) {
        fila.claseCodigo = clase->codigo;
        fila.claseDescripcion = clase->nombre;
    }
    if (const Nombres::Registro* registrador = registros.empleados.buscar(r.utf8(15))) {
        fila.registradorNombre = registrador->nombre;
    }
    fila.coste = r.text(16);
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
