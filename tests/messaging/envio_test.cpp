/*
 * Sends messages against the fixture's sample database and checks the rows they leave, or that a
 * failed or refused send leaves none. Each send runs EnviarMensaje on a connection opened for it,
 * while the session supplies the writer, mgarcia. The last test covers the step before a send:
 * loading the contacts and expanding the chosen ones into single users. Expected keys and counts
 * rest on the sample's contents, such as a message counter at 4 and no recordings.
 */
#include "mensajes_fixture.h"

#include <messaging/datos_mensajes.h>

#include <db/connection.h>
#include <foundation/key_counters.h>

namespace dovra::test {
namespace {

using namespace Mensajeria;

class EnvioTest : public MensajesTest {
protected:
    // The connection is local to the call, so the send does not share session.cnnConexion, through
    // which the tests read rows back.
    ResultadoCon<qint32> enviar(const EnvioMensaje& envio) {
        db::Connection conexion;
        database.open(conexion);
        return EnviarMensaje(session, conexion, envio);
    }
    // Counts the whole table; the failure tests compare it before and after a send, so they need
    // not know how many messages the sample holds.
    int mensajes() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEN")); }
};

// The recipients are not in alphabetical order (jlopez comes before admin), so a send that sorted
// them would fail the last check.
TEST_F(EnvioTest, OneMessageRowAndOneRowPerRecipientInListOrder) {
    const QStringList para{QStringLiteral("jlopez"), QStringLiteral("admin"), QStringLiteral("asanz"),
                           QStringLiteral("poneil"), QStringLiteral("rmartin")};
    // Two blanks are the text and there is no recording: the blanks must be stored untrimmed, and
    // VOZ2COD must read as 0.
    const ResultadoCon<qint32> enviado = enviar({QStringLiteral("  "), para, {}});
    ASSERT_TRUE(enviado.ok());
    EXPECT_EQ(enviado.value(), 5) << "the sample's counter stands at 4";
    EXPECT_EQ(valueOf(QStringLiteral("SELECT MENCDES FROM MENMEN WHERE MEN1COD = 5")).toString(),
              QStringLiteral("  "));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT USU2COD FROM MENMEN WHERE MEN1COD = 5")).toString(),
              QStringLiteral("mgarcia"));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT VOZ2COD FROM MENMEN WHERE MEN1COD = 5")).toInt(), 0);
    EXPECT_TRUE(valueOf(QStringLiteral("SELECT MENBBOF FROM MENMEN WHERE MEN1COD = 5")).isNull());
    // Only the first ten characters, yyyy-MM-dd, are compared, since the time of the send cannot
    // be known beforehand.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT MENDENV FROM MENMEN WHERE MEN1COD = 5")).toString().left(10),
              QDate::currentDate().toString(Qt::ISODate));
    db::Recordset filas;
    // ROWID follows the order of insertion here, which is what shows that the rows were written in
    // list order.
    ASSERT_TRUE(
        filas
            .open(session.cnnConexion, QStringLiteral("SELECT USU3COD, MYUBBOR, MYUBINF, MYUDLEC FROM MENMYU "
                                                      "WHERE MEN3COD = 5 ORDER BY ROWID"))
            .ok());
    QStringList escritos;
    for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
        escritos << filas.value(0).toString();
        // A new recipient row starts out of the bin, with MYUBINF and the read time NULL rather
        // than empty.
        EXPECT_EQ(filas.value(1).toString(), QStringLiteral("F"));
        EXPECT_TRUE(filas.value(2).isNull());
        EXPECT_TRUE(filas.value(3).isNull());
    }
    EXPECT_EQ(escritos, para);
}

