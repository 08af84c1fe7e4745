#include "catalog_fixture.h"

#include <agenda_views/categorias.h>
#include <agenda_views/iconos_sel.h>
#include <foundation/register_commands.h>

#include <QAction>

namespace dovra::test {
namespace {

class CatalogoIconos : public CatalogTest {
protected:
    // The user's action on the icon picker: picture n chosen by the given means.
    static ScriptedResponder::Action elegir(int numero, Qt::Key tecla = Qt::Key_Return) {
        return [numero, tecla](QDialog& dialogo) {
            auto& selector = static_cast<IconosSel&>(dialogo);
            selector.lista().select(numero - 1);
            QTest::keyClick(selector.lista().activeView(), tecla);
        };
    }
    int icono(int categoria) {
        return cuenta(QStringLiteral("SELECT CATNICO FROM AGECAT WHERE CAT1COD = ?"), {categoria});
    }
};

// The 38 pictures as large icons, none preselected; choosing the twelfth answers 12 by Enter or Space,
// every way of cancelling answers nothing.
TEST_F(CatalogoIconos, AnswersTheNumberOfThePictureChosen) {
    {
        IconosSel selector(nullptr);
        EXPECT_EQ(selector.lista().count(), 38);
        EXPECT_EQ(selector.lista().current(), -1);
        EXPECT_EQ(selector.lista().view(), RegisterList::View::Icons);
        EXPECT_TRUE(control<QPushButton>(&selector, QStringLiteral("botVista(0)"))->isHidden());
        EXPECT_FALSE(control<QPushButton>(&selector, QStringLiteral("botVista(1)"))->isHidden());
    }
    const struct {
        ScriptedResponder::Action accion;
        std::optional<int> respuesta;
    } casos[] = {{elegir(12), 12},
                 {elegir(38, Qt::Key_Space), 38},
                 {ScriptedResponder::click(QStringLiteral("BotCancelar")), std::nullopt},
                 {ScriptedResponder::press(Qt::Key_Escape), std::nullopt},
                 {ScriptedResponder::closeBox(), std::nullopt}};
    for (const auto& caso : casos) {
        responder.answer(caso.accion);
        EXPECT_EQ(IconosSel::Elegir(nullptr), caso.respuesta);
    }
    EXPECT_EQ(responder.last().caption, QStringLiteral("Selección de iconos de categorías"));
}

// A new category takes the picture chosen, and no key when the picker is cancelled; "Cambiar icono ..."
// (double click, Space, the popup) gives the current one another picture.
TEST_F(CatalogoIconos, NewCategoriesAndNewPictures) {
    lanzar("AGE_CAT");
    Categorias& ventana = *Categorias::cargado();
    const qint32 siguiente =
        cuenta(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'AGECAT'")) + 1;
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    pulsar(ventana, "botNuevo");
    EXPECT_EQ(ventana.lista().count(), 8);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'AGECAT'")), siguiente - 1)
        << "no key taken";
    responder.answer(elegir(12));
    pulsar(ventana, "botNuevo");
    ASSERT_EQ(ventana.lista().count(), 9);
    EXPECT_EQ(ventana.lista().code(8), QString::number(siguiente));
    EXPECT_EQ(ventana.lista().text(8, 0), QStringLiteral("Sin nombre"));

    ventana.lista().select(ventana.lista().position(QStringLiteral("2")));
    responder.answer(elegir(30));
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Space);
    responder.answer(ScriptedResponder::closeBox());
    ventana.comandos().item(QStringLiteral("mnuIcono"))->trigger();
    EXPECT_EQ(ventana.lista().model().row(ventana.lista().model().rowOfCode(QStringLiteral("2"))).image,
              QStringLiteral("30"));
    pulsar(ventana, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_EQ(icono(siguiente), 12);
    EXPECT_EQ(icono(2), 30);
}

} // namespace
} // namespace dovra::test
