/*
 * Deletes annotations and their voice notes in one transaction. The requested codes are filtered,
 * looked up in chunks to learn which are stored and which voice note each has, then deleted row by
 * row. The caller's list of deleted codes is filled only after the commit succeeds, so any error
 * leaves it empty.
 */
#include <agenda_views/agenda_borrado.h>

#include <db/connection.h>
#include <db/recordset.h>

#include <QSet>
#include <QStringList>

namespace dovra::Agenda {
namespace {

// The bound values of one statement stay well under the engine's limit.
constexpr qsizetype kPorConsulta = 500;

// The stored annotations among the codes, with their voice notes, read in one statement per chunk.
db::Status leerGuardadas(db::Connection& connection, const QList<qint32>& codigos,
                         QList<std::pair<qint32, qint32>>& guardadas) {
    // With 1200 codes the chunks hold 500, 500 and 200, since mid() stops at the end of the list.
    // An empty list runs no statement.
    for (qsizetype desde = 0; desde < codigos.size(); desde += kPorConsulta) {
        const QList<qint32> parte = codigos.mid(desde, kPorConsulta);
        QStringList marcas;
        QVariantList valores;
        for (const qint32 codigo : parte) {
            marcas << QStringLiteral("?");
            valores << codigo;
        }
        db::Recordset filas;
        db::Status status =
            filas.open(connection,
                       QStringLiteral("SELECT NOT1COD, VOZ2COD FROM AGENOT WHERE NOT1COD IN (%1)")
                           .arg(marcas.join(u',')),
                       valores);
        for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
            guardadas.append({filas.value(0).toInt(), filas.value(1).toInt()});
        }
        if (!status.ok()) {
            return status;
        }
    }
    return {};
}

} // namespace

db::Status BorrarAnotaciones(db::Connection& connection, const QList<qint32>& codigos,
                             QList<qint32>& borradas) {
    borradas.clear();
    QList<qint32> unicos;
    QSet<qint32> vistos;
    for (const qint32 codigo : codigos) {
        // Codes of zero or less are dropped. Repeats must go too, because a code in two different
        // chunks would be read twice and reported twice.
        if (codigo > 0 && !vistos.contains(codigo)) {
            vistos.insert(codigo);
            unicos.append(codigo);
        }
    }
    db::TransactionGuard transaccion(connection);
    // The lock comes before the read, so that the voice codes found still apply when the deletes
    // run.
    db::Status status = connection.takeWriteLock();
    QList<std::pair<qint32, qint32>> guardadas;
    if (status.ok()) {
        status = leerGuardadas(connection, unicos, guardadas);
    }
    QList<qint32> hechas;
    for (const auto& [codigo, voz] : guardadas) {
        if (status.ok() && voz > 0) {
            status = connection.execute(QStringLiteral("DELETE FROM MENVOZ WHERE VOZ1COD = ?"), {voz});
        }
        if (status.ok()) {
            status = connection.execute(QStringLiteral("DELETE FROM AGENOT WHERE NOT1COD = ?"), {codigo});
        }
        // Codes are collected whatever the status, which is harmless because the list is handed
        // over only after a commit.
        hechas.append(codigo);
    }
    if (status.ok()) {
        status = transaccion.commit();
    }
    if (status.ok()) {
        borradas = hechas;
    }
    return status;
}

} // namespace dovra::Agenda
