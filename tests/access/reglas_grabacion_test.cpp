/*
 * Saves employee cards against a database and checks that the save itself enforces the account
 * rules, whatever a window may have allowed. Each test chooses who is working through
 * session.strUsuario, gives that user's profile its permission where needed, and calls grabar()
 * with the employee's code, a function that edits the row and perhaps a new password. The result's
 * message tells which rule answered, and the columns are read back to see what was stored. The
 * last two tests change the other administrator in the middle of a save, the first with a trigger
 * and the second with AdministratorRace.
 */
#include "usuarios_fixture.h"

#include <access/mensajes_usuarios.h>
#include <support/administrator_race.h>

using namespace dovra;
using namespace dovra::test;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ReglasAlGrabar : public UsuariosTest {};

TEST_F(ReglasAlGrabar, ElUnicoAdministradorNoDejaDeSerlo) {
    // Someone other than admin does the saving, so the rule about one's own account cannot be what
    // refuses. The permission given next keeps the check on access from answering first.
    session.strUsuario = QStringLiteral("mgarcia");
    concederUsuarios(2);
    const Resultado resultado = grabar(QStringLiteral("admin"), [](EmpleadoFila& f) { f.PER2COD = 2; });
    EXPECT_EQ(resultado.mensaje, MensajesUsuarios::SinAdministrador());
    EXPECT_EQ(columna(QStringLiteral("admin"), QStringLiteral("PER2COD")).toInt(), 1);

    // A retired administrator is none.
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'rmartin'"));
    EXPECT_EQ(
        grabar(QStringLiteral("admin"), [](EmpleadoFila& f) { f.USUDBAJ = QDate(2026, 6, 30); }).mensaje,
        MensajesUsuarios::SinAdministrador());

    // With jlopez as a second active administrator, the very change refused above is accepted.
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'jlopez'"));
    EXPECT_TRUE(
        grabar(QStringLiteral("admin"), [](EmpleadoFila& f) { f.USUDBAJ = QDate(2026, 6, 30); }).ok());
}

TEST_F(ReglasAlGrabar, NadieCambiaSuPropiaCuenta) {
    // A second administrator exists here, so the refusals below can only come from the rule about
    // one's own account and not from the one about the last administrator.
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'jlopez'"));
    // The profile, the user box and the leaving date are tried one at a time, because each has to
    // be refused by itself.
    const std::vector<std::function<void(EmpleadoFila&)>> cambios{
        [](EmpleadoFila& f) { f.PER2COD = 2; },
        [](EmpleadoFila& f) { f.USUBUSU = false; },
        [](EmpleadoFila& f) { f.USUDBAJ = QDate::currentDate(); },
    };
    for (const auto& cambio : cambios) {
        EXPECT_EQ(grabar(QStringLiteral("admin"), cambio).mensaje, MensajesUsuarios::CambioPropio());
    }
    EXPECT_TRUE(grabar(
                    QStringLiteral("admin"), [](EmpleadoFila& f) { f.USUCTEL = QStringLiteral("976 1"); },
                    QStringLiteral("nueva"))
                    .ok())
        << "his other fields and his password are his own";
}

TEST_F(ReglasAlGrabar, SoloUnAdministradorHaceAdministradoresYCambiaSusContrasenas) {
    session.strUsuario = QStringLiteral("mgarcia");
    concederUsuarios(2);
    // The stored value is kept only to be compared after the refused save, so the test does not
    // depend on how passwords are stored.
    const QString guardada = columna(QStringLiteral("admin"), QStringLiteral("USUCCON")).toString();
    EXPECT_EQ(grabar(QStringLiteral("asanz"),
                     [](EmpleadoFila& f) {
                         // Both fields are needed to make him an administrator: profile 1 without
                         // the user box is not one.
                         f.USUBUSU = true;
                         f.PER2COD = 1;
                     })
                  .mensaje,
              MensajesUsuarios::SoloAdministrador());
    // The function edits nothing, so the new password is the only thing left to refuse.
    EXPECT_EQ(grabar(
                  QStringLiteral("admin"), [](EmpleadoFila&) {}, QStringLiteral("mia"))
                  .mensaje,
              MensajesUsuarios::SoloAdministrador());
    EXPECT_EQ(columna(QStringLiteral("admin"), QStringLiteral("USUCCON")).toString(), guardada);
    EXPECT_TRUE(grabar(
                    QStringLiteral("jlopez"), [](EmpleadoFila&) {}, QStringLiteral("nueva"))
                    .ok());

    // The same change to asanz is repeated and only the person saving differs, which ties the
    // earlier refusal to who was working.
    session.strUsuario = QStringLiteral("admin");
    EXPECT_TRUE(grabar(QStringLiteral("asanz"), [](EmpleadoFila& f) {
                    f.USUBUSU = true;
                    f.PER2COD = 1;
                }).ok());
}