TEST_F(EnvioTest, TheRecordingIsStoredWithItsLengthBeforeTheMessage) {
    // 4 + 40 = 44 bytes, the length VOZNLON must hold.
    const QByteArray voz = QByteArray("RIFF") + QByteArray(40, 'x');
    const ResultadoCon<qint32> enviado = enviar({QString(), {QStringLiteral("jlopez")}, voz});
    ASSERT_TRUE(enviado.ok());
    const qint32 clave =
        valueOf(QStringLiteral("SELECT VOZ2COD FROM MENMEN WHERE MEN1COD = ?"), {enviado.value()}).toInt();
    // A message without a recording reads 0 here, so a key above 0 shows that the message is
    // linked to one.
    ASSERT_GT(clave, 0);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT VOZCDES FROM MENVOZ WHERE VOZ1COD = ?"), {clave}).toByteArray(),
              voz);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT VOZNLON FROM MENVOZ WHERE VOZ1COD = ?"), {clave}).toInt(),
              voz.size());
}

TEST_F(EnvioTest, AFailingRecipientRowLeavesNothingOfTheMessage) {
    // poneil is fourth of five, so the failure comes partway through the list. RAISE(ABORT) undoes
    // only the statement that failed and leaves the transaction open; the earlier writes vanish
    // only if the send rolls back.
    run(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON MENMYU WHEN NEW.USU3COD = 'poneil' BEGIN "
                       "SELECT RAISE(ABORT, 'destinatario'); END"));
    const int antes = mensajes();
    const ResultadoCon<qint32> enviado =
        enviar({QStringLiteral("Hola"),
                {QStringLiteral("jlopez"), QStringLiteral("admin"), QStringLiteral("asanz"),
                 QStringLiteral("poneil"), QStringLiteral("rmartin")},
                QByteArray("RIFF") + QByteArray(40, 'x')});
    ASSERT_FALSE(enviado.ok());
    EXPECT_FALSE(enviado.resultado().status.ok());
    EXPECT_TRUE(enviado.resultado().mensaje.isEmpty()) << "the window words a failed write";
    EXPECT_EQ(mensajes(), antes);
    // The sample's message keys go up to 4 and the failed send would have used 5, so any recipient
    // row above 4 would be a leftover.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMYU WHERE MEN3COD > 4")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENVOZ")), 0);
}

