// Which window stays in front of which, on a desktop whose window manager stacks the windows, frames them
// and gives them the focus some time after they appear, as X desktops do. Each message and chooser is shown
// and answered as a user meets it: modal, in its own event loop, once the window manager has shown it.
#include "principal_fixture.h"
#include <customers/clientes.h>
#include <customers/ficha_cliente.h>
#include <dbfiles/copias_seguridad.h>
#include <foundation/dialog_windows.h>
#include <foundation/file_dialogs.h>
#include <foundation/language.h>
#include <foundation/login.h>
#include <foundation/parametros.h>
#include <foundation/startup.h>
#include <foundation/window_base.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <suppliers/ficha_proveedor.h>
#include <suppliers/proveedores.h>
#include <support/deferred_deletes.h>
#include <support/patience.h>
#include <support/window_manager.h>

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QQueue>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <xcb/xcb.h>

using namespace dovra;

namespace {

// On a loaded machine the window manager can take a while to show, frame and stack a window.
constexpr int kWindowManagerWaitMs = test::kPatienceMs;

// The program's windows from the bottom up, as the window manager stacks them, once it has stopped
// restacking them.
QList<WId> stacking() {
    const auto read = [] {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        xprop.waitForFinished();
        QList<WId> windows;
        static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
        for (auto found = id.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput()));
             found.hasNext();) {
            windows << WId(found.next().captured().toULongLong(nullptr, 16));
        }
        return windows;
    };
    QList<WId> last = read();
    for (int same = 0, look = 0; same < 5 && look < 100; ++look) {
        QTest::qWait(100);
        const QList<WId> now = read();
        same = now == last ? same + 1 : 0;
        last = now;
    }
    return last;
}

