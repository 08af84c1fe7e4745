#include <foundation/key_counters.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/ficheros.h>

#include <QDeadlineTimer>
#include <limits>

namespace dovra::Conexion {
namespace {

constexpr int kLockPatienceMs = 10000;

const QString kCounterQuery = QStringLiteral("SELECT CLTCTAB, CLTNVAL FROM ACCCLT WHERE CLTCTAB = ?");

// Steps 3 to 5 of taking keys: create the counter at count or add count, save, commit, read the value back.
db::Status advance(db::Connection& connection, db::Recordset& counter, const QString& counterName,
                   qint32 count) {
    db::Status status = counter.eof() ? counter.addNew() : db::Status::success();
    if (status.ok() && counter.isEditing()) {
        status = counter.setValue(QStringLiteral("CLTCTAB"), counterName);
        if (status.ok()) {
            status = counter.setValue(QStringLiteral("CLTNVAL"), count);
        }
    } else if (status.ok()) {
        const qint64 next = counter.value(QStringLiteral("CLTNVAL")).toLongLong() + count;
        status = next > std::numeric_limits<qint32>::max()
                     ? db::Status(db::errors::kUnspecified,
                                  QStringLiteral("El contador %1 ha llegado a su límite.").arg(counterName))
                     : counter.setValue(QStringLiteral("CLTNVAL"), next);
    }
    if (status.ok()) {
        status = counter.update();
    }
    if (status.ok()) {
        status = connection.commitTrans();
    }
    return status;
}

} // namespace

TakenKey ObtenerClaveTecnica(db::Connection& mainConnection, const QString& counterName) {
    return ObtenerBloqueClaves(mainConnection, counterName, 1);
}

TakenKey ObtenerBloqueClaves(db::Connection& mainConnection, const QString& counterName, qint32 count) {
    TakenKey key;
    // The counter commits on a connection of its own: a transaction the caller holds on its connection
    // would otherwise swallow the counter's commit, keep the file's write lock and give the key back
    // when it rolls back.
    db::Status status;
    db::Connection* own = mainConnection.companion(status);
    db::Recordset counter;
    if (own) {
        own->beginTrans();
        status = counter.open(*own, kCounterQuery, {counterName}, db::LockType::Pessimistic);
        if (status.ok()) {
            status = advance(*own, counter, counterName, count);
        }
    }
    // Another workstation held the counter: read what it committed and try again. Each try already
    // waits for the lock, so the tries are bounded by time rather than by number.
    const QDeadlineTimer patience(kLockPatienceMs);
    while (own && db::isLock(status) && !patience.hasExpired()) {
        counter.cancelUpdate();
        status = counter.isOpen()
                     ? counter.requery()
                     : counter.open(*own, kCounterQuery, {counterName}, db::LockType::Pessimistic);
        if (status.ok()) {
            status = advance(*own, counter, counterName, count);
        }
    }
    if (own && !status.ok() && own->transactionLevel() > 0) {
        // The transaction is this routine's own, and an open transaction always rolls back.
        static_cast<void>(own->rollbackTrans());
    }
    if (db::isLock(status)) {
        // Left to the save that asked for the key, which reports it as its own failure.
        key.status = status;
        return key;
    }
    if (!status.ok()) {
        key.status = status;
        key.reported = true;
        Ficheros::MostrarErrorGeneral(
            true,
            QStringLiteral("Error de base de datos. Se ha producido un error al obtener la clave técnica."),
            status);
        return key;
    }
    const qint64 last = counter.value(QStringLiteral("CLTNVAL")).toLongLong();
    key.value = static_cast<qint32>(last - count + 1);
    return key;
}

} // namespace dovra::Conexion

namespace dovra::Consultas {

qint32 ConsultarClaveTecnica(db::Connection& mainConnection, const QString& counterName) {
    db::Recordset counter;
    if (!counter
             .open(mainConnection, QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = ?"),
                   {counterName})
             .ok() ||
        counter.eof()) {
        return 1;
    }
    return static_cast<qint32>(counter.value(0).toLongLong() + 1);
}

} // namespace dovra::Consultas
