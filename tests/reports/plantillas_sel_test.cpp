#include "plantilla_fixture.h"
#include <reports/plantilla_vista.h>
#include <reports/plantillas_sel.h>
#include <support/controls.h>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace dovra;
using namespace dovra::reports;

namespace {

class Selector : public test::PlantillasTest {
protected:
    void SetUp() override {
        test::PlantillasTest::SetUp();
        anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("x"));
        anadirPlantilla(512, 9, QStringLiteral("Clientes"), QStringLiteral("E"), QByteArrayLiteral("x"));
        anadirPlantilla(513, 9, QStringLiteral("Carta"), QStringLiteral("W"), QByteArrayLiteral("x"));
        anadirPlantilla(514, 4, QStringLiteral("No conformidades"), QStringLiteral("E"),
                        QByteArrayLiteral("x"));
    }

    std::unique_ptr<PlantillasSel> abrir(const char* tipo, qint32 punto) {
        return std::make_unique<PlantillasSel>(session, nullptr, QString::fromLatin1(tipo), punto);
    }
};

TEST_F(Selector, ListsTheTemplatesOfOneTypeAndPoint) {
    auto selector = abrir("E", 9);
    EXPECT_EQ(selector->windowTitle(), QStringLiteral("Selección de plantilla de exportación"));
    VistaPlantillas* lista = selector->lvwVista;
    ASSERT_EQ(lista->Cantidad(), 2);
    EXPECT_GE(lista->Posicion(QStringLiteral("C501")), 0);
    EXPECT_GE(lista->Posicion(QStringLiteral("C512")), 0);
    EXPECT_EQ(abrir("W", 9)->lvwVista->Cantidad(), 1);
}

TEST_F(Selector, AnswersTheChosenTemplatesNumber) {
    auto selector = abrir("E", 9);
    selector->lvwVista->Seleccionar(selector->lvwVista->Posicion(QStringLiteral("C512")));
    selector->BotAceptar->click();
    EXPECT_EQ(selector->chosen(), 512);
    EXPECT_EQ(selector->result(), QDialog::Accepted);
}

TEST_F(Selector, SpaceChoosesAsEnterDoes) {
    auto selector = abrir("E", 9);
    selector->show();
    selector->lvwVista->Seleccionar(0);
    QTest::keyClick(selector->lvwVista->vistaActiva(), Qt::Key_Space);
    EXPECT_EQ(selector->chosen(), selector->lvwVista->Clave(0).mid(1).toInt());
    EXPECT_FALSE(selector->isVisible());
}

TEST_F(Selector, AnEmptyListOnlyCancels) {
    auto selector = abrir("E", 5);
    selector->show();
    selector->BotAceptar->click();
    EXPECT_TRUE(selector->isVisible());
    selector->BotCancelar->click();
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(selector->chosen(), std::nullopt);
}

TEST_F(Selector, ATemplateWithoutNameCanBeChosen) {
    run(QStringLiteral("UPDATE PLAPLA SET PLACNOM = NULL WHERE PLA1COD = 501"));
    auto selector = abrir("E", 9);
    const int posicion = selector->lvwVista->Posicion(QStringLiteral("C501"));
    EXPECT_EQ(selector->lvwVista->Texto(posicion), QString());
    selector->lvwVista->Seleccionar(posicion);
    selector->BotAceptar->click();
    EXPECT_EQ(selector->chosen(), 501);
}

TEST_F(Selector, ADoubleClickChoosesOnlyAfterAnItemWasClicked) {
    auto selector = abrir("E", 9);
    selector->show();
    selector->lvwVista->Seleccionar(0);
    emit selector->lvwVista->dobleClic();
    EXPECT_TRUE(selector->isVisible());
    emit selector->lvwVista->elementoPulsado();
    emit selector->lvwVista->dobleClic();
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(selector->chosen(), selector->lvwVista->Clave(0).mid(1).toInt());
}

TEST_F(Selector, ViewButtonsChangeTheViewAndTheHeadSorts) {
    auto selector = abrir("E", 9);
    VistaPlantillas* lista = selector->lvwVista;
    test::control<QPushButton>(selector.get(), QStringLiteral("botVista(0)"))->click();
    EXPECT_EQ(lista->vista(), VistaPlantillas::Vista::Informe);
    test::control<QPushButton>(selector.get(), QStringLiteral("botVista(3)"))->click();
    EXPECT_EQ(lista->vista(), VistaPlantillas::Vista::IconosPequenos);
    test::control<QPushButton>(selector.get(), QStringLiteral("botVista(4)"))->click();
    EXPECT_EQ(lista->alineacion(), VistaPlantillas::Alineacion::Izquierda);
    EXPECT_EQ(lista->OrdenCabecera(), QString());
    lista->OrdenarPorCabecera();
    EXPECT_EQ(lista->OrdenCabecera(), QStringLiteral("A"));
    EXPECT_EQ(lista->Texto(0), QStringLiteral("Clientes"));
    lista->OrdenarPorCabecera();
    EXPECT_EQ(lista->OrdenCabecera(), QStringLiteral("D"));
    EXPECT_EQ(lista->Texto(0), QStringLiteral("Resumen"));
}

TEST_F(Selector, TheRightButtonOpensThePopupOverTheItemUnderIt) {
    auto selector = abrir("E", 9);
    selector->show();
    QAbstractItemView* vista = selector->lvwVista->vistaActiva();
    selector->lvwVista->Seleccionar(0);
    const QPoint segundo = vista->visualRect(vista->model()->index(1, 0)).center();
    QTest::mouseRelease(vista->viewport(), Qt::RightButton, {}, segundo);
    EXPECT_EQ(selector->lvwVista->Elegido(), 1);
    EXPECT_TRUE(selector->mnuEdicion->isVisible());
    selector->mnuEdicion->hide();
    const QPoint vacio(vista->viewport()->width() - 2, vista->viewport()->height() - 2);
    QTest::mouseRelease(vista->viewport(), Qt::RightButton, {}, vacio);
    EXPECT_EQ(selector->lvwVista->Elegido(), 1);
    EXPECT_TRUE(selector->mnuEdicion->isVisible());
    selector->mnuEdicion->hide();
}

} // namespace