// Whether each window stands above the next one, in the order given (the one in front first).
::testing::AssertionResult inOrder(const QList<WId>& stack, const QList<const QWidget*>& frontToBack) {
    for (qsizetype at = 0; at + 1 < frontToBack.size(); ++at) {
        const qsizetype upper = stack.indexOf(frontToBack.at(at)->winId());
        const qsizetype lower = stack.indexOf(frontToBack.at(at + 1)->winId());
        if (upper < 0 || lower < 0 || upper < lower) {
            return ::testing::AssertionFailure()
                   << frontToBack.at(at)->objectName().toStdString() << " is not above "
                   << frontToBack.at(at + 1)->objectName().toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

// Whether the window manager comes to stack each window above the next one, in the order given (the one in
// front first). A loaded machine can hold the window manager up between two restackings for longer than
// stacking() waits for it to be still, so the order is looked at again until it holds or patience runs out.
::testing::AssertionResult stackedInOrder(const QList<const QWidget*>& frontToBack) {
    QDeadlineTimer patience(kWindowManagerWaitMs);
    ::testing::AssertionResult result = inOrder(stacking(), frontToBack);
    while (!result && !patience.hasExpired()) {
        QTest::qWait(200);
        result = inOrder(stacking(), frontToBack);
    }
    return result;
}

// Where the X server has the window on the screen, as the user sees it: Qt's own geometry follows the
// window manager's notices, which a loaded machine may deliver late.
QRect onScreen(const QWidget& window) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    xwininfo.waitForFinished();
    const QString info = QString::fromLatin1(xwininfo.readAllStandardOutput());
    const auto value = [&info](const char* name) {
        const QRegularExpression line(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        return line.match(info).captured(1).toInt();
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
}

std::string place(const QRect& at) {
    return std::to_string(at.width()) + 'x' + std::to_string(at.height()) + '+' + std::to_string(at.x()) +
           '+' + std::to_string(at.y());
}

// Whether window stands centred over owner on the screen, as the program places a window over its opener.
::testing::AssertionResult centredOver(const QWidget& window, const QWidget& owner) {
    const QRect windowAt = onScreen(window);
    const QRect ownerAt = onScreen(owner);
    const QPoint apart = windowAt.center() - ownerAt.center();
    if (apart.manhattanLength() <= 40) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << window.objectName().toStdString() << " stands " << apart.x() << ',' << apart.y()
           << " away from the centre of " << owner.objectName().toStdString() << " (" << place(windowAt)
           << " over " << place(ownerAt) << " on the screen; " << place(window.geometry()) << " over "
           << place(owner.geometry()) << " in Qt)";
}

// Waits until the window manager shows the window, and then until it stops restacking the windows.
::testing::AssertionResult shownAndStill(QWidget& window) {
    ::testing::AssertionResult shown = test::windowManagerShows(window);
    if (shown) {
        stacking();
    }
    return shown;
}

void waitShown(QWidget& window) {
    ASSERT_TRUE(shownAndStill(window));
}

// A register's list and a card of it, once the window manager has shown them, moved by the user away from
// each other: whether the card stands in front of its list, and the list in front of the main window.
::testing::AssertionResult movedApart(const std::pair<QWidget*, QWidget*>& opened, const QWidget& principal) {
    const auto [list, card] = opened;
    if (!list || !card) {
        return ::testing::AssertionFailure() << "the list or its card did not open";
    }
    for (QWidget* window : {list, card}) {
        if (::testing::AssertionResult shown = shownAndStill(*window); !shown) {
            return shown;
        }
    }
    list->move(40, 40);
    card->move(300, 260);
    return stackedInOrder({card, list, &principal});
}

// Stands in for the user at the desktop: each modal window and file chooser is really shown, modal, and
// answered once the window manager has shown it. Every step first runs look on the window as it stands.
// Once a wait has failed the case is over: a window still to come is refused at once, not waited for.
class DesktopUser final : public PromptHandler {
public:
    using Step = std::function<void(QDialog&)>;

    DesktopUser() : installed_(*this) {}

    void then(const QString& window, Step look, const QString& button) {
        steps_.enqueue({window, std::move(look), button});
    }
    void thenFile(const QString& path) { files_.enqueue(path); }
    bool done() const { return steps_.isEmpty() && files_.isEmpty(); }
    QStringList met;

    void showModal(QDialog& dialog) override {
        met << dialog.objectName();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        if (steps_.isEmpty() || steps_.head().window != dialog.objectName()) {
            const QObject* message = dialog.findChild<QObject*>(QStringLiteral("LabMensaje"));
            ADD_FAILURE() << "unexpected window " << dialog.objectName().toStdString() << ": "
                          << (message ? message->property("mensaje").toString().toStdString()
                                      : std::string());
            return;
        }
        const Planned step = steps_.dequeue();
        QTimer::singleShot(0, &dialog, [&dialog, step] {
            waitShown(dialog);
            if (!::testing::Test::HasFatalFailure()) {
                step.look(dialog);
            }
            if (::testing::Test::HasFatalFailure()) {
                dialog.reject();
            } else if (auto* button = dialog.findChild<QAbstractButton*>(step.button)) {
                button->click();
            } else {
                ADD_FAILURE() << "no button " << step.button.toStdString();
                dialog.reject();
            }
        });
        dialog.exec();
    }

    QString chooseFile(QWidget* owner, const QString& filter, const QString& folder) override {
        met << QStringLiteral("chooser");
        if (files_.isEmpty()) {
            return {};
        }
        const QString path = files_.dequeue();
        const auto dialog = fileDialog(owner, filter, folder);
        QTimer::singleShot(0, dialog.get(), [chooser = dialog.get(), owner] {
            if (const ::testing::AssertionResult shown = shownAndStill(*chooser); !shown) {
                ADD_FAILURE() << shown.message();
                static_cast<QDialog*>(chooser)->done(QDialog::Rejected);
                return;
            }
            if (owner) {
                EXPECT_TRUE(centredOver(*chooser, *owner->window()));
            }
            static_cast<QDialog*>(chooser)->done(QDialog::Accepted);
        });
        return dialog->exec() == QDialog::Accepted ? path : QString();
    }

    QString chooseFolder(QWidget*, const QString&) override { return {}; }

private:
    struct Planned {
        QString window;
        Step look;
        QString button;
    };
    ScopedPromptHandler installed_;
    QQueue<Planned> steps_;
    QQueue<QString> files_;
};

// A message's look: centred over the window that opened it, in front of it and of the windows behind it,
// in their order.
DesktopUser::Step inFrontOf(const QList<const QWidget*>& frontToBack) {
    return [frontToBack](QDialog& message) {
        EXPECT_TRUE(centredOver(message, *frontToBack.first()));
        ASSERT_TRUE(stackedInOrder(QList<const QWidget*>{&message} + frontToBack));
    };
}

class WindowOrder : public test::PrincipalTest {
protected:
    // Logged in, the main window once the window manager has shown it; a failed wait is fatal, which the
    // case checks (HasFatalFailure) before it acts on the window.
    Principal& settledMainWindow() {
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        if (!HasFatalFailure()) {
            waitShown(principal);
        }
        return principal;
    }

    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<FichaCliente*>(window) || qobject_cast<FichaProveedor*>(window)) {
                delete window;
            }
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<Clientes*>(window) || qobject_cast<Proveedores*>(window) ||
                qobject_cast<CopiasSeguridad*>(window)) {
                window->close();
            }
        }
        test::flushDeferredDeletes();
        PrincipalTest::TearDown();
    }

    void SetUp() override {
        PrincipalTest::SetUp();
        // In Spanish, as the program runs: a chooser's heads, kinds and dates as wide as the user sees them.
        static const bool spanish = useSpanish(*qApp);
        ASSERT_TRUE(spanish) << "Qt's Spanish catalogue (qt_es) is not installed";
    }

    DesktopUser user;
};

