/*
 * Drives the profile register through its own widgets and then checks both what it showed and what
 * it left in the tables. The fixture tests prepare rows and the session user with run() and
 * session, open the window with registro(), select rows by index or by profile code and press
 * buttons by object name. An answer to a question is handed to responder before the button that
 * raises it is pressed; afterwards mensajes() and responder tell what appeared, and cuenta() and
 * permiso() read the database. The last test needs no window and queries the template databases
 * directly.
 */
#include "perfiles_fixture.h"

#include <access/datos_perfiles.h>
#include <db/recordset.h>
#include <foundation/register_list.h>
#include <support/temporary_database.h>

#include <QKeyEvent>
#include <QTest>

namespace dovra::test {
namespace {

using Registro = PerfilesTest;

// Looks for the grant editors among the application's top-level widgets, because the register
// gives the tests no pointer to the one it opens. Hidden editors are left out, so one that has
// been closed but not yet destroyed does not count. The pointers are not owned by the caller, and
// the list may be empty, so its size has to be checked before first() is used.
QList<FuncionalidadesSel*> editores() {
    QList<FuncionalidadesSel*> abiertos;
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<FuncionalidadesSel*>(ventana); editor && editor->isVisible()) {
            abiertos << editor;
        }
    }
    return abiertos;
}

// The profiles as large icons, with the hint under them.
TEST_F(Registro, ListsEveryProfileWithTheAdministratorApart) {
    Perfiles& perfiles = registro();
    EXPECT_EQ(perfiles.windowTitle(), QStringLiteral("Perfiles de usuario"));
    EXPECT_EQ(perfiles.lista().view(), RegisterList::View::Icons);
    EXPECT_EQ(control<QLabel>(&perfiles, QStringLiteral("Label1"))->text(),
              QStringLiteral("Haga doble clic sobre el elemento para acceder al detalle"));
    ASSERT_EQ(perfiles.lista().count(), cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER")));
    // The checks below read rows 0, 1 and 2, so a shorter list has to end the test here.
    ASSERT_GE(perfiles.lista().count(), 3);
    EXPECT_EQ(perfiles.lista().model().row(0).image, QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(perfiles.lista().model().row(1).image, QStringLiteral("PERFIL"));
    EXPECT_EQ(perfiles.lista().text(2, 0), QStringLiteral("Empleado"));
}

TEST_F(Registro, TheAdministratorProfileShowsItsNoticeAndOpensNoEditor) {
    Perfiles& perfiles = registro();
    // The button and the space key are two routes to the same detail, and both must end in the
    // administrator's notice without an editor.
    for (const char* orden : {"botDetalle", "espacio"}) {
        SCOPED_TRACE(orden);
        perfiles.lista().select(0);
        if (QLatin1String(orden) == QLatin1String("espacio")) {
            QTest::keyClick(perfiles.lista().activeView(), Qt::Key_Space);
        } else {
            pulsar(&perfiles, orden);
        }
        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), DatosPerfiles::AvisoAdministrador());
        EXPECT_TRUE(editores().isEmpty());
    }
    // An ordinary profile does open its editor, which shows that the refusal above belongs to row
    // 0 and not to the button.
    perfiles.lista().select(2);
    pulsar(&perfiles, "botDetalle");
    ASSERT_EQ(editores().size(), 1);
    EXPECT_EQ(editores().first()->windowTitle(), QStringLiteral("Perfil - Empleado"));
}

TEST_F(Registro, DeletingSkipsAReferencedProfileInTheMiddleAndTheAdministratorWhateverHoldsIt) {
    run(QStringLiteral("INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (7, 'Auditor'), (8, 'Visitante')"));
    // Both shapes of grant are present: a leaf with its flag and option, and a group row with
    // nulls. The delete has to clear the two of them along with their profiles.
    run(QStringLiteral(
        "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (7, 'PER_USU', 'T', 0), "
        "(8, 'PER', NULL, NULL)"));
    // No position proposes the administrator profile: it is refused all the same, by its own notice.
    run(QStringLiteral("UPDATE ACCCAR SET PER2COD = 3 WHERE PER2COD = 1"));
    Perfiles& perfiles = registro();
    // Counted after the two inserts, so profiles 7 and 8 are included and the list must end
    // exactly two shorter.
    const int perfilesAntes = perfiles.lista().count();
    perfiles.lista().select(perfiles.lista().position(QStringLiteral("1")));
    // setSelected adds to the selection that select() started, giving 1, 3, 7 and 8. The two
    // profiles that are refused sit beside two that can go, so a delete that stopped at the first
    // refusal would leave 7 and 8 behind.
    for (const char* codigo : {"3", "7", "8"}) {
        perfiles.lista().setSelected(perfiles.lista().position(QString::fromLatin1(codigo)), true);
    }
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    pulsar(&perfiles, "BotBorrar");
    // mid(1) leaves out the first message, the question answered with BotSi. What remains must be
    // exactly one notice for profile 1 and one for profile 3, in that order; 7 and 8 go without
    // any.
    EXPECT_EQ(mensajes().mid(1),
              (QStringList{DatosPerfiles::AvisoAdministrador(),
                           QStringLiteral("Error de integridad referencial. No se permite el borrado "
                                          "del perfil Empleado por que está siendo referenciado. "
                                          "Para poder borrar el perfil debe eliminar las referencias "
                                          "al mismo.")}));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER WHERE PER1COD IN (7, 8)")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPYF WHERE PER3COD IN (7, 8)")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER WHERE PER1COD IN (1, 3)")), 2);
    // A refused profile must keep its grants too, not just its own row.
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPYF WHERE PER3COD = 1")), 0);
    EXPECT_EQ(perfiles.lista().count(), perfilesAntes - 2);
}

