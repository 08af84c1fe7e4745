#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/twips.h>
#include <foundation/window_base.h>
#include <support/ayuda_registrada.h>
#include <support/foundation_test.h>
#include <support/patience.h>
#include <support/scripted_responder.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>
#include <ostream>

using namespace dovra;

namespace {

// A window of each kind the base serves, with a text box that passes F1 on as real controls do.
template <class Base> class Ventana final : public WindowBase<Base> {
public:
    explicit Ventana(WindowSetup setup, QWidget* owner = nullptr)
        : WindowBase<Base>(std::move(setup), owner) {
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

// A window brought forward keeps the state the user left it in: one on the screen stays maximised, and one
// in the task bar comes back as it was before it went there, maximised or not.
TEST_F(WindowBaseTest, AWindowBroughtForwardKeepsItsMaximisedState) {
    struct Left {
        const char* name;
        Qt::WindowStates states; // given in this order
        Qt::WindowStates forward;
    };
    for (const Left& left : {Left{"maximised", Qt::WindowMaximized, Qt::WindowMaximized},
                             Left{"minimised", Qt::WindowMinimized, Qt::WindowNoState},
                             Left{"maximised, then minimised", Qt::WindowMaximized | Qt::WindowMinimized,
                                  Qt::WindowMaximized}}) {
        SCOPED_TRACE(left.name);
        QWidget ventana;
        ventana.show();
        for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
            if (left.states.testFlag(state)) {
                ventana.setWindowState(ventana.windowState() | state);
            }
        }
        bringForward(ventana);
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_EQ(ventana.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), left.forward);
    }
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

// A window whose load succeeds or fails as told; the record counts the ones alive and notes the pointer
// each load saw.
struct RegistroCargas {
    int vivas = 0;
    bool ocupadoAlCargar = false;
};

class Cargada final : public WindowBase<QWidget> {
public:
    Cargada(bool carga, RegistroCargas& registro) : WindowBase(ficha()), carga_(carga), registro_(registro) {
        ++registro_.vivas;
    }
    ~Cargada() override { --registro_.vivas; }

    bool Cargar() {
        registro_.ocupadoAlCargar = QApplication::overrideCursor() != nullptr;
        return carga_;
    }

private:
    bool carga_;
    RegistroCargas& registro_;
};

TEST_F(WindowBaseTest, AnOpenedWindowIsHandedOverOnlyWhenItLoads) {
    RegistroCargas registro;
    EXPECT_EQ(openLoaded<Cargada>(false, registro), nullptr);
    EXPECT_EQ(registro.vivas, 0) << "the window that does not load is deleted";

    std::unique_ptr<Cargada> mostrada(openLoaded<Cargada>(true, registro));
    ASSERT_NE(mostrada, nullptr);
    EXPECT_TRUE(mostrada->isVisible());
    EXPECT_FALSE(registro.ocupadoAlCargar);

    std::unique_ptr<Cargada> oculta(openLoaded<Cargada, Opening{.show = false}>(true, registro));
    ASSERT_NE(oculta, nullptr);
    EXPECT_FALSE(oculta->isVisible()) << "its caller shows it";
    EXPECT_EQ(registro.vivas, 2);
}

TEST_F(WindowBaseTest, TheBusyPointerLastsWhileTheWindowLoads) {
    for (const bool carga : {true, false}) {
        RegistroCargas registro;
        std::unique_ptr<Cargada> ventana(openLoaded<Cargada, Opening{.busyPointer = true}>(carga, registro));
        EXPECT_EQ(ventana != nullptr, carga);
        EXPECT_TRUE(registro.ocupadoAlCargar) << carga;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr)
            << "put back by showing or by the failure: " << carga;
        setDefaultPointer();
    }
}

TEST_F(WindowBaseTest, AModelessSingleWindowIsKeptOnlyWhenItLoads) {
    RegistroCargas registro;
    EXPECT_EQ(showSingleLoaded<Cargada>(false, registro), nullptr);
    EXPECT_EQ(openWindow<Cargada>(), nullptr);
    EXPECT_EQ(registro.vivas, 0);

    Cargada* abierta = showSingleLoaded<Cargada>(true, registro);
    ASSERT_NE(abierta, nullptr);
    EXPECT_TRUE(abierta->isVisible());
    EXPECT_EQ(showSingleLoaded<Cargada>(true, registro), abierta);
    EXPECT_EQ(registro.vivas, 1) << "the open one is not built again";

    abierta->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(registro.vivas, 0);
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&abridora, dovra::test::kPatienceMs));

    Ventana<QDialog> ventana(ficha());
    ventana.show();
    EXPECT_EQ(ventana.geometry().center(), abridora.geometry().center());
    EXPECT_EQ(stayingAbove(ventana), abridora.windowHandle());
}