TEST_F(WindowOrder, BackupsStayInFrontOfTheMainWindowThroughARefusedRestore) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Principal& principal = settledMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    CopiasSeguridad* copias = showSingle<CopiasSeguridad>([] { return new CopiasSeguridad; });
    ASSERT_NE(copias, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitShown(*copias));
    // Moved by the user away from the main window's middle, where it opened.
    copias->move(80, 60);
    ASSERT_TRUE(stackedInOrder({copias, &principal}));

    // An archive that is no backup: the restore is refused after the question.
    const QString archive = database.folder() + QStringLiteral("/otra.zip");
    QFile notABackup(archive);
    ASSERT_TRUE(notABackup.open(QIODevice::WriteOnly));
    notABackup.write(QByteArray(3000, 'z'));
    notABackup.close();

    user.thenFile(archive);
    user.then(QStringLiteral("Pregunta"), inFrontOf({copias, &principal}), QStringLiteral("BotSi"));
    user.then(QStringLiteral("Error"), inFrontOf({copias, &principal}), QStringLiteral("BotAceptar"));
    ASSERT_NO_FATAL_FAILURE(copias->botRestaurar->click());

    EXPECT_TRUE(user.done()) << user.met.join(u' ').toStdString();
    // The user's next click lands on the window he was working in.
    ASSERT_TRUE(stackedInOrder({copias, &principal}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return copias->isActiveWindow(); }, kWindowManagerWaitMs));
}

// The remembered login is checked as soon as the login window shows, before the window manager has
// activated it; the login window stands where the desktop put it, away from the screen's middle. The
// refusal stands centred over it all the same.
TEST_F(WindowOrder, TheRefusedRememberedLoginIsToldOverTheLoginWindow) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString section = QStringLiteral("USUARIO");
    ASSERT_TRUE(Parametros::writeSettings({{section, QStringLiteral("COD"), QStringLiteral("admin")},
                                           {section, QStringLiteral("PAS"), QString(64, QLatin1Char('a'))},
                                           {section, QStringLiteral("SER"), QStringLiteral("otro")}}));
    Parametros::intEspera = 0;
    user.then(
        QStringLiteral("Error"), [](QDialog& error) { inFrontOf({Login::cargado()})(error); },
        QStringLiteral("BotAceptar"));
    mostrarLogin(false);
    Login::cargado()->move(120, 90);
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.done() || HasFatalFailure(); }, kWindowManagerWaitMs))
        << user.met.join(u' ').toStdString();
}

// A window that the desktop tells the program, once it has framed it, stands in the screen's corner. The
// window manager takes the window into its frame where the frame is first made, at the corner, and then
// moves the frame to the window's place; the program asks the X server where the window is as it reads each
// notice of its place, and a notice read in between tells the corner. On a loaded machine the program reads
// one so now and then. Here the test sends the notices: the window's place before the window manager frames
// it, and the corner once it has (of several notices waiting, the program reads the latest only).
struct LateNotice {
    const char* name;
    // Shows a window of the program over the main window.
    QWidget* (*show)();
};

