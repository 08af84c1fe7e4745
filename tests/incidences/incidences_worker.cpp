// Another workstation importing incidences. "aceptar DATABASE BOOK": opens "Importar incidencias", reads
// the book, says "leido N" (the rows listed), waits for a line, accepts the list and prints "grabado" when
// the window closed without a message, else the message it showed.
#include <incidences/importar_incidencias.h>

#include <foundation/register_list.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTextStream>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() != 4 || args.at(2) != QLatin1String("aceptar")) {
        return 2;
    }
    dovra::Session session;
    if (!dovra::test::openWorkstationSession(session, args.at(1), QStringLiteral("admin"), true)) {
        return 1;
    }
    dovra::ScriptedResponder responder;
    dovra::ImportarIncidencias::Mostrar(session);
    QPointer<dovra::ImportarIncidencias> ventana = dovra::ImportarIncidencias::cargado();
    if (!ventana) {
        return 1;
    }
    responder.answerFile(args.at(3));
    ventana->findChild<QPushButton*>(QStringLiteral("botImportar"))->click();
    dovra::test::tellAndWait(out, QStringLiteral("leido %1").arg(ventana->lista().count()));
    responder.answer(dovra::ScriptedResponder::closeBox());
    ventana->findChild<QPushButton*>(QStringLiteral("BotAceptar"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    out << (responder.shown().isEmpty() && ventana.isNull()
                ? QStringLiteral("grabado")
                : responder.last().text(QStringLiteral("LabMensaje")))
        << Qt::endl;
    delete ventana.data();
    return 0;
}
