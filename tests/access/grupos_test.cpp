/*
 * Drives the register of groups and the detail window of one group or department through their
 * controls, then checks the result on screen and in the database. ACCGRU holds each group's name,
 * its department flag GRUBDEP and its decider USU2COD; ACCUYG holds the members stored with a
 * group. A test opens the register with grupos() or a detail with detalle(), and queues the answer
 * to a dialog before the click that raises it. Windows a test leaves open are closed in TearDown,
 * which then hands over to the base fixture.
 */
#include "perfiles_fixture.h"

#include <access/cargos.h>
#include <access/grupos.h>
#include <access/usuarios_sel_grupo.h>
#include <foundation/picker_base.h>
#include <foundation/register_list.h>
#include <support/ayuda_registrada.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace dovra::test {
namespace {

// The sample groups: 1 Dirección, 2 Calidad and 3 Producción are departments (heads admin, mgarcia,
// jlopez); 4 Comité de calidad is a group of admin and mgarcia, headed by mgarcia.
class GruposTest : public PerfilesTest {
protected:
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (auto* detalle = qobject_cast<UsuariosSelGrupo*>(ventana); detalle && detalle->isVisible()) {
                // A detail with unsaved changes asks before it closes, so the "No" has to be
                // queued before close() is called.
                if (detalle->controlador().booModificado()) {
                    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
                }
                detalle->close();
            }
        }
        if (Grupos* abierta = Grupos::cargado()) {
            abierta->close();
        }
        // Runs last because the base flushes the deferred deletes, which then covers the windows
        // closed above too.
        PerfilesTest::TearDown();
    }
    Grupos& grupos() {
        // The action table must be filled before the lookup by key. The action itself returns no
        // window, so the one it opened is fetched through cargado().
        access::registrarAccess();
        (*funcionalidadRegistrada(QStringLiteral("GRH_GRU")))(session);
        Grupos* abierta = Grupos::cargado();
        EXPECT_NE(abierta, nullptr);
        return *abierta;
    }
    UsuariosSelGrupo* detalle(qint32 codigo, const QString& nombre = {}) {
        // Code 0 opens a new record; other codes open the stored group. The events are processed
        // before returning, so that a test can read the list at once.
        UsuariosSelGrupo* ventana = UsuariosSelGrupo::Abrir(session, codigo, nombre);
        EXPECT_NE(ventana, nullptr);
        ventana->show();
        QCoreApplication::processEvents();
        return ventana;
    }
    // The employee multi-picker answers these codes.
    void elegirEmpleados(const QStringList& codigos) {
        // Only queues the answer: the lambda runs later, when the picker opens, and therefore
        // holds its own copy of the codes. The next dialog must be a picker, since the cast is
        // unchecked, and the list of codes must not be empty because of first().
        responder.answer([codigos](QDialog& ventana) {
            auto& selector = static_cast<PickerBase&>(ventana);
            // select() sets the starting row and setSelected() then adds the others to it, which
            // gives a multiple selection.
            selector.lista().select(selector.lista().position(codigos.first()));
            for (const QString& codigo : codigos) {
                selector.lista().setSelected(selector.lista().position(codigo), true);
            }
            control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
        });
    }
    // Gives each row as its code, a colon and the first three letters of its picture, in list
    // order. A plain member reads "admin:GRU", a department's member "asanz:DEP" and the decider
    // "mgarcia:DEC", so one comparison covers members, order and roles.
    static QStringList marcas(UsuariosSelGrupo* ventana) {
        QStringList todas;
        for (int fila = 0; fila < ventana->lista().count(); ++fila) {
            todas << ventana->lista().code(fila) + QLatin1Char(':') +
                         ventana->lista().model().row(fila).image.left(3);
        }
        return todas;
    }
    // Reads the members from the database and not from a window, sorted by code so that they can
    // be compared with a fixed list.
    QStringList miembros(int grupo) {
        db::Recordset filas;
        EXPECT_TRUE(filas
                        .open(session.cnnConexion,
                              QStringLiteral("SELECT USU3COD FROM ACCUYG WHERE GRU3COD = ? ORDER BY USU3COD"),
                              {grupo})
                        .ok());
        QStringList codigos;
        for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
            codigos << filas.value(0).toString();
        }
        return codigos;
    }
    // A column name cannot be a bound parameter, so it is put into the text of the query; the
    // group's code is bound.
    QVariant columna(int grupo, const char* nombre) {
        return valueOf(QStringLiteral("SELECT %1 FROM ACCGRU WHERE GRU1COD = ?").arg(QLatin1String(nombre)),
                       {grupo});
    }
    static void seleccionar(UsuariosSelGrupo* ventana, const QString& codigo) {
        ventana->lista().select(ventana->lista().position(codigo));
    }
};