void PrintTo(const LateNotice& notice, std::ostream* out) {
    *out << notice.name;
}

// Whether the window manager has framed and shown the window, as the X server has it.
bool framedOnTheServer(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_FRAME_EXTENTS"), QStringLiteral("WM_STATE")});
    xprop.waitForFinished();
    const QByteArray properties = xprop.readAllStandardOutput();
    return properties.contains("_NET_FRAME_EXTENTS(CARDINAL) =") && properties.contains("Normal");
}

// Waits until the window manager has framed the window, reading nothing the X server tells meanwhile.
bool waitFramedUnread(const QWidget& window) {
    for (const QDeadlineTimer patience(kWindowManagerWaitMs); !framedOnTheServer(window);) {
        if (patience.hasExpired()) {
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

// Counts the notices of a window's place that the program reads.
class NoticesRead final : public QAbstractNativeEventFilter {
public:
    NoticesRead() { qApp->installNativeEventFilter(this); }
    ~NoticesRead() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        count +=
            (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY;
        return false;
    }
    int count = 0;
};

// The program's connection to the X server.
xcb_connection_t* x11() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Tells the program, as the window manager does, that the window stands at place.
void tellPlace(const QWidget& window, const QPoint& place) {
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = xcb_window_t(window.winId());
    notice.window = notice.event;
    notice.x = int16_t(place.x());
    notice.y = int16_t(place.y());
    notice.width = uint16_t(window.width());
    notice.height = uint16_t(window.height());
    // An event goes to the X server as 32 bytes.
    char sent[32] = {};
    std::memcpy(sent, &notice, sizeof notice);
    xcb_connection_t* connection = x11();
    xcb_send_event(connection, false, notice.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, sent);
    xcb_flush(connection);
}

// Shows the window and, before the window manager frames it, tells the program its place; once the window
// manager has framed it, and before the program reads anything more of it, tells the screen's corner.
QWidget* shownWithACornerNotice(QWidget* (*show)()) {
    xcb_connection_t* connection = x11();
    NoticesRead read;
    // The window manager waits while the first notice is read.
    xcb_grab_server(connection);
    QWidget* window = show();
    bool noticeRead = false;
    if (window) {
        tellPlace(*window, window->geometry().topLeft());
        noticeRead = QTest::qWaitFor([&read] { return read.count > 0; }, kWindowManagerWaitMs);
    }
    xcb_ungrab_server(connection);
    xcb_flush(connection);
    if (!window) {
        return nullptr;
    }
    if (!noticeRead || !waitFramedUnread(*window)) {
        ADD_FAILURE() << (noticeRead ? "the window manager did not frame the window"
                                     : "the program read no notice of the window's place");
        return nullptr;
    }
    tellPlace(*window, {});
    return window;
}

class CornerNotice : public WindowOrder, public testing::WithParamInterface<LateNotice> {};

TEST_P(CornerNotice, LeavesTheWindowCentredOverItsOpener) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Principal& principal = settledMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    QWidget* window = shownWithACornerNotice(GetParam().show);
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitShown(*window));
    EXPECT_TRUE(centredOver(*window, principal));
    // The program knows where the windows stand: a later change of their size keeps them there, and the
    // next window is centred over the main window where the user sees it (the main window, placed before
    // it was made, is placed with its frame).
    EXPECT_EQ(place(window->geometry()), place(onScreen(*window)));
    EXPECT_EQ(place(principal.geometry()), place(onScreen(principal)));
    window->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, CornerNotice,
                         testing::Values(LateNotice{"question",
                                                    [] {
                                                        auto* question = new Pregunta;
                                                        question->setAttribute(Qt::WA_DeleteOnClose);
                                                        question->show();
                                                        return static_cast<QWidget*>(question);
                                                    }},
                                         LateNotice{"customers",
                                                    [] {
                                                        Clientes::Mostrar(Login::cargado()->session());
                                                        return static_cast<QWidget*>(Clientes::cargado());
                                                    }}),
                         [](const testing::TestParamInfo<LateNotice>& info) { return info.param.name; });

// A window the program moves right after showing it, before the window manager has framed it, stays where
// it was moved, whatever the desktop's notices tell.
TEST_F(WindowOrder, AWindowMovedBeforeItsFrameComesStaysThere) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    settledMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    QWidget* list = shownWithACornerNotice([] {
        Clientes::Mostrar(Login::cargado()->session());
        Clientes* shown = Clientes::cargado();
        if (shown) {
            shown->move(40, 60);
        }
        return static_cast<QWidget*>(shown);
    });
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitShown(*list));
    EXPECT_EQ(onScreen(*list).topLeft(), QPoint(40, 60)) << place(onScreen(*list));
    EXPECT_EQ(place(list->geometry()), place(onScreen(*list)));
}

