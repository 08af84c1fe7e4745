/*
 * Asks for help by page key, for the contents and for the search, then checks which viewers reach
 * the screen and what each was asked to show. The keys are read back from ayuda.claves and the tab
 * numbers from ayuda.estados, while visores() looks for the viewers among the application's
 * top-level windows. Modal windows are followed through the responder, whose answers are queued
 * before the window that needs them is shown.
 */
#include <foundation/ayudas.h>
#include <foundation/prompts.h>
#include <support/ayuda_registrada.h>
#include <support/foundation_test.h>
#include <support/scripted_responder.h>

#include <QApplication>
#include <QDialog>

using namespace dovra;

namespace {

class HelpLauncher : public test::FoundationTest {
protected:
    // The viewers on the screen, modal or not.
    static QList<QDialog*> visores() {
        // A viewer that is closed but not yet destroyed is left out by the visibility test. The
        // cast is unchecked: it relies on the name "Ayuda" being given to dialogs alone.
        QList<QDialog*> shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("Ayuda") && window->isVisible()) {
                shown << static_cast<QDialog*>(window);
            }
        }
        return shown;
    }

    ScriptedResponder responder;
};

TEST_F(HelpLauncher, ContextHelpOpensANewModelessViewerOnThePageOfItsKey) {
    test::AyudaRegistrada ayuda;
    Ayudas::MostrarAyuda(QStringLiteral("CON_APL"));
    Ayudas::MostrarAyuda(QStringLiteral("CON_APL"));

    EXPECT_EQ(ayuda.claves, (QStringList{QStringLiteral("CON_APL"), QStringLiteral("CON_APL")}));
    EXPECT_TRUE(ayuda.estados.isEmpty()) << "context help leaves the side panel hidden";
    ASSERT_EQ(visores().size(), 2) << "a second F1 opens a second viewer beside the first";
    EXPECT_FALSE(visores().first()->isModal());
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone once the viewer shows";
}

TEST_F(HelpLauncher, ContentsAndSearchOpenAViewerEachOnTheirTabWithoutAPage) {
    test::AyudaRegistrada ayuda;
    Ayudas::AbrirTemasAyuda();
    Ayudas::AbrirBusquedaAyuda();
    Ayudas::AbrirTemasAyuda();

    // Contents records 1 and search 2, so the list also proves the order of the calls.
    EXPECT_EQ(ayuda.estados, (QList<int>{1, 2, 1}));
    EXPECT_TRUE(ayuda.claves.isEmpty()) << "they open on the start page";
    EXPECT_EQ(visores().size(), 3);
}

TEST_F(HelpLauncher, OverAModalWindowTheViewerIsShownModalAndTheWindowWaitsForIt) {
    test::AyudaRegistrada ayuda;
    QDialog modal;
    modal.setObjectName(QStringLiteral("ConfigurarAplicacion"));
    modal.setModal(true);
    bool waited = false;
    // This answer runs while `modal` is up and asks for help from inside it; the next one closes
    // the viewer which that request shows.
    responder.answer([&waited](QDialog&) {
        Ayudas::MostrarAyuda(QStringLiteral("CON_APL"));
        waited = visores().isEmpty();
    });
    responder.answer(ScriptedResponder::closeBox());
    showModal(modal);

    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[1].window, QStringLiteral("Ayuda"));
    EXPECT_TRUE(waited) << "F1 returns once the modal viewer has closed";
    EXPECT_EQ(ayuda.claves, QStringList{QStringLiteral("CON_APL")});
}

TEST_F(HelpLauncher, WithoutAViewerContextHelpSaysSoAndTheTabsDoNothing) {
    Ayudas::setFabricaVisor({});
    Ayudas::MostrarAyuda(QStringLiteral("ACC"));
    Ayudas::AbrirTemasAyuda();
    Ayudas::AbrirBusquedaAyuda();

    // Three requests leave one message, the one for the key.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error al cargar el tema de ayuda. No se ha podido mostrar el visor de ayuda."));
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
