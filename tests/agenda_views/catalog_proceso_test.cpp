#include "catalog_fixture.h"

#include <agenda_views/categorias.h>
#include <agenda_views/categorias_estados_datos.h>

namespace dovra::test {
namespace {

using CatalogoProceso = CatalogTest;

// A category deleted in the window while another workstation saves an annotation with it: the deletion's
// check runs again under the write lock at "Aceptar", so the save is refused naming the category, the
// window stays open with its change, and the category and the annotation both stay.
TEST_F(CatalogoProceso, ACategoryGivenMeanwhileToAnAnnotationStays) {
    run(QStringLiteral("INSERT INTO AGECAT (CAT1COD, CATCDES, CATNICO) VALUES (9, 'Proveedores', 9)"));
    lanzar("AGE_CAT");
    Categorias& ventana = *Categorias::cargado();
    ventana.lista().select(ventana.lista().position(QStringLiteral("9")));
    pulsar(ventana, "BotBorrar");
    ASSERT_EQ(ventana.lista().position(QStringLiteral("9")), -1);
    otroPuesto(QStringLiteral("INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTBPRI, NOTTDAT, USU2COD, CAT2COD) "
                              "VALUES (30, 'Visita', 'F', '2026-12-20 10:00:00', 'jlopez', 9)"));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ventana, "BotAceptar");
    flushDeferredDeletes();
    ASSERT_EQ(Categorias::cargado(), &ventana);
    EXPECT_EQ(mensajes(), QStringList{CatalogosAgenda::MensajeReferenciado(QStringLiteral("Proveedores"))});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGECAT WHERE CAT1COD = 9")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT CAT2COD FROM AGENOT WHERE NOT1COD = 30")), 9);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    EXPECT_TRUE(cerrar(&ventana));
}

} // namespace
} // namespace dovra::test