// A card whose save is refused, on the register's list that opened it, on either road to the save.
struct RefusedCard {
    const char* name;
    // The code of a record of the register.
    const char* recordSql;
    // Opens the register's list and the record's card.
    std::pair<QWidget*, QWidget*> (*open)(const QString& code);
    bool throughTheClosingQuestion; // Esc, "Sí" to the question; otherwise "Grabar"
};

void PrintTo(const RefusedCard& card, std::ostream* out) {
    *out << card.name;
}

class RefusedCardSave : public WindowOrder, public testing::WithParamInterface<RefusedCard> {};

TEST_P(RefusedCardSave, KeepsTheCardAndItsListInFrontOfTheMainWindow) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Principal& principal = settledMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    const auto [list, card] = GetParam().open(column(QString::fromLatin1(GetParam().recordSql)).toString());
    ASSERT_TRUE(movedApart({list, card}, principal));

    // A card without its name cannot be saved.
    auto* name = card->findChild<QLineEdit*>(QStringLiteral("txtNombre"));
    ASSERT_FALSE(name->text().isEmpty()) << "the record read";
    name->clear();
    const DesktopUser::Step inFront = inFrontOf({card, list, &principal});
    if (GetParam().throughTheClosingQuestion) {
        user.then(QStringLiteral("Pregunta"), inFront, QStringLiteral("BotSi"));
        user.then(QStringLiteral("Error"), inFront, QStringLiteral("BotAceptar"));
        ASSERT_NO_FATAL_FAILURE(
            QTest::keyClick(card->focusWidget() ? card->focusWidget() : card, Qt::Key_Escape));
    } else {
        user.then(QStringLiteral("Error"), inFront, QStringLiteral("BotAceptar"));
        ASSERT_NO_FATAL_FAILURE(card->findChild<QAbstractButton*>(QStringLiteral("BotGrabar"))->click());
    }

    EXPECT_TRUE(user.done()) << user.met.join(u' ').toStdString();
    EXPECT_TRUE(card->isVisible());
    ASSERT_TRUE(stackedInOrder({card, list, &principal}));
}

// The register's list as the dispatcher opens it, once the window manager has shown it.
template <class List> List* shownList() {
    List::Mostrar(Login::cargado()->session());
    List* list = List::cargado();
    if (list) {
        if (const ::testing::AssertionResult shown = shownAndStill(*list); !shown) {
            ADD_FAILURE() << shown.message();
            return nullptr;
        }
    }
    return list;
}

std::pair<QWidget*, QWidget*> customerCard(const QString& code) {
    Clientes* list = shownList<Clientes>();
    FichaCliente* card = FichaCliente::Crear(Login::cargado()->session(), nullptr, code, QStringLiteral("x"));
    if (card) {
        card->show();
    }
    return {list, card};
}

std::pair<QWidget*, QWidget*> supplierCard(const QString& code) {
    Proveedores* list = shownList<Proveedores>();
    return {list, FichaProveedor::Abrir(Login::cargado()->session(), code, QStringLiteral("x"), list)};
}

const char* const kCustomer = "SELECT MIN(CLI1COD) FROM KALCLI";
const char* const kSupplier = "SELECT MIN(PRO1COD) FROM KALPRO";

INSTANTIATE_TEST_SUITE_P(Cards, RefusedCardSave,
                         testing::Values(RefusedCard{"customerEsc", kCustomer, &customerCard, true},
                                         RefusedCard{"customerGrabar", kCustomer, &customerCard, false},
                                         RefusedCard{"supplierEsc", kSupplier, &supplierCard, true},
                                         RefusedCard{"supplierGrabar", kSupplier, &supplierCard, false}),
                         [](const testing::TestParamInfo<RefusedCard>& info) { return info.param.name; });