TEST_F(GruposTest, TheRegisterListsGroupsAndDepartmentsByCodeWithTheirPictures) {
    Grupos& registro = grupos();
    EXPECT_EQ(registro.lista().view(), RegisterList::View::Icons);
    ASSERT_EQ(registro.lista().count(), cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCGRU")));
    // Stops the test here if there are fewer than four rows, since row 3 is read below.
    ASSERT_GE(registro.lista().count(), 4);
    // Rows follow the codes from 0: row 0 is group 1, a department, and row 3 is group 4, a plain
    // group.
    EXPECT_EQ(registro.lista().model().row(0).image, QStringLiteral("DEPARTAMENTO"));
    EXPECT_EQ(registro.lista().model().row(3).image, QStringLiteral("GRUPO"));
    EXPECT_EQ(registro.lista().text(3, 0), QStringLiteral("Comité de calidad"));
}

TEST_F(GruposTest, DeletingSkipsADepartmentAPositionRefersToAndTakesTheOthersWithTheirMembers) {
    run(QStringLiteral("INSERT INTO ACCGRU (GRU1COD, GRUCDES, GRUBDEP) VALUES (95, 'Mejora', 'F')"));
    // Group 3 gets a stored member as well, so that the test can tell whether a refused deletion
    // leaves the members alone.
    run(QStringLiteral("INSERT INTO ACCUYG (USU3COD, GRU3COD) VALUES ('asanz', 95), ('asanz', 3)"));
    Grupos& registro = grupos();
    const int grupos = registro.lista().count();
    // Selects 3, 4 and 95 together; the refusal of 3 must not stop the deletion of the other two.
    registro.lista().select(registro.lista().position(QStringLiteral("3")));
    for (const char* codigo : {"4", "95"}) {
        registro.lista().setSelected(registro.lista().position(QString::fromLatin1(codigo)), true);
    }
    // One "Yes" is queued for the whole selection, not one for each group.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    pulsar(&registro, "BotBorrar");
    EXPECT_EQ(mensajes().last(),
              QStringLiteral("Error de integridad referencial. No se permite el borrado del grupo "
                             "Producción por que está siendo referenciado. Para poder borrar el "
                             "grupo debe eliminar las referencias al mismo."));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCGRU WHERE GRU1COD IN (4, 95)")), 0);
    EXPECT_TRUE(miembros(4).isEmpty());
    EXPECT_TRUE(miembros(95).isEmpty());
    EXPECT_EQ(miembros(3), QStringList{QStringLiteral("asanz")});
    // Two of the three selected groups are gone from the list, and the refused one stays.
    EXPECT_EQ(registro.lista().count(), grupos - 2);
}

TEST_F(GruposTest, AGroupGainsLosesAndChangesItsDecider) {
    Grupos& registro = grupos();
    UsuariosSelGrupo* ventana = detalle(4, QStringLiteral("Comité de calidad"));
    EXPECT_EQ(ventana->lista().view(), RegisterList::View::Icons) << "the members as icons";
    EXPECT_EQ(ventana->lista().model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Nombre de empleado"));
    EXPECT_EQ(marcas(ventana), (QStringList{QStringLiteral("admin:GRU"), QStringLiteral("mgarcia:DEC")}));
    // mgarcia is already a member and poneil is not, so the two rows become three and not four.
    elegirEmpleados({QStringLiteral("poneil"), QStringLiteral("mgarcia")});
    pulsar(ventana, "botNuevo");
    EXPECT_EQ(ventana->lista().count(), 3) << "mgarcia is listed once";
    seleccionar(ventana, QStringLiteral("admin"));
    pulsar(ventana, "botBorrar");
    seleccionar(ventana, QStringLiteral("poneil"));
    pulsar(ventana, "botDecisor");
    // A group has one decider: naming poneil turns mgarcia back into a plain member.
    EXPECT_EQ(marcas(ventana), (QStringList{QStringLiteral("mgarcia:GRU"), QStringLiteral("poneil:DEC")}));
    control<QLineEdit>(ventana, QStringLiteral("txtGrupo"))->setText(QStringLiteral("Comité de mejora"));
    pulsar(ventana, "BotGrabar");
    EXPECT_EQ(miembros(4), (QStringList{QStringLiteral("mgarcia"), QStringLiteral("poneil")}));
    EXPECT_EQ(columna(4, "USU2COD").toString(), QStringLiteral("poneil"));
    // Saving with BotGrabar keeps the window open and renews its title; the open register shows
    // the new name as well, without being reopened.
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Grupo/departamento - Comité de mejora"));
    EXPECT_EQ(registro.lista().text(registro.lista().position(QStringLiteral("4")), 0),
              QStringLiteral("Comité de mejora"));

    // Making the decider a decider again leaves the group without one.
    seleccionar(ventana, QStringLiteral("poneil"));
    pulsar(ventana, "botDecisor");
    pulsar(ventana, "BotAceptar");
    // Read from the database because BotAceptar has saved and closed the window.
    EXPECT_TRUE(columna(4, "USU2COD").isNull());
}

TEST_F(GruposTest, TheDepartmentBoxTurnsMembersOneWayAndTheOther) {
    UsuariosSelGrupo* ventana = detalle(3, QStringLiteral("Producción"));
    auto* caja = control<QCheckBox>(ventana, QStringLiteral("chkDepartamento"));
    ASSERT_TRUE(caja->isChecked());
    // A department lists its members although ACCUYG has no rows for them, and they cannot be
    // added by hand, so botNuevo is disabled.
    EXPECT_EQ(marcas(ventana), (QStringList{QStringLiteral("asanz:DEP"), QStringLiteral("jlopez:DEC"),
                                            QStringLiteral("poneil:DEP"), QStringLiteral("rmartin:DEP")}));
    EXPECT_FALSE(control<QPushButton>(ventana, QStringLiteral("botNuevo"))->isEnabled());
    // Clearing the box turns the DEP rows into GRU rows and leaves the decider's mark as it is.
    caja->click();
    EXPECT_EQ(marcas(ventana), (QStringList{QStringLiteral("asanz:GRU"), QStringLiteral("jlopez:DEC"),
                                            QStringLiteral("poneil:GRU"), QStringLiteral("rmartin:GRU")}));
    pulsar(ventana, "BotGrabar");
    EXPECT_EQ(columna(3, "GRUBDEP").toString(), QStringLiteral("F"));
    // As a plain group its members have to be stored, so the save writes all four listed ones, the
    // decider included.
    EXPECT_EQ(miembros(3).size(), 4);

    caja->click();
    pulsar(ventana, "BotGrabar");
    EXPECT_EQ(columna(3, "GRUBDEP").toString(), QStringLiteral("T"));
    // Back as a department, the save removes the four member rows again, while the decider stays
    // in ACCGRU.
    EXPECT_TRUE(miembros(3).isEmpty());
    EXPECT_EQ(columna(3, "USU2COD").toString(), QStringLiteral("jlopez"));
}

TEST_F(GruposTest, ANewRecordTakesItsKeyAtTheFirstSaveAndIsUpdatedByTheNext) {
    const int antes = cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCGRU"));
    UsuariosSelGrupo* ventana = detalle(0);
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Grupo/departamento - Nuevo"));
    control<QLineEdit>(ventana, QStringLiteral("txtGrupo"))->setText(QStringLiteral("Auditores"));
    elegirEmpleados({QStringLiteral("asanz")});
    pulsar(ventana, "botNuevo");
    // Read before the save, which takes the next number: with a counter at 10 the new group would
    // be 11.
    const qint32 siguiente =
        cuenta(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'ACCGRU'")) + 1;
    pulsar(ventana, "BotGrabar");
    // Copied now because the window is closed by BotAceptar below, and the code is still needed
    // for the checks.
    const qint32 codigo = ventana->lonCodigo();
    EXPECT_EQ(codigo, siguiente);
    control<QLineEdit>(ventana, QStringLiteral("txtGrupo"))->setText(QStringLiteral("Auditores internos"));
    pulsar(ventana, "BotAceptar");
    // Two saves, one new row: the second one found the key that the first had given and updated
    // that record.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCGRU")), antes + 1);
    EXPECT_EQ(columna(codigo, "GRUCDES").toString(), QStringLiteral("Auditores internos"));
    EXPECT_EQ(miembros(codigo), QStringList{QStringLiteral("asanz")});
}

TEST_F(GruposTest, TwoDetailsOfOneGroupLoseNoMemberAndAChangedRowIsTold) {
    // Both windows read the group while it still has admin and mgarcia, so the second goes on
    // listing admin after the first has removed it.
    UsuariosSelGrupo* primera = detalle(4);
    UsuariosSelGrupo* segunda = detalle(4);
    seleccionar(primera, QStringLiteral("admin"));
    pulsar(primera, "botBorrar");
    pulsar(primera, "BotGrabar");
    elegirEmpleados({QStringLiteral("poneil")});
    pulsar(segunda, "botNuevo");
    pulsar(segunda, "BotGrabar");
    // The second save adds poneil without bringing admin back: a save applies the window's own
    // changes and does not write its whole list over the stored one.
    EXPECT_EQ(miembros(4), (QStringList{QStringLiteral("mgarcia"), QStringLiteral("poneil")}));
    // Changes of members alone raise no conflict between the two windows.
    EXPECT_EQ(responder.shown().size(), 1) << "only the picker";

    control<QLineEdit>(primera, QStringLiteral("txtGrupo"))->setText(QStringLiteral("Primero"));
    pulsar(primera, "BotGrabar");
    control<QLineEdit>(segunda, QStringLiteral("txtGrupo"))->setText(QStringLiteral("Segundo"));
    // Here both windows change the name in the group's row itself, so the second save is met with
    // a message, which needs an answer.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(segunda, "BotGrabar");
    EXPECT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(columna(4, "GRUCDES").toString(), QStringLiteral("Primero"));
    // The refused save keeps the edit pending, so "Segundo" is not lost from the window. TearDown
    // will therefore find it modified and queue a "No".
    EXPECT_TRUE(segunda->controlador().booModificado());
}

TEST_F(GruposTest, WithoutWriteAccessTheDetailChangesNothingAndClosesWithoutAsking) {
    // Set before the detail opens, so that the window is opened as jlopez and not as the
    // administrator of the fixture.
    session.strUsuario = QStringLiteral("jlopez");
    UsuariosSelGrupo* ventana = detalle(4);
    EXPECT_FALSE(ventana->controlador().booAccesoEscritura());
    EXPECT_FALSE(control<QPushButton>(ventana, QStringLiteral("botDecisor"))->isVisible());
    EXPECT_FALSE(control<QCheckBox>(ventana, QStringLiteral("chkDepartamento"))->isEnabled());
    seleccionar(ventana, QStringLiteral("admin"));
    // Hiding a button does not close the way through the keyboard, so the keys are tried on a
    // selected member too.
    QTest::keyClick(ventana->lista().activeView(), Qt::Key_Space);
    QTest::keyClick(ventana->lista().activeView(), Qt::Key_Delete);
    EXPECT_EQ(ventana->lista().count(), 2);
    // A QPointer turns null when its object is destroyed, which makes it possible to check that
    // the window is gone without touching a dead pointer.
    QPointer<UsuariosSelGrupo> vigilada(ventana);
    pulsar(ventana, "BotAceptar");
    // Processing events does not by itself carry out deferred deletes, so they are flushed before
    // the pointer is checked.
    flushDeferredDeletes();
    EXPECT_TRUE(vigilada.isNull());
    EXPECT_TRUE(responder.shown().isEmpty());
}

} // namespace
} // namespace dovra::test

namespace dovra::test {
namespace {

// F1 in each window of profiles, positions and groups opens its own page, with or without write access.
TEST_F(GruposTest, F1OpensEachWindowsHelpPage) {
    AyudaRegistrada ayuda;
    QCoreApplication::processEvents();
    Grupos& registro = grupos();
    QTest::keyClick(registro.lista().activeView(), Qt::Key_F1);
    UsuariosSelGrupo* ventana = detalle(4);
    QTest::keyClick(ventana->lista().activeView(), Qt::Key_F1);
    // Qualified because the local variable registro hides the fixture's method of that name.
    Perfiles& perfiles = PerfilesTest::registro();
    QTest::keyClick(perfiles.lista().activeView(), Qt::Key_F1);
    FuncionalidadesSel* editor = abrir(3);
    QTest::keyClick(lista(editor), Qt::Key_F1);
    access::registrarAccess();
    (*funcionalidadRegistrada(QStringLiteral("PER_CAR")))(session);
    QTest::keyClick(Cargos::cargado()->lista().activeView(), Qt::Key_F1);
    EXPECT_EQ(ayuda.claves,
              (QStringList{QStringLiteral("GRH_GRU"), QStringLiteral("GRH_GRU"), QStringLiteral("PER_PER"),
                           QStringLiteral("PER_PER"), QStringLiteral("PER_CAR")}));
    // Neither TearDown closes the positions window, so the test does it itself.
    Cargos::cargado()->close();
    // Each key must also have its help file stored with the functionality, for example
    // "PER_CAR.rtf" for PER_CAR.
    for (const char* pagina : {"PER_PER", "PER_CAR", "GRH_GRU"}) {
        EXPECT_EQ(valueOf(QStringLiteral("SELECT FUNCAYU FROM ACCFUN WHERE FUN1COD = ?"),
                          {QString::fromLatin1(pagina)})
                      .toString(),
                  QString::fromLatin1(pagina) + QStringLiteral(".rtf"));
    }
}

} // namespace
} // namespace dovra::test