TEST_F(Registro, AProfileAssignedElsewhereBeforeTheCommitIsNotDeleted) {
    run(QStringLiteral("INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (7, 'Auditor')"));
    // This grant is needed for the race: the trigger below fires for each ACCPYF row deleted, so a
    // profile without grants would never be given to the employee.
    run(QStringLiteral(
        "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (7, 'PER_USU', 'T', 0)"));
    Perfiles& perfiles = registro();
    // Another workstation gives the profile to an employee while the delete is committed.
    run(QStringLiteral("CREATE TRIGGER otro_puesto AFTER DELETE ON ACCPYF WHEN OLD.PER3COD = 7 BEGIN "
                       "UPDATE ACCUSU SET PER2COD = 7 WHERE USU1COD = 'asanz'; END"));
    perfiles.lista().select(perfiles.lista().position(QStringLiteral("7")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    pulsar(&perfiles, "BotBorrar");
    EXPECT_EQ(mensajes().last(),
              QStringLiteral("Error de integridad referencial. No se permite el borrado del perfil "
                             "Auditor por que está siendo referenciado. Para poder borrar el perfil "
                             "debe eliminar las referencias al mismo."));
    // The grant was already deleted when the reference appeared, so finding the profile and its
    // grant again, still T with option 0, shows that the whole delete was undone.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER WHERE PER1COD = 7")), 1);
    EXPECT_EQ(permiso(7, QStringLiteral("PER_USU")), QStringLiteral("T/0"));
    EXPECT_GE(perfiles.lista().position(QStringLiteral("7")), 0);
}

TEST_F(Registro, AnswersOtherThanYesDeleteNothing) {
    Perfiles& perfiles = registro();
    const int antes = cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER"));
    perfiles.lista().select(2);
    for (const char* respuesta : {"BotNo", "BotCancelar"}) {
        // One answer is supplied for each press, because each pass raises the question again.
        responder.answer(ScriptedResponder::click(QString::fromLatin1(respuesta)));
        pulsar(&perfiles, "BotBorrar");
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER")), antes);
    EXPECT_EQ(perfiles.lista().count(), antes);
}

TEST_F(Registro, WithoutWriteAccessNewAndDeleteAreHiddenButProfilesStillOpen) {
    session.strUsuario = QStringLiteral("jlopez");
    // The flag 'F' grants the profiles for reading only. It is stored before registro() so that
    // the window opens with that access.
    run(QStringLiteral(
        "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (3, 'PER_PER', 'F', 0)"));
    Perfiles& perfiles = registro();
    EXPECT_FALSE(control<QPushButton>(&perfiles, QStringLiteral("botNuevo"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(&perfiles, QStringLiteral("BotBorrar"))->isVisible());
    perfiles.lista().select(1);
    // Hiding the buttons is not enough, since the keyboard offers the same actions. An empty
    // responder shows that neither key got as far as a question or a notice.
    QTest::keyClick(perfiles.lista().activeView(), Qt::Key_Delete);
    QTest::keyClick(perfiles.lista().activeView(), Qt::Key_Insert);
    EXPECT_TRUE(responder.shown().isEmpty());
    pulsar(&perfiles, "botDetalle");
    ASSERT_EQ(editores().size(), 1);
    // The lack of write access has to reach the editor as well, or the grants could be changed
    // from there.
    EXPECT_FALSE(editores().first()->controlador().booAccesoEscritura());
}

// Both templates give the administrator the widest option of every grant that has options: the annotation
// search of every user and every evaluation role; the agenda views' only option would narrow him to his own
// agenda, so those keep none.
TEST(PlantillasPerfiles, TheAdministratorHoldsTheWidestOptionOfEachGrant) {
    for (const char* plantilla : {"Inicio.dat", "Prueba.dat"}) {
        // Declared before the connection and the recordset, so at the end of each pass the
        // recordset is destroyed first, then the connection, and the database copy last.
        TemporaryDatabase copia{QString::fromLatin1(plantilla)};
        db::Connection conexion;
        copia.open(conexion);
        db::Recordset filas;
        ASSERT_TRUE(
            filas
                .open(conexion, QStringLiteral("SELECT FUN3COD, ESP2COD FROM ACCPYF WHERE PER3COD = 1 AND "
                                               "FUN3COD IN (SELECT FUN3COD FROM ACCESP) ORDER BY FUN3COD"))
                .ok());
        QStringList concedidas;
        // The result of moveNext() is dropped on purpose: a read that ended early would give a
        // shorter list and fail the comparison below.
        for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
            concedidas << filas.value(0).toString() + QLatin1Char('=') + filas.value(1).toString();
        }
        // Each entry is code=option. A null option would come out as "AGE_DIA=" and not match, so
        // the zeros expected here are stored zeros.
        EXPECT_EQ(concedidas,
                  (QStringList{"AGE_BUS=1", "AGE_DIA=0", "AGE_MES=0", "AGE_NUE=0", "AGE_SEM=0", "RCA_VAL=1"}))
            << plantilla;
    }
}

} // namespace
} // namespace dovra::test
