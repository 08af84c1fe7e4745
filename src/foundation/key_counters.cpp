#include <foundation/key_counters.h>

#include <db/connection.h>
#include <db/recordset.h>

#include <limits>

namespace dovra::Conexion {
namespace {

const QString kCounterQuery = QStringLiteral("SELECT CLTCTAB, CLTNVAL FROM ACCCLT WHERE CLTCTAB = ?");

// Steps 3 and 4 of taking keys: create the counter at count or add count, and save it.
db::Status advance(db::Recordset& counter, const QString& counterName, qint32 count) {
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
    return status;
}

} // namespace

TakenKey ObtenerClaveTecnica(db::Connection& mainConnection, const QString& counterName) {
    return ObtenerBloqueClaves(mainConnection, counterName, 1);
}

TakenKey ObtenerBloqueClaves(db::Connection& mainConnection, const QString& counterName, qint32 count) {
    // The counter commits on a connection of its own: a transaction the caller holds on its connection
    // would otherwise swallow the counter's commit, keep the file's write lock and give the key back
    // when it rolls back.
    db::Status status;
    db::Connection* own = mainConnection.companion(status);
    if (!own) {
        return status;
    }
    db::Recordset counter;
    {
        // The transaction is this routine's own; one left open by a failure always rolls back.
        db::TransactionGuard transaction(*own);
        const auto take = [&] {
            status = counter.isOpen()
                         ? counter.requery()
                         : counter.open(*own, kCounterQuery, {counterName}, db::LockType::Pessimistic);
            if (status.ok()) {
                status = advance(counter, counterName, count);
            }
            if (status.ok()) {
                status = transaction.commit();
            }
        };
        take();
        // Another workstation held the counter for longer than the wait for its lock: read what it
        // committed and try once more, waiting as long again. A second refusal is answered: the save that
        // asked for the key tells the lock, rather than the screen waiting on.
        if (db::isLock(status)) {
            counter.cancelUpdate();
            take();
        }
    }
    if (!status.ok()) {
        return status;
    }
    const qint64 first = counter.value(QStringLiteral("CLTNVAL")).toLongLong() - count + 1;
    if (first < 1) {
        // A counter stored below 0 gives no key: a save never writes a key of 0 or less.
        return db::Status(kSinClaveValida,
                          QStringLiteral("El contador %1 no ha dado una clave válida.").arg(counterName));
    }
    return static_cast<qint32>(first);
}

QString FalloContador() {
    return QStringLiteral("Error de base de datos. Se ha producido un error al obtener la clave técnica.");
}

bool FalloDelContador(const db::Status& failure) {
    return !failure.ok() && !db::isLock(failure) && failure.number() != kSinClaveValida;
}

QString MensajeSinClave(const db::Status& failure) {
    return FalloDelContador(failure) ? FalloContador() : QString();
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
