// Another workstation with a suggestion window open. "contestar N": opens the answer dialog on suggestion
// N, says "leido", waits for a line, ticks "Entregado" and saves, printing the message the save showed or
// "grabado". "alta": opens an entry window, prints the number it shows, waits for a line, fills it and
// saves, printing the number it saved under.
#include <suggestions/contestar.h>
#include <suggestions/sugerencias.h>

#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() != 4) {
        return 2;
    }
    dovra::Session session;
    if (!dovra::test::openWorkstationSession(session, args.at(1), QStringLiteral("admin"), true)) {
        return 1;
    }
    dovra::ScriptedResponder responder;
    responder.answer(dovra::ScriptedResponder::click(QStringLiteral("BotAceptar")));
    if (args.at(2) == QLatin1String("contestar")) {
        dovra::Contestar* dialogo = dovra::Contestar::Abrir(session, args.at(3).toInt(), nullptr);
        if (!dialogo) {
            return 1;
        }
        // The window reads its record once its show has been handled.
        QCoreApplication::processEvents();
        dovra::test::tellAndWait(out, QStringLiteral("leido"));
        dialogo->ChkEntregado->click();
        dialogo->BotGrabar->click();
        out << dovra::test::saveOutcome(responder) << Qt::endl;
        delete dialogo;
    } else {
        dovra::Sugerencias* ventana = dovra::Sugerencias::Abrir(session);
        if (!ventana) {
            return 1;
        }
        QCoreApplication::processEvents();
        dovra::test::tellAndWait(out, ventana->TxtCodigo->text());
        ventana->TxtDestinatario1->setText(QStringLiteral("Calidad"));
        ventana->TxtDescripcion->setPlainText(QStringLiteral("Del otro puesto"));
        ventana->BotGrabar->click();
        out << ventana->TxtCodigo->text() << Qt::endl;
        delete ventana;
    }
    return 0;
}