// A counter's own failure comes with its message; a counter below 0 and a grant that cannot be read are the
// send's failure, not a refusal; a user without the mail grant is refused. Nothing is written in any case,
// the recording included.
TEST_F(EnvioTest, NothingIsWrittenWithoutAKeyOrWithoutTheMailGrant) {
    // All cases share one database: preparar breaks something just before the send and deshacer
    // mends it for the next case. conVoz adds a recording, so that the send has one more row it
    // could leave behind.
    struct Caso {
        const char* nombre;
        QString preparar;
        QString deshacer;
        bool conVoz;
        bool rechazado;
        QString mensaje;
    };
    // With a recording, the send takes a key from the MENVOZ counter as well as one from MENMEN,
    // so each can fail by itself. In the second case the recording's key is obtained first, and
    // the recording must still be gone after the message's counter fails.
    const Caso casos[] = {
        // The sample has no recordings and no counter for them yet.
        {"the recording counter below 0",
         QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('MENVOZ', -1)"),
         QStringLiteral("DELETE FROM ACCCLT WHERE CLTCTAB = 'MENVOZ'"),
         true,
         false,
         {}},
        {"the message counter below 0, after the recording",
         QStringLiteral("UPDATE ACCCLT SET CLTNVAL = -1 WHERE CLTCTAB = 'MENMEN'"),
         QStringLiteral("UPDATE ACCCLT SET CLTNVAL = 4 WHERE CLTCTAB = 'MENMEN'"),
         true,
         false,
         {}},
        {"no counters to read", QStringLiteral("ALTER TABLE ACCCLT RENAME TO ACCCLT_FUERA"),
         QStringLiteral("ALTER TABLE ACCCLT_FUERA RENAME TO ACCCLT"), false, false,
         Conexion::FalloContador()},
        {"the mail grant unreadable",
         QStringLiteral("ALTER TABLE ACCPYF RENAME TO ACCPYF_FUERA"),
         QStringLiteral("ALTER TABLE ACCPYF_FUERA RENAME TO ACCPYF"),
         true,
         false,
         {}},
        {"the mail grant withdrawn",
         QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = 2 AND FUN3COD LIKE 'MEN%'"),
         {},
         false,
         true,
         QStringLiteral(
             "Acceso denegado. No tiene permiso para enviar mensajes. Consulte con el administrador "
             "del sistema.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        run(caso.preparar);
        // Counted anew for each case and after preparar, so the comparison below covers the send
        // alone.
        const int antes = mensajes();
        const ResultadoCon<qint32> enviado =
            enviar({QStringLiteral("Hola"),
                    {QStringLiteral("jlopez")},
                    caso.conVoz ? QByteArray("RIFF") + QByteArray(40, 'x') : QByteArray()});
        ASSERT_FALSE(enviado.ok());
        // ok() is false for both outcomes, and these two tell them apart: a refusal has
        // rechazado() true and a good status, a failure has rechazado() false and a bad status. A
        // caller that looked only at the status would take a refusal for a sent message.
        EXPECT_EQ(enviado.resultado().rechazado(), caso.rechazado);
        EXPECT_EQ(enviado.resultado().status.ok(), caso.rechazado) << "a failure comes with its status";
        EXPECT_EQ(enviado.resultado().mensaje, caso.mensaje);
        EXPECT_EQ(mensajes(), antes);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENVOZ")), 0);
        // The withdrawn grant has no undo, so that case must stay last: any case placed after it
        // would be refused for want of the grant.
        if (!caso.deshacer.isEmpty()) {
            run(caso.deshacer);
        }
    }
}

TEST_F(EnvioTest, ContactsReachEachMessagingUserOnce) {
    QList<Contacto> contactos;
    ASSERT_TRUE(CargarContactos(session.cnnConexion, session.strUsuario, contactos).ok());
    QStringList claves;
    for (const Contacto& contacto : contactos) {
        // Type letter and code in one string: C for a user, G for a group, D for a department, so
        // department 6 becomes "D6".
        claves << QString(contacto.tipo) + contacto.codigo;
    }
    // Users by name (not herself, not the retired or non-application employees), groups, then departments.
    EXPECT_EQ(claves, (QStringList{QStringLiteral("Cadmin"), QStringLiteral("Cjlopez"), QStringLiteral("G4"),
                                   QStringLiteral("G5"), QStringLiteral("D6"), QStringLiteral("D2"),
                                   QStringLiteral("D1"), QStringLiteral("D3")}));

    struct Caso {
        const char* nombre;
        QList<Contacto> elegidos;
        QStringList personas;
    };
    const Contacto admin{QLatin1Char('C'), QStringLiteral("admin"),
                         QStringLiteral("Administrador del sistema")};
    // The groups and departments carry no name, so the expansion has to work from type and code
    // alone.
    const Contacto comite{QLatin1Char('G'), QStringLiteral("4"), {}};
    const Contacto produccion{QLatin1Char('D'), QStringLiteral("3"), {}};
    const Contacto direccion{QLatin1Char('D'), QStringLiteral("1"), {}};
    // In the third case admin is chosen directly and is also a member of the group, yet he comes
    // out once. The group's other outcome shows in the first case: the writer passed to the call
    // is dropped although the group contains her.
    const Caso casos[] = {
        {"a group leaves out the writer", {comite}, {QStringLiteral("admin")}},
        {"a department's active users with mail", {produccion}, {QStringLiteral("jlopez")}},
        {"a user also reached by his group and department",
         {direccion, comite, admin},
         {QStringLiteral("admin")}},
        {"nothing chosen", {}, {}},
    };
    for (const Caso& caso : casos) {
        QList<Persona> personas;
        // An empty choice must succeed with an empty list rather than fail.
        ASSERT_TRUE(ExpandirContactos(session.cnnConexion, session.strUsuario, caso.elegidos, personas).ok());
        QStringList codigos;
        for (const Persona& persona : personas) {
            codigos << persona.codigo;
        }
        EXPECT_EQ(codigos, caso.personas) << caso.nombre;
    }
}

} // namespace
} // namespace dovra::test
