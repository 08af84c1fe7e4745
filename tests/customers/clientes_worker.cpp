// Another workstation: a customer's card open on the same file (or a new customer's card, or the
// register's retirement). It says "leido" once the card has read its record, waits for a line on its
// standard input, then saves (or retires) and prints the messages the save showed, one a line, and "fin".
#include <customers/datos_clientes.h>
#include <customers/ficha_cliente.h>
#include <db/connection.h>
#include <foundation/editing_controller.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTextStream>

using namespace dovra;

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    // worker <file> ficha <code or empty> <field> <value> | worker <file> baja <code>
    if (args.size() < 4) {
        return 2;
    }
    Session session;
    if (!test::openWorkstationSession(session, args.at(1), QStringLiteral("mgarcia"), true)) {
        return 1;
    }
    ScriptedResponder responder;

    if (args.at(2) == QLatin1String("baja")) {
        test::tellAndWait(out, QStringLiteral("leido"));
        db::TransactionGuard transaccion(session.cnnConexion);
        db::Status status = DatosClientes::CambiarBaja(session, session.cnnConexion, args.at(3)).status();
        if (status.ok()) {
            status = transaccion.commit();
        }
        out << status.number() << Qt::endl << "fin" << Qt::endl;
        return 0;
    }
    if (args.size() != 6) {
        return 2;
    }
    FichaCliente* ficha = FichaCliente::Crear(session, nullptr, args.at(3), QStringLiteral("x"));
    if (!ficha) {
        return 1;
    }
    ficha->show();
    // The card reads its record once its show has been handled.
    QCoreApplication::processEvents();
    if (args.at(3).isEmpty()) {
        ficha->findChild<QLineEdit*>(QStringLiteral("txtCodigo"))->setText(QStringLiteral("60"));
    }
    test::tellAndWait(out, QStringLiteral("leido"));
    ficha->findChild<QLineEdit*>(args.at(4))->setText(args.at(5));
    static_cast<void>(ficha->controlador().save());
    for (const ScriptedResponder::Shown& mostrado : responder.shown()) {
        out << mostrado.text(QStringLiteral("LabMensaje")) << Qt::endl;
    }
    out << "fin" << Qt::endl;
    ficha->controlador().setTracking(false);
    return 0;
}
