// Another workstation with a course window open. "alumnos N": opens course N, says "leido", waits for a
// line, takes the first attendee out and saves, printing the message the save showed or "grabado".
#include <training/detalle_curso.h>

#include <foundation/register_list.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTextStream>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() != 4 || args.at(2) != QLatin1String("alumnos")) {
        return 2;
    }
    dovra::Session session;
    if (!dovra::test::openWorkstationSession(session, args.at(1), QStringLiteral("admin"), true)) {
        return 1;
    }
    dovra::ScriptedResponder responder;
    responder.answer(dovra::ScriptedResponder::click(QStringLiteral("BotAceptar")));
    dovra::DetalleCurso* ventana =
        dovra::DetalleCurso::Abrir(session, args.at(3).toInt(), QString(), nullptr);
    if (!ventana) {
        return 1;
    }
    // The window reads its record once its show has been handled.
    QCoreApplication::processEvents();
    dovra::test::tellAndWait(out, QStringLiteral("leido"));
    ventana->listaAlumnos().select(0);
    ventana->QuitarAlumnos();
    ventana->BotGrabar->click();
    out << dovra::test::saveOutcome(responder) << Qt::endl;
    delete ventana;
    return 0;
}
