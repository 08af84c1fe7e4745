// Another workstation with a corrective-action editor open. "<database> <user> <number>": opens the editor
// on the non-conformity as the user, says "leido", waits for a line, adds an action and saves, then prints
// the message the save showed (or "grabado") and how many actions the window still holds, with
// " modificado" while it counts as changed.
#include <nonconformities/accion_correctiva.h>

#include <foundation/editing_controller.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() != 4) {
        return 2;
    }
    dovra::Session session;
    if (!dovra::test::openWorkstationSession(session, args.at(1), args.at(2), true)) {
        return 1;
    }
    dovra::ScriptedResponder responder;
    dovra::AccionCorrectiva* ventana = dovra::AccionCorrectiva::Abrir(session, args.at(3).toInt(), nullptr);
    if (!ventana) {
        return 1;
    }
    // The window reads its record once its show has been handled.
    QCoreApplication::processEvents();
    dovra::test::tellAndWait(out, QStringLiteral("leido"));
    ventana->NuevaAccion();
    ventana->txtAccion->setPlainText(QStringLiteral("Otro puesto"));
    ventana->BotGrabar->click();
    out << dovra::test::saveOutcome(responder) << Qt::endl;
    out << ventana->acciones().size()
        << (ventana->controlador().booModificado() ? QStringLiteral(" modificado") : QString()) << Qt::endl;
    ventana->controlador().setModified(false);
    delete ventana;
    return 0;
}
