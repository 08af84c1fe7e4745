#include "mensajes_fixture.h"

#include <messaging/datos_mensajes.h>

#include <db/connection.h>

namespace dovra::test {
namespace {

using namespace Mensajeria;

class EnvioTest : public MensajesTest {
protected:
    ResultadoEnvio enviar(const EnvioMensaje& envio, qint32* codigo = nullptr) {
        db::Connection conexion;
        database.open(conexion);
        db::Status status;
        const ResultadoEnvio resultado = EnviarMensaje(session, conexion, envio, status, codigo);
        ultimo = status;
        return resultado;
    }
    int mensajes() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEN")); }
    db::Status ultimo;
};

TEST_F(EnvioTest, OneMessageRowAndOneRowPerRecipientInListOrder) {
    const QStringList para{QStringLiteral("jlopez"), QStringLiteral("admin"), QStringLiteral("asanz"),
                           QStringLiteral("poneil"), QStringLiteral("rmartin")};
    qint32 codigo = 0;
    ASSERT_EQ(enviar({QStringLiteral("  "), para, {}}, &codigo), ResultadoEnvio::Enviado);
    EXPECT_EQ(codigo, 5) << "the sample's counter stands at 4";
    EXPECT_EQ(valueOf(QStringLiteral("SELECT MENCDES FROM MENMEN WHERE MEN1COD = 5")).toString(),
              QStringLiteral("  "));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT USU2COD FROM MENMEN WHERE MEN1COD = 5")).toString(),
              QStringLiteral("mgarcia"));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT VOZ2COD FROM MENMEN WHERE MEN1COD = 5")).toInt(), 0);
    EXPECT_TRUE(valueOf(QStringLiteral("SELECT MENBBOF FROM MENMEN WHERE MEN1COD = 5")).isNull());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT MENDENV FROM MENMEN WHERE MEN1COD = 5")).toString().left(10),
              QDate::currentDate().toString(Qt::ISODate));
    db::Recordset filas;
    ASSERT_TRUE(
        filas
            .open(session.cnnConexion, QStringLiteral("SELECT USU3COD, MYUBBOR, MYUBINF, MYUDLEC FROM MENMYU "
                                                      "WHERE MEN3COD = 5 ORDER BY ROWID"))
            .ok());
    QStringList escritos;
    for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
        escritos << filas.value(0).toString();
        EXPECT_EQ(filas.value(1).toString(), QStringLiteral("F"));
        EXPECT_TRUE(filas.value(2).isNull());
        EXPECT_TRUE(filas.value(3).isNull());
    }
    EXPECT_EQ(escritos, para);
}

TEST_F(EnvioTest, TheRecordingIsStoredWithItsLengthBeforeTheMessage) {
    const QByteArray voz = QByteArray("RIFF") + QByteArray(40, 'x');
    qint32 codigo = 0;
    ASSERT_EQ(enviar({QString(), {QStringLiteral("jlopez")}, voz}, &codigo), ResultadoEnvio::Enviado);
    const qint32 clave =
        valueOf(QStringLiteral("SELECT VOZ2COD FROM MENMEN WHERE MEN1COD = ?"), {codigo}).toInt();
    ASSERT_GT(clave, 0);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT VOZCDES FROM MENVOZ WHERE VOZ1COD = ?"), {clave}).toByteArray(),
              voz);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT VOZNLON FROM MENVOZ WHERE VOZ1COD = ?"), {clave}).toInt(),
              voz.size());
}

TEST_F(EnvioTest, AFailingRecipientRowLeavesNothingOfTheMessage) {
    run(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON MENMYU WHEN NEW.USU3COD = 'poneil' BEGIN "
                       "SELECT RAISE(ABORT, 'destinatario'); END"));
    const int antes = mensajes();
    EXPECT_EQ(enviar({QStringLiteral("Hola"),
                      {QStringLiteral("jlopez"), QStringLiteral("admin"), QStringLiteral("asanz"),
                       QStringLiteral("poneil"), QStringLiteral("rmartin")},
                      QByteArray("RIFF") + QByteArray(40, 'x')}),
              ResultadoEnvio::Fallo);
    EXPECT_FALSE(ultimo.ok());
    EXPECT_EQ(mensajes(), antes);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMYU WHERE MEN3COD > 4")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENVOZ")), 0);
}

TEST_F(EnvioTest, NothingIsWrittenWithoutAKeyOrWithoutTheMailGrant) {
    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = -1 WHERE CLTCTAB = 'MENMEN'"));
    const int antes = mensajes();
    EXPECT_EQ(enviar({QStringLiteral("Hola"), {QStringLiteral("jlopez")}, {}}), ResultadoEnvio::SinClave);
    EXPECT_EQ(mensajes(), antes);

    run(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = 2 AND FUN3COD LIKE 'MEN%'"));
    EXPECT_EQ(enviar({QStringLiteral("Hola"), {QStringLiteral("jlopez")}, {}}), ResultadoEnvio::SinPermiso);
    EXPECT_EQ(mensajes(), antes);
}

TEST_F(EnvioTest, ContactsReachEachMessagingUserOnce) {
    QList<Contacto> contactos;
    ASSERT_TRUE(CargarContactos(session.cnnConexion, session.strUsuario, contactos).ok());
    QStringList claves;
    for (const Contacto& contacto : contactos) {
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
    const Contacto comite{QLatin1Char('G'), QStringLiteral("4"), {}};
    const Contacto produccion{QLatin1Char('D'), QStringLiteral("3"), {}};
    const Contacto direccion{QLatin1Char('D'), QStringLiteral("1"), {}};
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
