#include "personal_fixture.h"

#include <access/mensajes_usuarios.h>
#include <support/workstations.h>

#include <QSet>
#include <optional>

using namespace dovra;
using namespace dovra::test;

namespace {

const QByteArray kBloqueo = QByteArrayLiteral("Error de bloqueo.");

// Another workstation on the same file, running the personnel's worker program.
class DosPuestosTest : public PersonalTest {
protected:
    void abrirOtro(std::optional<Workstation>& otro, const QStringList& argumentos,
                   const QByteArray& listo = "leido") {
        otro.emplace(QStringLiteral(PERSONNEL_WORKER),
                     QStringList{argumentos.first(), database.path()} + argumentos.mid(1));
        ASSERT_EQ(otro->readLine(), listo);
    }
};

// One employee's titles saved at two workstations: whichever saves second gets the lock message and
// writes nothing; this one keeps what was typed; every title saved stays once.
TEST_F(DosPuestosTest, OneEmployeesTitles) {
    std::optional<Workstation> despues;
    abrirOtro(despues, {"titulo", "admin", "mgarcia", "Título del otro puesto"});
    DetalleEmpleado* ventana = detalle(QStringLiteral("mgarcia"));
    ASSERT_NE(ventana, nullptr);
    anadirTitulo(ventana, 0, QStringLiteral("Máster en calidad"));
    pulsar(ventana, "BotGrabar");
    ASSERT_FALSE(ventana->controlador().booModificado());
    EXPECT_TRUE(despues->answer().startsWith(kBloqueo));

    std::optional<Workstation> antes;
    abrirOtro(antes, {"titulo", "admin", "mgarcia", "Título del otro puesto"});
    EXPECT_EQ(antes->answer(), QByteArray("grabado"));
    anadirTitulo(ventana, 0, QStringLiteral("Curso de Excel"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(ventana, "BotGrabar");
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_TRUE(mensajes().first().startsWith(QString::fromLatin1(kBloqueo)));
    EXPECT_TRUE(ventana->controlador().booModificado());
    EXPECT_EQ(textos(ventana->lista(0)).filter(QStringLiteral("Curso de Excel")).size(), 1);
    // Every save writes the rows again with fresh keys: the order of the keys says nothing here.
    QStringList guardados = titulos(QStringLiteral("mgarcia")).filter(QStringLiteral("/T"));
    guardados.sort();
    EXPECT_EQ(guardados, (QStringList{"Auditor interno ISO 9001/T", "Ingeniería Técnica Industrial/T",
                                      "Máster en calidad/T", "Título del otro puesto/T"}));
}

// One position's tasks saved at two workstations: the same rule.
TEST_F(DosPuestosTest, OnePositionsTasks) {
    std::optional<Workstation> despues;
    abrirOtro(despues, {"tarea", "admin", "4", "Tarea del otro puesto."});
    DetalleCargo* ventana = hoja(4);
    ASSERT_NE(ventana, nullptr);
    pulsar(ventana, "botNuevo");
    ASSERT_TRUE(ventana->tareas().renameRow(2, QStringLiteral("Limpiar el puesto al acabar.")));
    pulsar(ventana, "BotGrabar");
    ASSERT_FALSE(ventana->controlador().booModificado());
    EXPECT_TRUE(despues->answer().startsWith(kBloqueo));

    std::optional<Workstation> antes;
    abrirOtro(antes, {"tarea", "admin", "4", "Tarea del otro puesto."});
    EXPECT_EQ(antes->answer(), QByteArray("grabado"));
    pulsar(ventana, "botNuevo");
    ASSERT_TRUE(ventana->tareas().renameRow(3, QStringLiteral("Avisar de las averías.")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(ventana, "BotGrabar");
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_TRUE(mensajes().first().startsWith(QString::fromLatin1(kBloqueo)));
    EXPECT_TRUE(ventana->controlador().booModificado());
    EXPECT_EQ(ventana->tareas().text(3, 0), QStringLiteral("Avisar de las averías."));
    EXPECT_EQ(tareas(4), (QStringList{"Preparar y alimentar la máquina asignada.",
                                      "Registrar las piezas defectuosas del turno.",
                                      "Limpiar el puesto al acabar.", "Tarea del otro puesto."}));
}

// The last two administrators, each deleted at another workstation by the other, both runs past their
// own checks before either commits: one run commits, the other is refused at its commit with the
// administrator message, and one administrator remains.
TEST_F(DosPuestosTest, TheLastTwoAdministratorsDeletedAtOnce) {
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 2 WHERE USU1COD = 'admin'"));
    run(QStringLiteral("UPDATE ACCUSU SET USUBUSU = 'T', PER2COD = 1 WHERE USU1COD IN ('asanz', 'poneil')"));
    std::optional<Workstation> uno;
    std::optional<Workstation> otro;
    abrirOtro(uno, {"borrar", "asanz", "poneil", "asanz"}, "listo");
    abrirOtro(otro, {"borrar", "poneil", "asanz", "poneil"}, "listo");
    uno->release();
    otro->release();
    const QSet<QByteArray> dichos{uno->output(), otro->output()};
    EXPECT_EQ(dichos, (QSet<QByteArray>{"borrado", MensajesUsuarios::SinAdministrador().toUtf8()}));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USUBUSU = 'T' AND PER2COD = 1 AND "
                                    "USUDBAJ IS NULL")),
              1);
}

} // namespace
