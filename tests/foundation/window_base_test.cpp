#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/twips.h>
#include <foundation/window_base.h>
#include <support/ayuda_registrada.h>
#include <support/foundation_test.h>
#include <support/scripted_responder.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

using namespace dovra;

namespace {

// A window of each kind the base serves, with a text box that passes F1 on as real controls do.
template <class Base> class Ventana final : public WindowBase<Base> {
public:
    explicit Ventana(WindowSetup setup) : WindowBase<Base>(std::move(setup)) {
        caja = new QLineEdit(this);
        this->addTitleBand(QStringLiteral("Título"));
        this->addHelpPicture();
    }
    bool ayudaDisponible = true;
    QLineEdit* caja;

protected:
    bool helpAvailable() const override { return ayudaDisponible; }
};

WindowSetup ficha(const QString& helpKey = QStringLiteral("FIC_PRU")) {
    return {.name = QStringLiteral("FichaPrueba"),
            .caption = QStringLiteral("Ficha de prueba"),
            .widthTwips = 6000,
            .heightTwips = 3000,
            .helpKey = helpKey};
}

class WindowBaseTest : public test::FoundationTest {
protected:
    test::AyudaRegistrada ayuda;
};

template <class Base> void compruebaMarco() {
    Ventana<Base> ventana(ficha());
    EXPECT_EQ(ventana.objectName(), QStringLiteral("FichaPrueba"));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Ficha de prueba"));
    EXPECT_EQ(ventana.windowFlags() & kFixedDialog, kFixedDialog);
    EXPECT_EQ(ventana.minimumSize(), QSize(twips(6000), twips(3000)));
    EXPECT_EQ(ventana.maximumSize(), ventana.minimumSize());
    EXPECT_FALSE(ventana.windowIcon().isNull());
    ASSERT_NE(ventana.labTitulo, nullptr);
    EXPECT_EQ(ventana.labTitulo->text(), QStringLiteral("Título"));
    EXPECT_EQ(ventana.labTitulo->objectName(), QStringLiteral("labTitulo"));
    ASSERT_NE(ventana.imgAyuda, nullptr);
    EXPECT_EQ(ventana.imgAyuda->objectName(), QStringLiteral("imgAyuda"));
    EXPECT_EQ(ventana.imgAyuda->geometry(), twipsRect(5520, 2520, 360, 360)) << "the bottom right corner";
}

TEST_F(WindowBaseTest, DialogsAndWidgetsGetTheirFrameBandAndHelpPicture) {
    compruebaMarco<QDialog>();
    compruebaMarco<QWidget>();
}

TEST_F(WindowBaseTest, F1FromAControlAndTheHelpPictureOpenTheWindowsKey) {
    Ventana<QDialog> ventana(ficha());
    ventana.show();
    QTest::keyClick(ventana.caja, Qt::Key_F1);
    QTest::mouseClick(ventana.imgAyuda, Qt::LeftButton);
    EXPECT_EQ(ayuda.claves, (QStringList{QStringLiteral("FIC_PRU"), QStringLiteral("FIC_PRU")}));
}

TEST_F(WindowBaseTest, F1OpensNothingWithoutAKeyOrWhileTheHelpIsUnavailable) {
    Ventana<QWidget> sinClave(ficha(QString()));
    sinClave.show();
    QTest::keyClick(sinClave.caja, Qt::Key_F1);

    Ventana<QWidget> ocupada(ficha());
    ocupada.ayudaDisponible = false;
    ocupada.show();
    QTest::keyClick(ocupada.caja, Qt::Key_F1);
    EXPECT_TRUE(ayuda.claves.isEmpty());
}

TEST_F(WindowBaseTest, ShowingPutsTheOrdinaryPointerBackUnlessTheWindowKeepsIt) {
    for (const bool restablece : {true, false}) {
        WindowSetup setup = ficha();
        setup.defaultPointerOnShow = restablece;
        Ventana<QDialog> ventana(setup);
        setBusyPointer();
        ventana.show();
        EXPECT_EQ(QApplication::overrideCursor() == nullptr, restablece);
        setDefaultPointer();
    }
}

TEST_F(WindowBaseTest, AModelessSingleWindowIsBroughtForwardAndForgottenWhenItCloses) {
    int hechas = 0;
    const auto crear = [&hechas] {
        ++hechas;
        return new Ventana<QWidget>(ficha());
    };
    Ventana<QWidget>* primera = showSingle<Ventana<QWidget>>(crear);
    ASSERT_NE(primera, nullptr);
    primera->hide();
    EXPECT_EQ(showSingle<Ventana<QWidget>>(crear), primera);
    EXPECT_EQ(hechas, 1);
    EXPECT_TRUE(primera->isVisible()) << "the open one comes forward";
    EXPECT_EQ(openWindow<Ventana<QWidget>>(), primera);

    primera->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openWindow<Ventana<QWidget>>(), nullptr) << "closing deletes it";
    EXPECT_EQ(showSingle<Ventana<QWidget>>([] { return static_cast<Ventana<QWidget>*>(nullptr); }), nullptr)
        << "a window that does not load is not kept";
    EXPECT_EQ(openWindow<Ventana<QWidget>>(), nullptr);
}

