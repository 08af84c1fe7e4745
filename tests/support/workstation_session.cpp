/*
 * Lets a test act as one workstation among several on a shared database file. It opens a session,
 * polls until a query counts no pending rows, and repeats a save that met another's lock. Outcomes
 * are read from the messages kept by the scripted responder.
 */
#include <support/workstation_session.h>

#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/session.h>
#include <support/patience.h>
#include <support/scripted_responder.h>
#include <support/temporary_database.h>

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QThread>

namespace dovra::test {

bool openWorkstationSession(Session& session, const QString& path, const QString& user, bool pool,
                            int busyTimeoutMs) {
    db::ConnectionOptions options = databaseOptions(path);
    // Zero or a negative number keeps the timeout that databaseOptions chose.
    if (busyTimeoutMs > 0) {
        options.busyTimeoutMs = busyTimeoutMs;
    }
    if (!session.cnnConexion.open(options).ok()) {
        return false;
    }
    session.strUsuario = user;
    if (pool) {
        session.pool.IniciarPoolConexiones(options);
    }
    return true;
}

bool pollUntilNoneLeft(Session& session, const QString& pendingSql, const QVariantList& params,
                       const std::function<void()>& tick) {
    for (const QDeadlineTimer patience(kPatienceMs); !patience.hasExpired();) {
        tick();
        db::Recordset pending;
        // A failed query or an empty result counts as not finished yet, so a passing lock just
        // leads to another round.
        if (pending.open(session.cnnConexion, pendingSql, params).ok() && !pending.eof() &&
            pending.value(0).toInt() == 0) {
            return true;
        }
        QThread::msleep(3);
    }
    return false;
}

bool saveAgainAfterTheLock(QAbstractButton& save, const std::function<bool()>& pending,
                           const ScriptedResponder& responder) {
    for (const QDeadlineTimer patience(kPatienceMs);;) {
        // The count before the click marks off this save's messages: with two already there,
        // mid(2) starts at the third.
        const qsizetype told = responder.messages().size();
        save.click();
        if (!pending()) {
            return true;
        }
        const QStringList said = responder.messages().mid(told);
        // Another click follows only a lock conflict as the last message and while time remains;
        // silence or a different message ends the loop.
        if (said.isEmpty() || said.last() != DatabaseTexts::lockConflict() || patience.hasExpired()) {
            return false;
        }
    }
}

QString saveOutcome(const ScriptedResponder& responder) {
    return responder.shown().isEmpty() ? QStringLiteral("grabado")
                                       : responder.last().text(QStringLiteral("LabMensaje"));
}

} // namespace dovra::test
