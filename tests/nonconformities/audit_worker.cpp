// Another workstation entering audit non-conformities. "<database> <user> <count>": opens that many entry
// windows as the user and fills them, says "leido", waits for a line, saves each, then prints the number
// each window stored, one a line ("error" for a window whose save told anything but the lock, or still told
// the lock when the patience ran out).
#include <nonconformities/no_conformidades_a.h>

#include <foundation/editing_controller.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <vector>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() != 4) {
        return 2;
    }
    dovra::Session session;
    if (!dovra::test::openWorkstationSession(session, args.at(1), args.at(2), true)) {
        return 1;
    }
    dovra::ScriptedResponder responder;
    std::vector<dovra::NoConformidadesA*> ventanas;
    for (int i = 0; i < args.at(3).toInt(); ++i) {
        dovra::NoConformidadesA* ventana = dovra::NoConformidadesA::Abrir(session);
        if (!ventana) {
            return 1;
        }
        QCoreApplication::processEvents();
        ventana->TxtDetector->setText(QStringLiteral("Auditor %1").arg(i + 1));
        ventana->TxtOrigen->setCurrentIndex(i % 2);
        ventana->TxtGravedad->setCurrentIndex(0);
        ventana->TxtDescripcion->setPlainText(QStringLiteral("Hallazgo %1").arg(i + 1));
        ventanas.push_back(ventana);
    }
    dovra::test::tellAndWait(out, QStringLiteral("leido"));
    // A save that met the other workstation's lock is told and tried again, as a user would.
    for (dovra::NoConformidadesA* ventana : ventanas) {
        dovra::test::saveAgainAfterTheLock(
            *ventana->BotGrabar, [ventana] { return ventana->controlador().booModificado(); }, responder);
    }
    for (dovra::NoConformidadesA* ventana : ventanas) {
        out << (ventana->controlador().booModificado() ? QStringLiteral("error") : ventana->TxtCodigo->text())
            << Qt::endl;
        ventana->controlador().setModified(false);
        delete ventana;
    }
    return 0;
}
