// Another workstation with an evaluation window open. "<database> <user> <number>": opens the window on
// the incidence as the user, says "leido", waits for a line, values the manager's valuation 2 and saves,
// then prints the message the save showed (or "grabado") and what the window still shows.
#include <evaluation/valorar_incidencia.h>

#include <foundation/editing_controller.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QComboBox>
#include <QCoreApplication>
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
    responder.answer(dovra::ScriptedResponder::click(QStringLiteral("BotAceptar")));
    dovra::ValorarIncidencia* ventana = dovra::ValorarIncidencia::Abrir(session, args.at(3).toInt(), nullptr);
    if (!ventana) {
        return 1;
    }
    // The window reads its record once its show has been handled.
    QCoreApplication::processEvents();
    dovra::test::tellAndWait(out, QStringLiteral("leido"));
    ventana->cmbValGer->setCurrentIndex(1);
    emit ventana->cmbValGer->activated(1);
    ventana->BotGrabar->click();
    out << dovra::test::saveOutcome(responder) << Qt::endl;
    out << ventana->cmbValGer->currentText()
        << (ventana->controlador().booModificado() ? QStringLiteral(" modificado") : QString()) << Qt::endl;
    ventana->controlador().setModified(false);
    delete ventana;
    return 0;
}
