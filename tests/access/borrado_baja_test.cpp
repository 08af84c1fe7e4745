/*
 * Tests the two commands that act on a list of employees: BorrarEmpleados, which deletes them, and
 * DarDeBaja, which retires active ones and reinstates retired ones. Each test prepares rows with
 * SQL, runs a command through the Ordenes fixture, and then checks three things: the messages, the
 * codes or changes returned, and the rows left in the database. A refused row gives a message and
 * the command goes on, whereas a failure undoes the whole command.
 */
#include "usuarios_fixture.h"

#include <access/mensajes_usuarios.h>

using namespace dovra;
using namespace dovra::test;

namespace {

class Ordenes : public UsuariosTest {
protected:
    ResultadoCon<QStringList> borrar(const QStringList& codigos) {
        return DatosUsuarios::BorrarEmpleados(session, registro, DatosUsuarios::Funcionalidad(), codigos,
                                              avisar());
    }
    ResultadoCon<std::vector<DatosUsuarios::CambioBaja>> darDeBaja(const QStringList& codigos) {
        return DatosUsuarios::DarDeBaja(session, registro, DatosUsuarios::Funcionalidad(), codigos, avisar());
    }
    // The callback holds this and appends to avisos, so messages pile up over all the commands of
    // one test, in the order they were given.
    DatosUsuarios::AvisoRechazo avisar() {
        return [this](const QString& mensaje) { avisos << mensaje; };
    }
    bool existe(const QString& codigo) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USU1COD = ?"), {codigo}) == 1;
    }

    QStringList avisos;
};

