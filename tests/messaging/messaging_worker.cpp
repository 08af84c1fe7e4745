// Another workstation of the internal mail. "sondeo USER": logged in as USER, runs the message poll until
// none of USER's messages is left unclaimed (or the patience has passed), and prints the key of every alert
// it raised, one a line.
// "eliminar USER MESSAGE": deletes the message for good for USER inside a transaction, says "listo",
// waits for a line and commits, printing "hecho" or the failure.
// "enviar USER SECONDS PAUSE BUSY": its connections waiting BUSY milliseconds for a lock or a journal, says
// "listo" and waits for a line, then for SECONDS sends messages to jlopez as the user does (a compose window,
// its "Enviar mensaje" clicked), pausing between PAUSE and twice that many milliseconds after each; prints
// "<sent> <failed>", then what each failure showed (its message and its details, with how long the send took)
// on a line of its own. Then, for each line "otro" it reads, it sends one more message and prints what came
// of it the same way; any other line, or the end of its input, ends it.
#include <messaging/datos_mensajes.h>
#include <messaging/mensajeria.h>
#include <messaging/nuevo_mensaje.h>
#include <messaging/secuencia_avisos.h>

#include <foundation/session.h>
#include <support/deferred_deletes.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>

namespace {

using namespace dovra;

int sondear(Session& session, QTextStream& out) {
    Mensajeria::setPresentadorAvisos(
        [&out](Session&, const Mensajeria::Aviso& aviso) { out << aviso.clave << Qt::endl; });
    test::pollUntilNoneLeft(
        session, QStringLiteral("SELECT COUNT(*) FROM MENMYU WHERE USU3COD = ? AND MYUBINF IS NULL"),
        {session.strUsuario}, [&session] { Mensajeria::SondeoMensajes(session); });
    return 0;
}

int eliminar(Session& session, qint32 mensaje, QTextStream& out) {
    session.cnnConexion.beginTrans();
    const db::Status borrado = Mensajeria::EliminarMensaje(session.cnnConexion, mensaje, session.strUsuario);
    if (!borrado.ok()) {
        out << borrado.description() << Qt::endl;
        return 1;
    }
    test::tellAndWait(out, QStringLiteral("listo"));
    const db::Status confirmado = session.cnnConexion.commitTrans();
    out << (confirmado.ok() ? QStringLiteral("hecho") : confirmado.description()) << Qt::endl;
    return 0;
}

// One message to jlopez sent as the user sends it: what the send showed, each its message and its details
// with how long the send took; nothing when it went.
QStringList enviarUno(Session& session, ScriptedResponder& responder, int number) {
    const Mensajeria::Persona para{QStringLiteral("jlopez"), QStringLiteral("José López Martín"), {}};
    QPointer<Mensajeria::NuevoMensaje> ventana = Mensajeria::NuevoMensaje::Abrir(
        session, {para}, QStringLiteral("Mensaje %1 de %2").arg(number).arg(session.strUsuario));
    const qsizetype shown = responder.shown().size();
    QElapsedTimer took;
    took.start();
    ventana->botEnviar->click();
    QStringList failures;
    for (qsizetype i = shown; i < responder.shown().size(); ++i) {
        const ScriptedResponder::Shown& failure = responder.shown().at(i);
        failures << failure.text(QStringLiteral("LabMensaje")) + QStringLiteral(" | ") +
                        failure.text(QStringLiteral("LabDetalle")) +
                        QStringLiteral(" (after %1 ms)").arg(took.elapsed());
    }
    // A send that failed leaves its window open, changed: it goes without its question.
    delete ventana.data();
    test::flushDeferredDeletes();
    return failures;
}

void report(QTextStream& out, int sent, const QStringList& failures) {
    out << sent << ' ' << failures.size() << Qt::endl;
    for (const QString& failure : failures) {
        out << failure << Qt::endl;
    }
}

int enviar(Session& session, int seconds, int pauseMs, QTextStream& out) {
    // One stream for every line: a stream buffers what it reads past the line it returns.
    QTextStream in(stdin);
    out << "listo" << Qt::endl;
    in.readLine();
    ScriptedResponder responder;
    QElapsedTimer running;
    running.start();
    int sent = 0;
    int next = 0;
    QStringList failures;
    while (running.elapsed() < seconds * 1000) {
        const QStringList shown = enviarUno(session, responder, ++next);
        sent += shown.isEmpty() ? 1 : 0;
        failures << shown;
        QThread::msleep(pauseMs + QRandomGenerator::global()->bounded(pauseMs + 1));
    }
    report(out, sent, failures);
    for (QString line; in.readLineInto(&line) && line == QLatin1String("otro");) {
        const QStringList shown = enviarUno(session, responder, ++next);
        report(out, shown.isEmpty() ? 1 : 0, shown);
    }
    return 0;
}

} // namespace

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    const QString command = args.value(2);
    const bool sends = command == QLatin1String("enviar");
    const bool polls = command == QLatin1String("sondeo");
    if (args.size() != (sends ? 7 : polls ? 4 : 5)) {
        return 2;
    }
    Session session;
    if (!openWorkstationSession(session, args.at(1), args.at(3), sends, sends ? args.at(6).toInt() : 0)) {
        return 1;
    }
    if (polls) {
        return sondear(session, out);
    }
    if (command == QLatin1String("enviar")) {
        return enviar(session, args.at(4).toInt(), args.at(5).toInt(), out);
    }
    return eliminar(session, args.at(4).toInt(), out);
}