TEST_F(ReglasAlGrabar, CadaCambioPreguntaDeNuevoElPermiso) {
    session.strUsuario = QStringLiteral("jlopez");
    // The refusal must come back in the result; any notice given through this callback fails the
    // test.
    const auto nadaQueAvisar = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    EXPECT_EQ(
        grabar(QStringLiteral("asanz"), [](EmpleadoFila& f) { f.USUCTEL = QStringLiteral("1"); }).mensaje,
        MensajesUsuarios::SinPermiso());
    EXPECT_EQ(DatosUsuarios::BorrarEmpleados(session, registro, DatosUsuarios::Funcionalidad(),
                                             {QStringLiteral("asanz")}, nadaQueAvisar)
                  .resultado()
                  .mensaje,
              MensajesUsuarios::SinPermiso());
    EXPECT_EQ(DatosUsuarios::DarDeBaja(session, registro, DatosUsuarios::Funcionalidad(),
                                       {QStringLiteral("asanz")}, nadaQueAvisar)
                  .resultado()
                  .mensaje,
              MensajesUsuarios::SinPermiso());
    // One query covers both refused operations: the row still exists, so it was not deleted, and
    // it has no leaving date, so it was not retired.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USU1COD = 'asanz' AND USUDBAJ IS NULL")), 1);

    concederUsuarios(3);
    EXPECT_TRUE(
        grabar(QStringLiteral("asanz"), [](EmpleadoFila& f) { f.USUCTEL = QStringLiteral("1"); }).ok());
    // The row stays and only its flag changes, so the next save has to read the flag and not just
    // find that a grant exists.
    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 3 AND FUN3COD = 'PER_USU'"));
    EXPECT_EQ(
        grabar(QStringLiteral("asanz"), [](EmpleadoFila& f) { f.USUCTEL = QStringLiteral("2"); }).mensaje,
        MensajesUsuarios::SinPermiso())
        << "a grant taken away while the card is open counts at its next save";
}

// The other administrator is demoted at another workstation while this save is under way (when it
// takes the key of its history line), after this save's own check found him: the check under the
// write lock refuses, and nothing of this save is written.
TEST_F(ReglasAlGrabar, LaReglaDelAdministradorSeCompruebaAlConfirmar) {
    // mgarcia and admin are now both administrators, so the first check on mgarcia's change passes
    // and only the later one can refuse it.
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'mgarcia'"));
    ASSERT_TRUE(session.cnnConexion
                    .executeScript(QStringLiteral(
                        "CREATE TRIGGER otro_puesto AFTER UPDATE ON ACCCLT WHEN NEW.CLTCTAB = 'ACCHDC' BEGIN "
                        "UPDATE ACCUSU SET PER2COD = 2 WHERE USU1COD = 'admin'; END;"))
                    .ok());
    // jlopez is neither of the two administrators, so no change here is to his own account.
    session.strUsuario = QStringLiteral("jlopez");
    concederUsuarios(3);
    const Resultado resultado = grabar(QStringLiteral("mgarcia"), [](EmpleadoFila& f) {
        f.PER2COD = 3;
        f.CAR2COD = 3;
    });
    EXPECT_EQ(resultado.mensaje, MensajesUsuarios::SinAdministrador());
    EXPECT_EQ(columna(QStringLiteral("mgarcia"), QStringLiteral("PER2COD")).toInt(), 1);
    // The position was changed in the same save as the profile, so it must be back at its old
    // value too.
    EXPECT_EQ(columna(QStringLiteral("mgarcia"), QStringLiteral("CAR2COD")).toInt(), 2);
    // The single line left shows that the history line whose key set off the trigger was not kept.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCHDC WHERE USU2COD = 'mgarcia'")), 1);
}

// The other administrator is demoted inside the very commit (a trigger stands in for another workstation):
// the rule asked again refuses, and the card's transaction is ready for the next save, which goes through
// once nothing takes the last administrator away.
TEST_F(ReglasAlGrabar, TrasUnRechazoAlConfirmarLaFichaVuelveAGrabar) {
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'mgarcia'"));
    // From here until stop(), a commit meets the demotion of the other administrator.
    AdministratorRace carrera(session.cnnConexion, QStringLiteral("mgarcia"));
    const auto degradar = [](EmpleadoFila& f) { f.PER2COD = 2; };
    EXPECT_EQ(grabar(QStringLiteral("mgarcia"), degradar).mensaje, MensajesUsuarios::SinAdministrador());
    EXPECT_EQ(columna(QStringLiteral("mgarcia"), QStringLiteral("PER2COD")).toInt(), 1);
    // The demotion was made inside the commit that was refused, so it is undone together with it
    // and admin is still an administrator.
    EXPECT_EQ(columna(QStringLiteral("admin"), QStringLiteral("PER2COD")).toInt(), 1);
    // The card works inside one open transaction. A refusal must leave it at level 1, as the
    // successful save below does, or the next save would start from the wrong state.
    EXPECT_EQ(ventana.transactionLevel(), 1);

    carrera.stop();
    EXPECT_TRUE(grabar(QStringLiteral("mgarcia"), degradar).ok());
    EXPECT_EQ(columna(QStringLiteral("mgarcia"), QStringLiteral("PER2COD")).toInt(), 2);
    EXPECT_EQ(ventana.transactionLevel(), 1);
}

} // namespace
