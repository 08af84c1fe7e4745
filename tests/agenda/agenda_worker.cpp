// Another workstation of the agenda.
// "sondeo DB USER NOW LEFT": logged in as USER, runs the annotation and pick-up polls at the wall time NOW
// ("YYYY-MM-DD HH:MM:SS") until the count the query LEFT reads (what is still to announce, unclaimed) is
// zero, or the patience has passed, and prints every alert it raised, kind and key, one a line.
// "editar DB USER CODE TEXT": opens the editor on annotation CODE, says "listo", waits for a line, types
// TEXT as its description and saves; prints "grabado" or the message the save showed, then the description
// the window holds.
#include <agenda/detalle_anotacion.h>
#include <agenda/servicios_agenda.h>
#include <agenda/sondeo_agenda.h>

#include <foundation/session.h>
#include <messaging/secuencia_avisos.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    dovra::Session session;
    if (args.size() != 6) {
        return 2;
    }
    if (!dovra::test::openWorkstationSession(session, args.at(1), args.at(3), true)) {
        return 1;
    }
    if (args.at(2) == QLatin1String("sondeo")) {
        dovra::Mensajeria::setPresentadorAvisos(
            [&out](dovra::Session&, const dovra::Mensajeria::Aviso& aviso) {
                out << aviso.tipo << aviso.clave << Qt::endl;
            });
        const dovra::Agenda::WallTime ahora = dovra::Agenda::WallTime::fromIso(args.at(4));
        dovra::test::pollUntilNoneLeft(session, args.at(5), {}, [&session, &ahora] {
            dovra::Agenda::SondeoAnotacionesEn(session, ahora);
            dovra::Agenda::SondeoRecogidasEn(session, ahora);
        });
        return 0;
    }
    dovra::ScriptedResponder responder;
    responder.answer(dovra::ScriptedResponder::click(QStringLiteral("BotAceptar")));
    dovra::Agenda::DetalleAnotacion* editor =
        dovra::Agenda::AbrirAnotacion(session, {.lonCodigo = args.at(4).toInt(),
                                                .booEscritura = true,
                                                .intEspecial = -1,
                                                .strPropietarioDef = session.strUsuario,
                                                .datFechaDef = QDate::currentDate(),
                                                .permiso = {}});
    if (!editor) {
        return 1;
    }
    // The editor reads its annotation once its show has been handled.
    QCoreApplication::processEvents();
    dovra::test::tellAndWait(out, QStringLiteral("listo"));
    editor->txtDescripcion->setPlainText(args.at(5));
    editor->BotGrabar->click();
    out << (editor->booModificado() ? responder.last().text(QStringLiteral("LabMensaje"))
                                    : QStringLiteral("grabado"))
        << Qt::endl;
    out << editor->txtDescripcion->toPlainText() << Qt::endl;
    delete editor;
    return 0;
}
