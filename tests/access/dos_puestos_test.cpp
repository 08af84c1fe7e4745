#include "usuarios_fixture.h"

#include <access/mensajes_usuarios.h>

#include <QProcess>

using namespace dovra;
using namespace dovra::test;

namespace {

// Two workstations with the card of one employee open: the one that saves second is told, and what the
// first saved stays.
class DosPuestos : public UsuariosTest {
protected:
    void abrirOtroPuesto(const QString& codigo) {
        otro.start(QStringLiteral(ACCESS_WORKER), {database.path(), QStringLiteral("admin"), codigo,
                                                   QStringLiteral("Nombre del otro puesto")});
        ASSERT_TRUE(otro.waitForStarted());
        ASSERT_TRUE(otro.waitForReadyRead(60000));
        ASSERT_EQ(otro.readLine().trimmed(), QByteArray("leido"));
    }

    qint32 grabarOtroPuesto() {
        otro.write("\n");
        otro.closeWriteChannel();
        EXPECT_TRUE(otro.waitForFinished(60000));
        EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
        return otro.readAllStandardOutput().trimmed().toInt();
    }

    QProcess otro;
};

TEST_F(DosPuestos, QuienGrabaDespuesDeUnCambioEsAvisado) {
    abrirOtroPuesto(QStringLiteral("jlopez"));
    ASSERT_TRUE(grabar(QStringLiteral("jlopez"), [](EmpleadoFila& f) {
                    f.USUCNOM = QStringLiteral("Mi nombre");
                }).ok());
    EXPECT_EQ(grabarOtroPuesto(), db::errors::kRowChanged);
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Mi nombre"));
}

TEST_F(DosPuestos, QuienGrabaUnEmpleadoBorradoEsAvisado) {
    abrirOtroPuesto(QStringLiteral("asanz"));
    const DatosUsuarios::ResultadoBorrado borrado =
        DatosUsuarios::BorrarEmpleados(session, registro, {QStringLiteral("asanz")},
                                       [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    ASSERT_TRUE(borrado.resultado.ok());
    EXPECT_EQ(grabarOtroPuesto(), db::errors::kRowDeleted);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USU1COD = 'asanz'")), 0)
        << "the save does not bring the employee back";
}

} // namespace