// Another program's window, which the window manager puts in front and gives the focus, as when the user
// turns to another program; it goes with the test.
class OtherProgram {
public:
    OtherProgram() {
        xmessage_.start(QStringLiteral("xmessage"), {QStringLiteral("otro programa")});
        xmessage_.waitForStarted();
    }
    ~OtherProgram() {
        xmessage_.kill();
        xmessage_.waitForFinished();
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

private:
    QProcess xmessage_;
};

// Whether the windows given stand in front of every other, in the order given (the one in front first), as
// the window manager comes to stack them.
::testing::AssertionResult inFrontOfAll(const QList<const QWidget*>& frontToBack) {
    QList<WId> stack;
    const auto inFront = [&] {
        stack = stacking();
        if (stack.size() < frontToBack.size()) {
            return false;
        }
        for (qsizetype at = 0; at < frontToBack.size(); ++at) {
            if (stack.at(stack.size() - 1 - at) != frontToBack.at(at)->winId()) {
                return false;
            }
        }
        return true;
    };
    if (QTest::qWaitFor(inFront, kWindowManagerWaitMs)) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "not in front of every window; from the top down:";
    for (auto window = stack.crbegin(); window != stack.crend(); ++window) {
        const QWidget* ours = QWidget::find(*window);
        failure << ' ' << (ours ? ours->objectName().toStdString() : std::to_string(*window));
    }
    return failure;
}

// The user picks a customer's main customer from the card and turns to another program meanwhile; a close
// that reaches the card from outside (the end of something else) is refused, and the picker the card waits
// for comes in front of every window with the card under it, so that the user sees what waits for him.
TEST_F(WindowOrder, ARefusedCloseBringsTheWaitingWindowForward) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Principal& principal = settledMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    const auto [list, card] = customerCard(column(QString::fromLatin1(kCustomer)).toString());
    ASSERT_TRUE(movedApart({list, card}, principal));

    bool cardClosed = true;
    user.then(
        QStringLiteral("ClientesSel"),
        [&](QDialog& picker) {
            ASSERT_TRUE(inFrontOfAll({&picker, card}));
            const OtherProgram other;
            ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeWindow(); }, kWindowManagerWaitMs));
            // The other program's window in front of every one of the program's.
            ASSERT_TRUE(QTest::qWaitFor(
                [] {
                    const QList<WId> stack = stacking();
                    return !stack.isEmpty() && !QWidget::find(stack.last());
                },
                kWindowManagerWaitMs));
            cardClosed = card->close();
            ASSERT_TRUE(inFrontOfAll({&picker, card}));
        },
        QStringLiteral("BotCancelar"));
    ASSERT_NO_FATAL_FAILURE(card->findChild<QPushButton*>(QStringLiteral("imgCliente"))->click());

    EXPECT_TRUE(user.done()) << user.met.join(u' ').toStdString();
    EXPECT_FALSE(cardClosed);
    EXPECT_TRUE(card->isVisible());
}

// A second start of the program, while the user works in a card over its list, with the program in front or
// behind another program: the card comes forward as it stood, the active window, over its list and the main
// window.
TEST_F(WindowOrder, ASecondStartBringsForwardTheCardTheUserWorksIn) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Principal& principal = settledMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    const auto [list, card] = customerCard(column(QString::fromLatin1(kCustomer)).toString());
    ASSERT_TRUE(movedApart({list, card}, principal));
    ASSERT_TRUE(QTest::qWaitFor([card] { return card->isActiveWindow(); }, kWindowManagerWaitMs));

    for (const bool behindAnother : {false, true}) {
        SCOPED_TRACE(behindAnother ? "behind another program" : "in front");
        std::optional<OtherProgram> other;
        if (behindAnother) {
            other.emplace();
            ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeWindow(); }, kWindowManagerWaitMs));
        }
        startupSteps().showRunningInstance();
        ASSERT_TRUE(stackedInOrder({card, list, &principal}));
        ASSERT_TRUE(QTest::qWaitFor([card] { return card->isActiveWindow(); }, kWindowManagerWaitMs));
        EXPECT_EQ(QApplication::activeWindow(), card);
    }
}

} // namespace