TEST_F(Ordenes, BorrarSeLlevaLasFilasDelEmpleado) {
    // MENMEP is emptied first so that its final count is known: of the two rows inserted, only the
    // one for jlopez may remain.
    ASSERT_TRUE(
        session.cnnConexion
            .executeScript(QStringLiteral(
                "DELETE FROM MENMEP;"
                "INSERT INTO MENMEP (MEP1COD, USU2COD) VALUES (1, 'asanz'), (2, 'jlopez');"
                "INSERT INTO ACCUYG (USU3COD, GRU3COD) VALUES ('asanz', 4);"
                "INSERT INTO ACCUYF (USU3COD, FUN3COD, UYFNTBR, UYFNORD) VALUES ('asanz', 'SAL_APL', 1, 1);"))
            .ok());
    // Table and column names cannot be bound as parameters, so they are put into the text of the
    // query.
    const auto filasDe = [this](const QString& tabla, const QString& columna) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'asanz'").arg(tabla, columna));
    };

    const ResultadoCon<QStringList> resultado = borrar({QStringLiteral("asanz")});
    ASSERT_TRUE(resultado.ok()) << resultado.resultado().status.description().toStdString();
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_FALSE(existe(QStringLiteral("asanz")));
    EXPECT_EQ(filasDe(QStringLiteral("ACCUYG"), QStringLiteral("USU3COD")), 0);
    EXPECT_EQ(filasDe(QStringLiteral("ACCUYF"), QStringLiteral("USU3COD")), 0);
    EXPECT_EQ(filasDe(QStringLiteral("MENMEP"), QStringLiteral("USU2COD")), 0);
    EXPECT_EQ(filasDe(QStringLiteral("ACCHDC"), QStringLiteral("USU2COD")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEP")), 1) << "another's rows stay";

    // A new employee given the code starts a history of his own.
    EmpleadoFila fila;
    fila.USU1COD = QStringLiteral("asanz");
    fila.USUCNOM = QStringLiteral("Alberto Sanz");
    fila.CAR2COD = 4;
    ASSERT_TRUE(grabarNuevo(fila).ok());
    // Exactly one history row means that the new employee has his own first entry and none left
    // over from the deleted one.
    EXPECT_EQ(filasDe(QStringLiteral("ACCHDC"), QStringLiteral("USU2COD")), 1);
}

TEST_F(Ordenes, BorrarRechazaFilaAFilaYSigue) {
    session.strUsuario = QStringLiteral("mgarcia");
    concederUsuarios(2);
    // Groups headed by these two would get their deletion refused as referenced, hiding the
    // administrator rule. The groups of mgarcia stay, because her refusal depends on them.
    run(QStringLiteral("UPDATE ACCGRU SET USU2COD = NULL WHERE USU2COD IN ('admin', 'jlopez')"));
    // With profile 1 jlopez becomes a second administrator beside admin.
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'jlopez'"));
    // Their messages and folders would refuse the deletes before the rules this test is about.
    run(QStringLiteral("DELETE FROM MENMEN WHERE USU2COD IN ('admin', 'mgarcia')"));
    run(QStringLiteral("DELETE FROM MENCAR WHERE USU2COD = 'mgarcia'"));

    // The order matters: jlopez goes first and may be deleted while admin remains, which makes
    // admin the last administrator when his turn comes. poneil, after two refusals, shows that the
    // command goes on.
    const ResultadoCon<QStringList> resultado =
        borrar({QStringLiteral("MGARCIA"), QStringLiteral("jlopez"), QStringLiteral("admin"),
                QStringLiteral("poneil"), QStringLiteral("nadie")});
    ASSERT_TRUE(resultado.ok());
    // mgarcia is also the session's user, yet the message is the one about references, so that
    // check answers before the one against deleting oneself. The message repeats the code as it
    // was passed, in capitals.
    EXPECT_EQ(avisos, (QStringList{MensajesUsuarios::BorradoReferenciado(QStringLiteral("MGARCIA")),
                                   MensajesUsuarios::BorrarUnicoAdministrador()}))
        << "mgarcia heads groups; of two administrators the second is the last one";
    EXPECT_EQ(resultado.value(),
              (QStringList{QStringLiteral("jlopez"), QStringLiteral("poneil"), QStringLiteral("nadie")}))
        << "a row another workstation deleted leaves the list without a message";
    EXPECT_TRUE(existe(QStringLiteral("admin")));
    EXPECT_FALSE(existe(QStringLiteral("poneil")));

    // The messages of the first command would otherwise be counted with those of the second.
    avisos.clear();
    run(QStringLiteral("DELETE FROM ACCGRU WHERE USU2COD = 'mgarcia'"));
    // Nor does the sample's activity refer to her any longer.
    clearSampleIncidences();
    run(QStringLiteral("DELETE FROM ACCPRO"));
    run(QStringLiteral("DELETE FROM ACCALU"));
    // With her references gone, the rule against deleting oneself is the one that answers. The
    // different letter case shows that the code is matched to the session's user regardless of
    // case.
    const ResultadoCon<QStringList> ninguno = borrar({QStringLiteral("MGarcia")});
    ASSERT_TRUE(ninguno.ok());
    EXPECT_TRUE(ninguno.value().isEmpty());
    EXPECT_EQ(avisos, QStringList{MensajesUsuarios::BorrarseASiMismo()});
}

TEST_F(Ordenes, UnFalloDeshaceTodaLaOrden) {
    // The trigger makes the removal of poneil's note fail. asanz comes first in the list, so one
    // deletion has already been done and must be undone.
    ASSERT_TRUE(
        session.cnnConexion
            .executeScript(QStringLiteral(
                "INSERT INTO AGENOT (NOT1COD, NOTTDAT, USU2COD) VALUES (100, '2026-12-14 10:00:00', "
                "'poneil');"
                "CREATE TRIGGER sin_borrar BEFORE DELETE ON AGENOT BEGIN SELECT RAISE(ABORT, 'no'); END;"))
            .ok());
    const ResultadoCon<QStringList> resultado = borrar({QStringLiteral("asanz"), QStringLiteral("poneil")});
    EXPECT_FALSE(resultado.resultado().status.ok());
    EXPECT_EQ(resultado.resultado().mensaje, MensajesUsuarios::ErrorBorrar());
    EXPECT_FALSE(resultado.ok()) << "no code leaves the list";
    EXPECT_TRUE(existe(QStringLiteral("asanz"))) << "the row deleted before the failure is back";
    EXPECT_TRUE(existe(QStringLiteral("poneil")));
    EXPECT_EQ(registro.transactionLevel(), 0) << "the command's own transaction is gone";
}

TEST_F(Ordenes, DarDeBajaYDeAlta) {
    // One code for each outcome: an active employee, a retired one, the session's own user in
    // another letter case, and a code that does not exist.
    const auto baja = darDeBaja({QStringLiteral("jlopez"), QStringLiteral("rmartin"), QStringLiteral("Admin"),
                                 QStringLiteral("nadie")});
    ASSERT_TRUE(baja.ok());
    EXPECT_EQ(avisos, (QStringList{MensajesUsuarios::BajaASiMismo(),
                                   MensajesUsuarios::BajaDeBorrado(QStringLiteral("nadie"))}));
    // Four codes give three changes. The refused Admin is left out, while nadie is included and
    // marked as borrado, so the indexes below skip Admin.
    ASSERT_EQ(baja.value().size(), 3u);
    EXPECT_EQ(baja.value().at(0).baja, QDate::currentDate());
    EXPECT_TRUE(baja.value().at(0).usuario);
    EXPECT_TRUE(baja.value().at(1).baja.isNull()) << "a retired employee is reinstated";
    EXPECT_TRUE(baja.value().at(2).borrado);
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUDBAJ")).toString(),
              QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(columna(QStringLiteral("rmartin"), QStringLiteral("USUDBAJ")).isNull());
    // The change is stamped with the session's user and the day it was made.
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("MOD2USU")).toString(),
              QStringLiteral("admin"));
    EXPECT_TRUE(columna(QStringLiteral("jlopez"), QStringLiteral("USUTMOD"))
                    .toString()
                    .startsWith(QDate::currentDate().toString(Qt::ISODate)));
}

