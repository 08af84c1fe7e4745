#include "incidencias_fixture.h"

#include <foundation/prompts.h>
#include <incidences/decisores_sel.h>
#include <support/controls.h>

#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

class SelectorDecisores : public IncidenciasTest {
protected:
    // The sample's heads (admin, mgarcia of two groups, jlopez), and groups headed by a retired employee,
    // by an employee without an account, by one whose position does not exist and by one without a
    // position.
    void SetUp() override {
        IncidenciasTest::SetUp();
        run(QStringLiteral("UPDATE ACCUSU SET CAR2COD = 99 WHERE USU1COD = 'poneil'"));
        run(QStringLiteral(
            "INSERT INTO ACCUSU (USU1COD, USUCNOM, CAR2COD) VALUES ('10', 'Diez Sin Cargo', NULL)"));
        run(QStringLiteral(
            "INSERT INTO ACCGRU (GRU1COD, GRUCDES, USU2COD) VALUES (95, 'Recambios', 'rmartin'), "
            "(96, 'Montaje', 'asanz'), (97, 'Pintura', 'poneil'), (98, 'Envíos', '10')"));
    }

    // Shows the picker; what the scripted user does inside, then the answer.
    std::optional<QStringList> elegir(std::function<void(DecisoresSel&)> hacer) {
        responder.answer([hacer](QDialog& dialogo) { hacer(static_cast<DecisoresSel&>(dialogo)); });
        return DecisoresSel::Elegir(session, nullptr);
    }
    static void aceptar(DecisoresSel& selector) {
        control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
    }
};

TEST_F(SelectorDecisores, ListsTheActiveHeadsOnceWithTheirPositions) {
    DecisoresSel selector(session, nullptr);
    EXPECT_EQ(selector.windowTitle(), QStringLiteral("Selección de decisor"));
    RegisterList& lista = selector.lista();
    EXPECT_EQ(textos(lista),
              (QStringList{QStringLiteral("10"), QStringLiteral("admin"), QStringLiteral("asanz"),
                           QStringLiteral("dnavarro"), QStringLiteral("eortiz"), QStringLiteral("jlopez"),
                           QStringLiteral("mgarcia"), QStringLiteral("poneil")}))
        << "retired rmartin left out, mgarcia once, codes as texts";
    EXPECT_EQ(textos(lista, 2),
              (QStringList{QString(), QStringLiteral("Director general"),
                           QStringLiteral("Operario de producción"), QStringLiteral("Encargado de almacén"),
                           QStringLiteral("Director general"), QStringLiteral("Jefe de producción"),
                           QStringLiteral("Responsable de calidad"), QString()}));
}

// The codes in the order shown at accepting; nothing selected is an accepted empty answer; a cancel after
// an accepted showing answers nothing.
TEST_F(SelectorDecisores, AnswersTheSelectionInTheOrderShown) {
    const std::optional<QStringList> porNombre = elegir([](DecisoresSel& selector) {
        RegisterList& lista = selector.lista();
        lista.sortByColumn(1);
        lista.sortByColumn(1); // names descending
        lista.select(lista.position(QStringLiteral("admin")));
        lista.setSelected(lista.position(QStringLiteral("jlopez")), true);
        lista.setSelected(lista.position(QStringLiteral("poneil")), true);
        aceptar(selector);
    });
    EXPECT_EQ(porNombre,
              (QStringList{QStringLiteral("poneil"), QStringLiteral("jlopez"), QStringLiteral("admin")}));

    const std::optional<QStringList> ninguno = elegir([](DecisoresSel& selector) {
        for (int i = 0; i < selector.lista().count(); ++i) {
            selector.lista().setSelected(i, false);
        }
        aceptar(selector);
    });
    EXPECT_EQ(ninguno, QStringList());

    const std::optional<QStringList> cancelado = elegir([](DecisoresSel& selector) {
        selector.lista().selectAll();
        control<QPushButton>(&selector, QStringLiteral("BotCancelar"))->click();
    });
    EXPECT_FALSE(cancelado.has_value());
}

// Space accepts the whole selection, not only the row under the cursor.
TEST_F(SelectorDecisores, SpaceAcceptsEverythingSelected) {
    const std::optional<QStringList> elegidos = elegir([](DecisoresSel& selector) {
        RegisterList& lista = selector.lista();
        lista.select(lista.position(QStringLiteral("asanz")));
        lista.setSelected(lista.position(QStringLiteral("mgarcia")), true);
        QTest::keyClick(lista.activeView(), Qt::Key_Space);
    });
    EXPECT_EQ(elegidos, (QStringList{QStringLiteral("asanz"), QStringLiteral("mgarcia")}));
}

} // namespace
