/*
 * Checks that two workstations working on one database file do not silently overwrite each other.
 * The second one is the ACCESS_WORKER program: it reads an employee, reports "leido" and holds its
 * save back until answer() is called, which gives the error number of that save. The tests choose
 * who saves first by where they place that call, then compare the message or error of the loser
 * with what the table holds. DosPuestos makes the worker lose, and the FichaEnDosPuestos tests
 * make the card window lose.
 */
#include "ficha_fixture.h"
#include "usuarios_fixture.h"

#include <access/mensajes_usuarios.h>
#include <support/workstations.h>

#include <optional>

using namespace dovra;
using namespace dovra::test;

namespace {

// Two workstations with the card of one employee open: the one that saves second is told, and what the
// first saved stays.
class DosPuestos : public UsuariosTest {
protected:
    void abrirOtroPuesto(const QString& codigo) {
        otro.emplace(QStringLiteral(ACCESS_WORKER),
                     QStringList{database.path(), QStringLiteral("admin"), codigo,
                                 QStringLiteral("Nombre del otro puesto")});
        // Waiting for "leido" guarantees that the worker has read the row before this side changes
        // it. Without the wait it could read the row already changed, and its save would meet no
        // conflict.
        ASSERT_EQ(otro->readLine(), "leido");
    }

    // Lets it save: the error number of its save, 0 when it was saved.
    qint32 grabarOtroPuesto() { return otro->answer().toInt(); }

    // Empty until abrirOtroPuesto() starts the worker, because the employee code differs from test
    // to test.
    std::optional<Workstation> otro;
};

TEST_F(DosPuestos, QuienGrabaDespuesDeUnCambioEsAvisado) {
    abrirOtroPuesto(QStringLiteral("jlopez"));
    // This save comes between the worker's reading and its saving, so the worker's copy of jlopez
    // is out of date when grabarOtroPuesto() lets it go on.
    ASSERT_TRUE(grabar(QStringLiteral("jlopez"), [](EmpleadoFila& f) {
                    f.USUCNOM = QStringLiteral("Mi nombre");
                }).ok());
    EXPECT_EQ(grabarOtroPuesto(), db::errors::kRowChanged);
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Mi nombre"));
}

TEST_F(DosPuestos, QuienGrabaUnEmpleadoBorradoEsAvisado) {
    abrirOtroPuesto(QStringLiteral("asanz"));
    // The last argument receives messages; one arriving here fails the test, as this deletion is
    // expected to go through quietly.
    const ResultadoCon<QStringList> borrado = DatosUsuarios::BorrarEmpleados(
        session, registro, DatosUsuarios::Funcionalidad(), {QStringLiteral("asanz")},
        [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    ASSERT_TRUE(borrado.ok());
    EXPECT_EQ(grabarOtroPuesto(), db::errors::kRowDeleted);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USU1COD = 'asanz'")), 0)
        << "the save does not bring the employee back";
}

// The card at this workstation and a card of the other, on one file.
using FichaEnDosPuestos = FichaTest;

TEST_F(FichaEnDosPuestos, LaFichaQueGrabaDespuesEsAvisadaYNoPisaNada) {
    FichaEmpleado* ficha = abrir(QStringLiteral("jlopez"));
    Workstation otro(QStringLiteral(ACCESS_WORKER), {database.path(), QStringLiteral("admin"),
                                                     QStringLiteral("jlopez"), QStringLiteral("Del otro")});
    ASSERT_EQ(otro.readLine(), "leido");
    // The card was opened earlier and still holds the old values; 0 means that the worker's save
    // went in, so the card is now the one out of date.
    ASSERT_EQ(otro.answer().toInt(), 0);
    escribir(ficha, "txtTelefono", QStringLiteral("111"));
    pulsar(ficha, "BotAceptar");
    EXPECT_EQ(mensajes(),
              QStringList{QStringLiteral(
                  "Error de bloqueo. El registro que se intenta modificar está siendo modificado por "
                  "otro usuario. Inténtelo más tarde.")});
    EXPECT_TRUE(ficha->isVisible());
    EXPECT_EQ(caja(ficha, "txtTelefono")->text(), QStringLiteral("111")) << "what was typed stays";
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Del otro"));
    // The two sides changed different columns, the name there and the telephone here, and the
    // card's save is still refused whole: the stored telephone is the old one.
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUCTEL")).toString(),
              QStringLiteral("976 512 341"));
}

TEST_F(FichaEnDosPuestos, QuienPierdeElCodigoNuevoEsAvisadoYGrabaConOtro) {
    // A QPointer, because the card is destroyed once its save succeeds and the test checks that at
    // the end.
    const QPointer<FichaEmpleado> ficha = abrir();
    escribir(ficha, "txtCodigo", QStringLiteral("cperez"));
    escribir(ficha, "txtNombre", QStringLiteral("Carmen Pérez"));
    // The worker takes the same code in capitals, "CPEREZ", and this side's "cperez" is still
    // refused as existing, so case does not make two codes different. The argument "nuevo" has the
    // worker create the employee.
    Workstation otro(QStringLiteral(ACCESS_WORKER),
                     {database.path(), QStringLiteral("admin"), QStringLiteral("CPEREZ"),
                      QStringLiteral("Carlos Pérez"), QStringLiteral("nuevo")});
    ASSERT_EQ(otro.readLine(), "leido");
    ASSERT_EQ(otro.answer().toInt(), 0);
    pulsar(ficha, "BotAceptar");
    EXPECT_EQ(mensajes(), QStringList{MensajesUsuarios::CodigoExistente()});
    EXPECT_TRUE(ficha->isVisible());
    EXPECT_TRUE(caja(ficha, "txtCodigo")->isEnabled()) << "still a new employee";
    EXPECT_EQ(columna(QStringLiteral("cperez"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Carlos Pérez"));

    // The refused card goes on being used: a new code is enough, and the name typed before is
    // saved with it, while the worker's employee stays untouched.
    escribir(ficha, "txtCodigo", QStringLiteral("cperez2"));
    pulsar(ficha, "BotAceptar");
    EXPECT_TRUE(ficha.isNull()) << "the saved card closed and went";
    EXPECT_EQ(columna(QStringLiteral("cperez2"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Carmen Pérez"));
    EXPECT_EQ(columna(QStringLiteral("cperez"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Carlos Pérez"));
}

} // namespace
