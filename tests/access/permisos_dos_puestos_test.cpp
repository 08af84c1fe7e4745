#include "perfiles_fixture.h"

#include <access/usuarios_sel_grupo.h>
#include <foundation/register_list.h>
#include <support/workstations.h>

namespace dovra::test {
namespace {

using PermisosEnDosPuestos = PerfilesTest;

// The same grant ticked at two workstations: the later save is told and nothing is doubled.
TEST_F(PermisosEnDosPuestos, TheSameGrantTickedAtTwoWorkstationsIsStoredOnce) {
    Workstation otro(QStringLiteral(PERMISOS_WORKER),
                     {QStringLiteral("permiso"), database.path(), QStringLiteral("admin"),
                      QStringLiteral("3"), QStringLiteral("PER_USU")});
    ASSERT_EQ(otro.readLine(), "leido");
    FuncionalidadesSel* editor = abrir(3);
    nodo(editor, QStringLiteral("PER"));
    marcar(editor, QStringLiteral("PER_USU"));
    pulsar(editor, "BotGrabar");
    EXPECT_NE(otro.answer().toInt(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPYF WHERE PER3COD = 3 AND FUN3COD = 'PER_USU'")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPYF WHERE PER3COD = 3 AND FUN3COD = 'PER'")), 1);
}

// A grant revoked at one workstation while the other, which read it granted, revokes it too or ticks a
// sibling: the row is gone once, and the later save is told rather than reviving or losing anything.
TEST_F(PermisosEnDosPuestos, AGrantRevokedElsewhereIsNotRevivedAndTheLaterSaveIsTold) {
    run(QStringLiteral(
        "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (3, 'PER', NULL, NULL), "
        "(3, 'PER_USU', 'T', 0)"));
    Workstation otro(QStringLiteral(PERMISOS_WORKER),
                     {QStringLiteral("permiso"), database.path(), QStringLiteral("admin"),
                      QStringLiteral("3"), QStringLiteral("PER_USU")});
    ASSERT_EQ(otro.readLine(), "leido");
    EXPECT_EQ(otro.answer().toInt(), 0);
    EXPECT_EQ(permiso(3, QStringLiteral("PER_USU")), QStringLiteral("none"));

    Workstation tercero(QStringLiteral(PERMISOS_WORKER),
                        {QStringLiteral("permiso"), database.path(), QStringLiteral("admin"),
                         QStringLiteral("3"), QStringLiteral("PER_CAR")});
    ASSERT_EQ(tercero.readLine(), "leido");
    FuncionalidadesSel* editor = abrir(3);
    nodo(editor, QStringLiteral("PER"));
    marcar(editor, QStringLiteral("PER_CAR"));
    pulsar(editor, "BotGrabar");
    EXPECT_NE(tercero.answer().toInt(), 0);
    EXPECT_EQ(permiso(3, QStringLiteral("PER_CAR")), QStringLiteral("T/0"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPYF WHERE PER3COD = 3 AND FUN3COD LIKE 'PER%'")),
              2);
}

// One group's members changed at two workstations: each keeps what the other did.
TEST_F(PermisosEnDosPuestos, OneGroupsMembersChangedAtTwoWorkstationsKeepBothChanges) {
    Workstation otro(QStringLiteral(PERMISOS_WORKER),
                     {QStringLiteral("grupo"), database.path(), QStringLiteral("admin"), QStringLiteral("4"),
                      QStringLiteral("poneil"), QStringLiteral("-")});
    ASSERT_EQ(otro.readLine(), "leido");
    UsuariosSelGrupo* detalle = UsuariosSelGrupo::Abrir(session, 4);
    ASSERT_NE(detalle, nullptr);
    detalle->show();
    QCoreApplication::processEvents();
    detalle->lista().select(detalle->lista().position(QStringLiteral("admin")));
    pulsar(detalle, "botBorrar");
    pulsar(detalle, "BotGrabar");
    EXPECT_EQ(otro.answer().toInt(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUYG WHERE GRU3COD = 4")), 2);
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUYG WHERE GRU3COD = 4 AND USU3COD IN ('mgarcia', "
                              "'poneil')")),
        2);
    detalle->close();
}

} // namespace
} // namespace dovra::test
