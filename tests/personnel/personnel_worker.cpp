// Another workstation of the employees and job positions, logged in as USER on the database file DB.
// "titulo DB USER EMPLOYEE TEXT": opens the employee's record, says "leido", waits for a line, adds a
// title outside the plan and saves. "tarea DB USER POSITION TEXT": the same with a task of the position's
// sheet. Either prints the message the save showed, or "grabado".
// "borrar DB USER EMPLOYEE...": deletes the employees from the employee list's data; the first refused row
// (the user himself, listed last) makes it say "listo" and wait for a line before the run commits. Prints
// the message of the run's outcome, or "borrado".
#include <access/datos_usuarios.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <personnel/datos_cualificacion.h>
#include <personnel/detalle_cargo.h>
#include <personnel/detalle_empleado.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {

using namespace dovra;

// The window shown and read: says so and waits for the line that lets it save.
void leidoYEsperar(QWidget& ventana, QTextStream& out) {
    ventana.show();
    QApplication::processEvents();
    test::tellAndWait(out, QStringLiteral("leido"));
}

void pulsar(QWidget& ventana, const char* boton) {
    ventana.findChild<QPushButton*>(QString::fromLatin1(boton))->click();
}

int titulo(Session& session, QTextStream& out, const QString& empleado, const QString& texto) {
    ScriptedResponder responder;
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    std::unique_ptr<DetalleEmpleado> ventana(DetalleEmpleado::Abrir(session, empleado, empleado));
    if (!ventana) {
        return 1;
    }
    leidoYEsperar(*ventana, out);
    pulsar(*ventana, "botNuevo1");
    ventana->findChild<QLineEdit*>(QStringLiteral("txtDescripcion1"))->setText(texto);
    pulsar(*ventana, "BotGrabar");
    out << test::saveOutcome(responder) << Qt::endl;
    return 0;
}

int tarea(Session& session, QTextStream& out, qint32 cargo, const QString& texto) {
    ScriptedResponder responder;
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    std::unique_ptr<DetalleCargo> ventana(DetalleCargo::Abrir(session, cargo, QString()));
    if (!ventana) {
        return 1;
    }
    leidoYEsperar(*ventana, out);
    pulsar(*ventana, "botNuevo");
    RegisterList& tareas = ventana->tareas();
    if (!tareas.renameRow(tareas.count() - 1, texto)) {
        return 1;
    }
    pulsar(*ventana, "BotGrabar");
    out << test::saveOutcome(responder) << Qt::endl;
    return 0;
}

int borrar(Session& session, QTextStream& out, const QStringList& codigos) {
    db::Connection& conexion = session.cnnConexion;
    bool esperado = false;
    const ResultadoCon<QStringList> borrado = DatosUsuarios::BorrarEmpleados(
        session, conexion, DatosCualificacion::Funcionalidad(), codigos, [&esperado, &out](const QString&) {
            if (!esperado) {
                esperado = true;
                test::tellAndWait(out, QStringLiteral("listo"));
            }
        });
    if (!esperado) {
        return 1;
    }
    out << (borrado.ok() ? QStringLiteral("borrado") : borrado.resultado().mensaje) << Qt::endl;
    return 0;
}

} // namespace

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() < 5) {
        return 2;
    }
    Session session;
    if (!test::openWorkstationSession(session, args.at(2), args.at(3), true)) {
        return 1;
    }
    const QString orden = args.at(1);
    if (orden == QLatin1String("titulo") && args.size() == 6) {
        return titulo(session, out, args.at(4), args.at(5));
    }
    if (orden == QLatin1String("tarea") && args.size() == 6) {
        return tarea(session, out, args.at(4).toInt(), args.at(5));
    }
    if (orden == QLatin1String("borrar")) {
        return borrar(session, out, args.mid(4));
    }
    return 2;
}
