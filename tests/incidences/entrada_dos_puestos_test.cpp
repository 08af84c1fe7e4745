#include "entrada_fixture.h"

#include <foundation/editing_controller.h>

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::test {
namespace {

const QString kBloqueo = QStringLiteral(
    "Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro usuario. "
    "Inténtelo más tarde.");

using EntradaDosPuestos = EntradaTest;

// An entry window saving again after another workstation changed its incidence (an evaluation) or its
// deciders is refused as a change made elsewhere: what the other wrote stays, what was typed stays in the
// window, and the deciders are rewritten only over those the window read.
TEST_F(EntradaDosPuestos, ASaveAfterAnotherWorkstationChangedTheIncidenceIsRefused) {
    QPointer<Incidencias> ventana = abrir(1);
    rellenar(*ventana, QStringLiteral("1"));
    elegirDecisores({QStringLiteral("admin")});
    ventana->botNuevo->click();
    ventana->BotGrabar->click();
    ASSERT_EQ(decisores(1), QStringList{QStringLiteral("admin")});

    otroPuesto(
        QStringLiteral("UPDATE KALINC SET INCNVAR = 4, NOC1NUM = 1, INCCDES = 'Valorada' WHERE INC1COD = 1"));
    ventana->TxtDescripcion->setPlainText(QStringLiteral("Mi cambio"));
    ventana->BotGrabar->click();
    EXPECT_EQ(mensajes().value(mensajes().size() - 1), kBloqueo);
    EXPECT_EQ(columna(1, "INCCDES").toString(), QStringLiteral("Valorada"));
    EXPECT_EQ(columna(1, "NOC1NUM").toInt(), 1);
    EXPECT_EQ(ventana->TxtDescripcion->toPlainText(), QStringLiteral("Mi cambio"));
    EXPECT_TRUE(ventana->controlador().booModificado());
    cerrar(ventana);

    // A new window's save, then another workstation adds a decider while this one removes its own.
    ventana = abrir(1);
    rellenar(*ventana, QStringLiteral("1"));
    elegirDecisores({QStringLiteral("admin"), QStringLiteral("mgarcia")});
    ventana->botNuevo->click();
    ventana->BotGrabar->click();
    ASSERT_EQ(decisores(2), (QStringList{QStringLiteral("admin"), QStringLiteral("mgarcia")}));
    otroPuesto(QStringLiteral("INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (2, 'jlopez')"));
    ventana->lvwDecisores->clearSelection();
    ventana->lvwDecisores->item(0)->setSelected(true);
    ventana->botBorrar->click();
    ventana->BotGrabar->click();
    EXPECT_EQ(mensajes().value(mensajes().size() - 1), kBloqueo);
    EXPECT_EQ(decisores(2),
              (QStringList{QStringLiteral("admin"), QStringLiteral("jlopez"), QStringLiteral("mgarcia")}));
    EXPECT_EQ(ventana->CodigosDecisores(), QStringList{QStringLiteral("mgarcia")});
    cerrar(ventana);
}

} // namespace
} // namespace dovra::test