TEST_F(WindowBaseTest, AModalSingleWindowIsNotOpenedTwice) {
    ScriptedResponder responder;
    int abiertas = 0;
    responder.answer([&abiertas](QDialog& dialog) {
        ++abiertas;
        showSingleModal<Ventana<QDialog>>(ficha());
        dialog.accept();
    });
    showSingleModal<Ventana<QDialog>>(ficha());
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(responder.unanswered(), 0);
    EXPECT_EQ(openWindow<Ventana<QDialog>>(), nullptr);
}

// A stand-in for the main window, registered as the shell registers its own, with a place on the screen.
class WindowPlacement : public WindowBaseTest {
protected:
    WindowPlacement() : principal(mainWindowSetup()) {
        principal.setGeometry(40, 30, 600, 450);
        setMainWindow(&principal);
        principal.show();
    }

    static WindowSetup mainWindowSetup() {
        WindowSetup setup = ficha();
        setup.flags = Qt::Window;
        setup.widthTwips = 0;
        return setup;
    }

    static QWindow* stayingAbove(const QWidget& window) { return window.windowHandle()->transientParent(); }

    Ventana<QWidget> principal;
};

TEST_F(WindowPlacement, AWindowOpensCentredOverTheMainWindowAndStaysAboveIt) {
    Ventana<QDialog> ventana(ficha());
    ventana.show();
    EXPECT_EQ(ventana.geometry().center(), principal.geometry().center());
    EXPECT_EQ(stayingAbove(ventana), principal.windowHandle());

    EXPECT_EQ(principal.geometry(), QRect(40, 30, 600, 450)) << "the main window keeps its own layout";
    EXPECT_EQ(stayingAbove(principal), nullptr);
}

TEST_F(WindowPlacement, AWindowOpensOverTheWindowInFrontThatOpenedIt) {
    Ventana<QWidget> abridora(ficha());
    abridora.setGeometry(300, 200, 300, 200);
    abridora.show();
    abridora.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&abridora));

    Ventana<QDialog> ventana(ficha());
    ventana.show();
    EXPECT_EQ(ventana.geometry().center(), abridora.geometry().center());
    EXPECT_EQ(stayingAbove(ventana), abridora.windowHandle());
}

TEST_F(WindowPlacement, AWindowWithAPlaceOfItsOwnKeepsItAndStillStaysAbove) {
    Ventana<QDialog> situada(ficha());
    situada.move(10, 20);
    situada.show();
    EXPECT_EQ(situada.pos(), QPoint(10, 20));
    EXPECT_EQ(stayingAbove(situada), principal.windowHandle());

    Ventana<QDialog> movida(ficha());
    movida.show();
    movida.hide();
    movida.move(5, 5);
    movida.show();
    EXPECT_EQ(movida.pos(), QPoint(5, 5)) << "only the first appearance is centred";
}

TEST(Pictures, AreFoundByFolderAndNameAndAMissingOneIsNull) {
    EXPECT_EQ(picturePath({}, QStringLiteral("ayuda")), QStringLiteral(":/dovra/ayuda.png"));
    EXPECT_EQ(picturePath(QStringLiteral("dialogos"), QStringLiteral("aceptar")),
              QStringLiteral(":/dovra/dialogos/aceptar.png"));
    EXPECT_FALSE(pictureIcon(QStringLiteral("dialogos"), QStringLiteral("aceptar")).isNull());
    EXPECT_TRUE(pictureIcon(QStringLiteral("dialogos"), QStringLiteral("ninguna")).isNull());
}

} // namespace