// A window whose owner has not shown yet (the login opens the connection assistant from its load) has no
// place to be centred on but the window in front, else the screen.
TEST_F(WindowPlacement, AWindowWhoseOwnerHasNotShownYetOpensOverTheWindowInFront) {
    Ventana<QWidget> propietaria(ficha());
    Ventana<QDialog> ventana(ficha(), &propietaria);
    ventana.show();
    EXPECT_EQ(ventana.geometry().center(), principal.geometry().center());

    ventana.hide();
    principal.hide();
    Ventana<QDialog> sola(ficha(), &propietaria);
    sola.show();
    // Centred, a frame's border aside.
    const QPoint apart =
        sola.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(apart.manhattanLength(), 10) << apart.x() << "," << apart.y();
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

// A message routine of the program, given the window the message speaks for.
struct MessageRoutine {
    const char* name;
    void (*show)(QWidget* window);
};

void PrintTo(const MessageRoutine& routine, std::ostream* out) {
    *out << routine.name;
}

const MessageRoutine kMessageRoutines[] = {
    {"question",
     [](QWidget* window) { static_cast<void>(Ficheros::Preguntar(window, QStringLiteral("¿Sí?"))); }},
    {"information", [](QWidget* window) { Ficheros::Informar(window, QStringLiteral("Hecho.")); }},
    {"error", [](QWidget* window) { Ficheros::MostrarError(window, false, QStringLiteral("Fallo.")); }},
    {"recordError",
     [](QWidget* window) {
         db::Recordset rows;
         Ficheros::MostrarErrorRegistro(window, rows, false, QStringLiteral("Fallo."));
     }},
    {"configurationNotice",
     [](QWidget* window) {
         static_cast<void>(Ficheros::MostrarAvisoConfig(window, QStringLiteral("Aviso.")));
     }},
};

// A card over the main window, and another window that came in front after it: the message of the card
// (given by one of its controls, as a window gives itself) stands over the card, centred on it, whatever
// window is in front; given no window, or a card the user cannot see, it stands over the window in front.
class MessagePlacement : public WindowPlacement, public testing::WithParamInterface<MessageRoutine> {
protected:
    MessagePlacement() : card(ficha()), inFront(ficha()) {
        card.setGeometry(300, 200, 300, 200);
        card.show();
        inFront.setGeometry(60, 60, 200, 150);
        inFront.show();
        inFront.activateWindow();
    }

    struct Seen {
        QWindow* over = nullptr;
        QPoint centre;
    };

    // Where the routine's message stood, shown as the program shows it, once it had appeared.
    Seen shownFor(QWidget* window) {
        Seen seen;
        ScriptedResponder user(ScriptedResponder::Showing::Exec);
        user.answer([&seen](QDialog& message) {
            seen = {stayingAbove(message), message.geometry().center()};
            message.reject();
        });
        GetParam().show(window);
        EXPECT_EQ(user.pending(), 0) << "the message did not show";
        return seen;
    }

    Ventana<QWidget> card;
    Ventana<QWidget> inFront;
};

TEST_P(MessagePlacement, StandsOverTheWindowItSpeaksFor) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inFront));
    const Seen overCard = shownFor(card.caja);
    EXPECT_EQ(overCard.over, card.windowHandle());
    EXPECT_EQ(overCard.centre, card.geometry().center());

    EXPECT_EQ(shownFor(nullptr).over, inFront.windowHandle());
    card.showMinimized();
    EXPECT_EQ(shownFor(&card).over, inFront.windowHandle()) << "a minimised card";
    card.hide();
    EXPECT_EQ(shownFor(&card).over, inFront.windowHandle()) << "a hidden card";
}