TEST_F(Ordenes, ElUnicoAdministradorNoSeDaDeBajaPeroSiDeAlta) {
    session.strUsuario = QStringLiteral("mgarcia");
    concederUsuarios(2);
    const auto ninguna = darDeBaja({QStringLiteral("admin")});
    ASSERT_TRUE(ninguna.ok());
    // A refusal is not a failure: the command succeeds with an empty list and one message.
    EXPECT_TRUE(ninguna.value().empty());
    EXPECT_EQ(avisos, QStringList{MensajesUsuarios::BajaUnicoAdministrador()});

    // With no active administrator, a retired one may come back.
    run(QStringLiteral("UPDATE ACCUSU SET USUDBAJ = '2025-01-01' WHERE USU1COD = 'admin'"));
    const auto alta = darDeBaja({QStringLiteral("admin")});
    ASSERT_TRUE(alta.ok());
    EXPECT_TRUE(columna(QStringLiteral("admin"), QStringLiteral("USUDBAJ")).isNull());
}

// The command's checks read its own earlier rows: retiring both administrators retires the first.
TEST_F(Ordenes, LaOrdenVeSusPropiosCambios) {
    session.strUsuario = QStringLiteral("mgarcia");
    concederUsuarios(2);
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'jlopez'"));
    const auto baja = darDeBaja({QStringLiteral("admin"), QStringLiteral("jlopez")});
    ASSERT_TRUE(baja.ok());
    // Only admin's retirement is returned. When the turn of jlopez comes, the command already sees
    // admin as retired, so jlopez is the last administrator and is refused.
    EXPECT_EQ(baja.value().size(), 1u);
    EXPECT_EQ(avisos, QStringList{MensajesUsuarios::BajaUnicoAdministrador()});
    EXPECT_TRUE(columna(QStringLiteral("jlopez"), QStringLiteral("USUDBAJ")).isNull());
}

// The other administrator loses his profile as this command's writes are applied (a trigger stands in
// for the workstation that committed it just before): the check at commit refuses the whole command.
TEST_F(Ordenes, LaReglaDelAdministradorSeCompruebaAlConfirmarLaOrden) {
    session.strUsuario = QStringLiteral("mgarcia");
    concederUsuarios(2);
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'jlopez'"));
    // While jlopez is being checked, admin is still an administrator, so the check on the row
    // passes. Writing the retirement of jlopez fires the trigger, which moves admin to profile 2
    // and leaves nobody with profile 1.
    ASSERT_TRUE(
        session.cnnConexion
            .executeScript(QStringLiteral(
                "CREATE TRIGGER otro_puesto AFTER UPDATE OF USUDBAJ ON ACCUSU WHEN NEW.USU1COD = 'jlopez' "
                "BEGIN UPDATE ACCUSU SET PER2COD = 2 WHERE USU1COD = 'admin'; END;"))
            .ok());
    // asanz breaks no rule himself; he is listed to show that his retirement is undone along with
    // the rest.
    const auto baja = darDeBaja({QStringLiteral("asanz"), QStringLiteral("jlopez")});
    EXPECT_EQ(baja.resultado().mensaje, MensajesUsuarios::SinAdministrador());
    EXPECT_FALSE(baja.ok()) << "no row changes in the list";
    EXPECT_TRUE(columna(QStringLiteral("asanz"), QStringLiteral("USUDBAJ")).isNull());
    EXPECT_TRUE(columna(QStringLiteral("jlopez"), QStringLiteral("USUDBAJ")).isNull());
    // The trigger's change belonged to the same transaction, so admin has his profile back as
    // well.
    EXPECT_EQ(columna(QStringLiteral("admin"), QStringLiteral("PER2COD")).toInt(), 1);
}

} // namespace
