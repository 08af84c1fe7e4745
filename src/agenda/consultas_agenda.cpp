/*
 * Answers small read-only questions about the agenda tables: the text, icon or code of a category
 * or state, the neighbour of an annotation in time, and whether the session's user may see an
 * annotation. The simple lookups send one parameterised SELECT through primerValor and convert the
 * QVariant, so a missing row, a Null and a failed query come out alike, as 0 or an empty text. The
 * neighbour search needs two queries, one for the current row's date and owner and one for the
 * nearest row. No state is kept between calls.
 */
#include <agenda/consultas_agenda.h>

#include <db/recordset.h>
#include <foundation/session.h>

namespace dovra::Agenda {
namespace {

// The first column of the first row, or an invalid value when there is none, it is Null or the
// question failed.
QVariant primerValor(Session& session, const QString& sql, const QVariantList& valores) {
    db::Recordset rs;
    if (!rs.open(session.cnnConexion, sql, valores).ok() || rs.eof()) {
        return {};
    }
    return rs.value(0);
}

// A value that does not convert to a number gives 0, which callers cannot tell from a stored 0.
qint32 comoCodigo(const QVariant& valor) {
    bool ok = false;
    const qint32 codigo = valor.toInt(&ok);
    return ok ? codigo : 0;
}

QString comoTexto(const QVariant& valor) {
    return valor.isNull() ? QString() : valor.toString();
}

// Whether the user given may see another row whose owner and private flag are these.
const QString kVisible = QStringLiteral("(COALESCE(NOTBPRI, '') <> 'T' OR USU2COD = ?)");

// Steps through one owner's annotations in the order (NOTTDAT, NOT1COD). The code breaks ties
// between equal dates: with rows (9:00, 4), (9:00, 7) and (10:00, 2), the one after 4 is 7 and the
// one after 7 is 2. The answer is -1 when there is no neighbour or a query fails.
qint32 vecina(Session& session, qint32 lonCodigo, bool siguiente) {
    db::Recordset actual;
    if (!actual
             .open(session.cnnConexion,
                   QStringLiteral("SELECT NOTTDAT, USU2COD FROM AGENOT WHERE NOT1COD = ?"), {lonCodigo})
             .ok() ||
        actual.eof()) {
        return -1;
    }
    const QVariant fecha = actual.value(0);
    const QVariant propietario = actual.value(1);
    const QString sql =
        siguiente ? QStringLiteral(
                        "SELECT NOT1COD FROM AGENOT WHERE (NOTTDAT > ? OR (NOTTDAT = ? AND NOT1COD > ?)) "
                        "AND USU2COD = ? AND %1 ORDER BY NOTTDAT, NOT1COD LIMIT 1")
                  : QStringLiteral(
                        "SELECT NOT1COD FROM AGENOT WHERE (NOTTDAT < ? OR (NOTTDAT = ? AND NOT1COD < ?)) "
                        "AND USU2COD = ? AND %1 ORDER BY NOTTDAT DESC, NOT1COD DESC LIMIT 1");
    // The values follow the question marks from left to right: the date twice, the code, the
    // owner, and last the user for the mark that kVisible brings in through %1.
    const QVariant valor =
        primerValor(session, sql.arg(kVisible), {fecha, fecha, lonCodigo, propietario, session.strUsuario});
    return valor.isValid() && !valor.isNull() ? comoCodigo(valor) : -1;
}

} // namespace

int IconoCategoria(Session& session, qint32 lonCategoria) {
    return comoCodigo(
        primerValor(session, QStringLiteral("SELECT CATNICO FROM AGECAT WHERE CAT1COD = ?"), {lonCategoria}));
}

QString DescripcionEstadoAnotacion(Session& session, qint32 lonEstado) {
    return comoTexto(
        primerValor(session, QStringLiteral("SELECT ESTCDES FROM AGEEST WHERE EST1COD = ?"), {lonEstado}));
}

// If several states share the description, the lowest code wins through the ORDER BY.
qint32 CodigoEstadoAnotacion(Session& session, const QString& strEstado) {
    return comoCodigo(
        primerValor(session, QStringLiteral("SELECT EST1COD FROM AGEEST WHERE ESTCDES = ? ORDER BY EST1COD"),
                    {strEstado}));
}

qint32 CodigoCategoria(Session& session, const QString& strCategoria) {
    return comoCodigo(
        primerValor(session, QStringLiteral("SELECT CAT1COD FROM AGECAT WHERE CATCDES = ? ORDER BY CAT1COD"),
                    {strCategoria}));
}

QString DescripcionCategoria(Session& session, qint32 lonCategoria) {
    return comoTexto(
        primerValor(session, QStringLiteral("SELECT CATCDES FROM AGECAT WHERE CAT1COD = ?"), {lonCategoria}));
}

qint32 AnotacionAnterior(Session& session, qint32 lonCodigo) {
    return vecina(session, lonCodigo, false);
}

qint32 AnotacionSiguiente(Session& session, qint32 lonCodigo) {
    return vecina(session, lonCodigo, true);
}

// Here kVisible stands in the SELECT list, ahead of the WHERE, so the user is bound before the
// code. COALESCE turns the Null that a private row without an owner yields into 0, and false is
// answered when a row comes back with 0.
bool PuedeVerAnotacion(Session& session, qint32 lonCodigo) {
    const QVariant visible = primerValor(
        session, QStringLiteral("SELECT COALESCE(%1, 0) FROM AGENOT WHERE NOT1COD = ?").arg(kVisible),
        {session.strUsuario, lonCodigo});
    return !visible.isValid() || visible.toInt() != 0;
}

} // namespace dovra::Agenda