// The message is no child of the window it speaks for: that window deleted while the message waits for
// the user (a timer, the end of the session) leaves the message to end as the user answers it.
TEST_P(MessagePlacement, OutlivesTheWindowItSpeaksFor) {
    auto* going = new Ventana<QWidget>(ficha());
    going->show();
    QWindow* wasOver = nullptr;
    QWindow* leftOver = going->windowHandle();
    ScriptedResponder user(ScriptedResponder::Showing::Exec);
    user.answer([&](QDialog& message) {
        wasOver = stayingAbove(message);
        delete going;
        leftOver = stayingAbove(message);
        message.reject();
    });
    GetParam().show(going);
    EXPECT_EQ(user.pending(), 0);
    EXPECT_NE(wasOver, nullptr);
    EXPECT_EQ(leftOver, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Routines, MessagePlacement, testing::ValuesIn(kMessageRoutines),
                         [](const testing::TestParamInfo<MessageRoutine>& info) { return info.param.name; });

TEST(Pictures, AreFoundByFolderAndNameAndAMissingOneIsNull) {
    EXPECT_EQ(picturePath({}, QStringLiteral("ayuda")), QStringLiteral(":/dovra/ayuda.png"));
    EXPECT_EQ(picturePath(QStringLiteral("dialogos"), QStringLiteral("aceptar")),
              QStringLiteral(":/dovra/dialogos/aceptar.png"));
    EXPECT_FALSE(pictureIcon(QStringLiteral("dialogos"), QStringLiteral("aceptar")).isNull());
    EXPECT_TRUE(pictureIcon(QStringLiteral("dialogos"), QStringLiteral("ninguna")).isNull());
}

// The pictures of the first windows are read as PNG without asking the image plugins: the same pixels as
// the plain reading, with and without transparency, and nothing for a picture that is not there.
TEST(Pictures, APngPictureReadsAsAnyPixmapDoes) {
    for (const QString& name :
         {QStringLiteral("presentacion"), QStringLiteral("ayuda"), QStringLiteral("llave"),
          QStringLiteral("linea_h"), QStringLiteral("icono/16")}) {
        const QString path = picturePath({}, name);
        const QPixmap read = pngPicture(path);
        ASSERT_FALSE(read.isNull()) << name.toStdString();
        EXPECT_EQ(read.toImage(), QPixmap(path).toImage()) << name.toStdString();
    }
    EXPECT_TRUE(pngPicture(picturePath({}, QStringLiteral("ninguna"))).isNull());
}

} // namespace

namespace {

// A window never opens larger than its screen's free area, nor out of it: a fixed size drawn in twips, a
// layout saved on a larger screen, a place past the screen's edge.
struct TooLarge {
    const char* label;
    int widthTwips; // 0: a window that may be resized
    int heightTwips;
    QRect geometry; // the place the window had before it appeared; empty for none
    bool mainWindow;
};

void PrintTo(const TooLarge& caso, std::ostream* out) {
    *out << caso.label;
}

// The least a desktop's title bar takes, in pixels.
constexpr int kTitleBarAtLeast = 16;

class FitsOnScreen : public WindowBaseTest, public testing::WithParamInterface<TooLarge> {};

TEST_P(FitsOnScreen, WhateverSizeOrPlaceItWouldHave) {
    const TooLarge& caso = GetParam();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    WindowSetup setup = ficha();
    setup.widthTwips = caso.widthTwips;
    setup.heightTwips = caso.heightTwips;
    if (caso.widthTwips == 0) {
        setup.flags = Qt::Window;
    }
    Ventana<QWidget> ventana(setup);
    if (caso.mainWindow) {
        setMainWindow(&ventana);
    }
    if (!caso.geometry.isEmpty()) {
        ventana.setGeometry(caso.geometry);
    }
    ventana.show();
    setMainWindow(nullptr);
    EXPECT_TRUE(area.contains(ventana.frameGeometry()))
        << ventana.frameGeometry().x() << "," << ventana.frameGeometry().y() << " "
        << ventana.frameGeometry().width() << "x" << ventana.frameGeometry().height();
    // Before the desktop frames a window (X does so after it shows) room is kept above it for a title bar.
    if (ventana.frameGeometry() == ventana.geometry()) {
        EXPECT_GE(ventana.geometry().top() - area.top(), kTitleBarAtLeast) << ventana.geometry().top();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FitsOnScreen,
    testing::Values(TooLarge{"fixed size taller than the screen", 6000, 40000, {}, false},
                    TooLarge{"fixed size wider than the screen", 60000, 3000, {}, false},
                    TooLarge{"saved layout of the main window", 0, 0, QRect(0, 0, 3036, 2016), true},
                    TooLarge{"a place past the screen's corner", 0, 0, QRect(100000, 100000, 300, 200),
                             false}));

} // namespace

namespace {

// Esc presses the cancel button from whatever control has the focus, while it can be pressed.
TEST_F(WindowBaseTest, EscPressesTheCancelButtonWhileItCanBePressed) {
    struct Caso {
        const char* label;
        bool enabled;
        bool visible;
        bool pressed;
    };
    const Caso casos[] = {
        {"pressable", true, true, true}, {"disabled", false, true, false}, {"hidden", true, false, false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.label);
        Ventana<QWidget> ventana(ficha());
        auto* cancelar = new QPushButton(&ventana);
        cancelar->setEnabled(caso.enabled);
        cancelar->setVisible(caso.visible);
        int pulsado = 0;
        QObject::connect(cancelar, &QPushButton::clicked, [&pulsado] { ++pulsado; });
        window_frame::setCancelButton(ventana, *cancelar);
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana, dovra::test::kPatienceMs));
        ventana.caja->setFocus();
        QTest::keyClick(ventana.caja, Qt::Key_Escape);
        EXPECT_EQ(pulsado, caso.pressed ? 1 : 0);
    }
}

} // namespace
