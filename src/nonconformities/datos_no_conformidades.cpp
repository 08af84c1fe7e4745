#include <nonconformities/datos_no_conformidades.h>

#include <db/column_texts.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <db/row_reader.h>
#include <db/values.h>

namespace dovra::DatosNoConformidades {
namespace {

// The names by join (each an index seek on the register's key); the aggregates of the actions and
// realisations only when asked, each a grouped subquery over the indexes of KALACC and KALRAC: one query
// for the whole list.
const QString kColumnas =
    QStringLiteral("SELECT I.NOC1NUM, I.INC1COD, I.NOC1COD, I.INCDFEC, I.INCNTIP, "
                   "CASE WHEN I.NOC1COD > 0 THEN I.INCCAUD WHEN I.INCNTIP = 1 THEN C.CLICNOM "
                   "WHEN I.INCNTIP = 2 THEN P.PROCNOM WHEN I.INCNTIP = 3 THEN O.USUCNOM END, "
                   "CASE WHEN I.NOC1COD > 0 THEN I.INCCDET ELSE D.USUCNOM END, "
                   "I.INCNGRA, I.INCNVAR, I.INCNVAG, I.INCNVAD, I.INCDVAR, I.INCDVAG, I.INCDVAD, "
                   "I.INCCDES, I.INCCSOL, I.CIN2COD, K.CINCDES, R.USUCNOM, ");
const QString kNombres = QStringLiteral("FROM KALINC I "
                                        "LEFT JOIN KALCLI C ON I.INCNTIP = 1 AND C.CLI1COD = I.CLI2COD "
                                        "LEFT JOIN KALPRO P ON I.INCNTIP = 2 AND P.PRO1COD = I.PRO2COD "
                                        "LEFT JOIN ACCUSU O ON I.INCNTIP = 3 AND O.USU1COD = I.USU2COD "
                                        "LEFT JOIN ACCUSU D ON D.USU1COD = I.DET2USU "
                                        "LEFT JOIN KALCIN K ON K.CIN1COD = I.CIN2COD "
                                        "LEFT JOIN ACCUSU R ON R.USU1COD = I.REG2USU ");
// The number of actions of each non-conformity.
const QString kAcciones = QStringLiteral(
    "LEFT JOIN (SELECT INC2COD, NOC2COD, COUNT(*) AS N FROM KALACC GROUP BY INC2COD, NOC2COD) A "
    "ON A.INC2COD = I.INC1COD AND A.NOC2COD = I.NOC1COD ");
// For each open action its latest verification date (read from the index of the action's realisations),
// and of these the earliest per non-conformity.
const QString kVencimientos =
    QStringLiteral("LEFT JOIN (SELECT A.INC2COD, A.NOC2COD, "
                   "MIN((SELECT MAX(NULLIF(R.RACDFEV, '')) FROM KALRAC R WHERE R.ACC2COD = A.ACC1COD)) AS U "
                   "FROM KALACC A WHERE COALESCE(A.ACCDFEC, '') = '' GROUP BY A.INC2COD, A.NOC2COD) V "
                   "ON V.INC2COD = I.INC1COD AND V.NOC2COD = I.NOC1COD ");

// The numbers and dates are read on the statement's own text; the class and the registering user, which
// few rows differ in, are made once a text and shared by the rows that hold them.
NoConformidadListada leer(const db::StatementRow& r, db::ColumnTexts& compartidos) {
    NoConformidadListada fila;
    fila.numero = qint32(r.integer(0));
    fila.incidencia = qint32(r.integer(1));
    fila.auditoria = qint32(r.integer(2));
    fila.fecha = db::fromStoredDate(r.utf8(3));
    fila.tipo = qint16(r.integer(4));
    fila.origen = r.text(5);
    fila.detector = r.text(6);
    fila.gravedad = qint16(r.integer(7));
    fila.valoracionResponsable = qint16(r.integer(8));
    fila.valoracionGerente = qint16(r.integer(9));
    fila.valoracionDecisor = qint16(r.integer(10));
    fila.fechaResponsable = db::fromStoredDate(r.utf8(11));
    fila.fechaGerente = db::fromStoredDate(r.utf8(12));
    fila.fechaDecisor = db::fromStoredDate(r.utf8(13));
    fila.descripcion = r.text(14);
    fila.solucion = r.text(15);
    fila.claseCodigo = compartidos.text(r, 16);
    fila.claseDescripcion = compartidos.text(r, 17);
    fila.registrador = compartidos.text(r, 18);
    fila.acciones = qint32(r.integer(19));
    fila.vencimiento = db::fromStoredDate(r.utf8(20));
    return fila;
}

} // namespace

QString Funcionalidad() {
    return QStringLiteral("RCA_NAC");
}

QString ConsultaLista(const Agregados& agregados) {
    return kColumnas + (agregados.acciones ? QStringLiteral("A.N, ") : QStringLiteral("0, ")) +
           (agregados.vencimientos ? QStringLiteral("V.U ") : QStringLiteral("NULL ")) + kNombres +
           (agregados.acciones ? kAcciones : QString()) +
           (agregados.vencimientos ? kVencimientos : QString()) +
           QStringLiteral("WHERE I.NOC1NUM > 0 ORDER BY I.NOC1NUM DESC");
}

db::Status CargarNoConformidades(db::Connection& connection, const Agregados& agregados,
                                 const std::function<void(NoConformidadListada&&)>& fila) {
    // Each value goes straight from the statement into the row handed on.
    db::ColumnTexts compartidos;
    return db::readRows(connection, ConsultaLista(agregados), {},
                        [&](const db::StatementRow& r) { fila(leer(r, compartidos)); });
}

db::Status CargarNoConformidades(db::Connection& connection, const Agregados& agregados,
                                 std::vector<NoConformidadListada>& filas) {
    // A failed read adds no rows.
    const std::size_t antes = filas.size();
    const db::Status status = CargarNoConformidades(
        connection, agregados, [&filas](NoConformidadListada&& fila) { filas.push_back(std::move(fila)); });
    if (!status.ok()) {
        filas.resize(antes);
    }
    return status;
}

db::Status CargarAcciones(db::Connection& connection,
                          QHash<ClaveNoConformidad, QList<AccionExportada>>& acciones) {
    db::Recordset r;
    db::Status status =
        r.open(connection, QStringLiteral("SELECT INC2COD, NOC2COD, ACCDFEA, ACCDFEC, ACCCRES, "
                                          "ACCCACC FROM KALACC ORDER BY INC2COD, NOC2COD, ACC1COD"));
    for (; status.ok() && !r.eof(); status = r.moveNext()) {
        acciones[{r.value(0).toInt(), r.value(1).toInt()}].append(
            {db::fromStoredDate(r.value(2)), db::fromStoredDate(r.value(3)), r.value(4).toString(),
             r.value(5).toString()});
    }
    return status;
}

} // namespace dovra::DatosNoConformidades
