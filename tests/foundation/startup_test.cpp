/*
 * These tests run the startup sequence in Arrancar and the SingleInstance claim it depends on.
 * Arrancar calls the functions stored in startupSteps(), so a test puts its own lambdas there to
 * record the order and inspect the windows at that moment. Those steps, the resources window and
 * the splash are shared by the whole process, which is why the fixture clears them around each
 * test. The SingleInstance tests work one level lower: the first claim on a key listens on a
 * socket, and a later claim fails and knocks on it.
 */
#include <foundation/parametros.h>
#include <foundation/presentacion.h>
#include <foundation/recursos.h>
#include <foundation/single_instance.h>
#include <foundation/startup.h>
#include <foundation/twips.h>
#include <support/foundation_test.h>
#include <support/patience.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace dovra;

namespace {

// The UUID makes the key unique for each call, and Id128 writes it as bare hex digits, without
// braces or hyphens.
QString uniqueKey() {
    return QStringLiteral("DovraPrueba-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Each test is a program of its own name, so that tests run side by side do not meet as instances.
class Startup : public test::FoundationTest {
protected:
    // Each test starts the program from the beginning, before its resources window is loaded.
    Startup() { Recursos::descargar(); }
    ~Startup() override {
        // The steps hold lambdas that refer to local variables of the finished test, so they must
        // not survive it. This body runs before ownName is destroyed, so programKey() below still
        // gives the key of this test.
        startupSteps() = {};
        Presentacion::descargar();
        // This process stands for every instance here: free its key for the next test.
        SingleInstance::removeKey(SingleInstance::programKey());
    }

    // folder belongs to the base class and therefore exists by the time this member uses it.
    program::ScopedLocation ownName{folder.path(), uniqueKey()};
};

TEST_F(Startup, LoadsInOrderWithTheSplashShowingUntilTheLogin) {
    writeSettings("[ACCESO]\nEspera=7\n");
    QStringList order;
    startupSteps().takeOverEarlierInstallation = [&] {
        order << QStringLiteral("takeover");
        EXPECT_NE(Recursos::cargado(), nullptr);
        // The path is written during the takeover and the settings are read after it, so strRutaBD
        // must hold /srv/a.dat once Arrancar returns. A failed ASSERT in a step leaves only the
        // lambda, not the test.
        ASSERT_TRUE(Parametros::writeSetting(QStringLiteral("CONEXION"), QStringLiteral("CAD"),
                                             QStringLiteral("/srv/a.dat")));
    };
    startupSteps().loadMainWindow = [&] {
        order << QStringLiteral("main window");
        EXPECT_EQ(Parametros::intEspera, 7) << "the settings are loaded before the main window";
        ASSERT_NE(Presentacion::cargada(), nullptr);
        EXPECT_TRUE(Presentacion::cargada()->isVisible());
    };
    startupSteps().showLogin = [&] {
        order << QStringLiteral("login");
        EXPECT_TRUE(Presentacion::cargada()->isVisible());
        EXPECT_EQ(Parametros::intEspera, 7) << "the settings are loaded before the login";
        // The login step takes the splash down itself, which is what the null check after Arrancar
        // relies on.
        Presentacion::descargar();
    };

    ASSERT_TRUE(Arrancar());
    EXPECT_EQ(order, (QStringList{"takeover", "main window", "login"}));
    EXPECT_EQ(Parametros::strRutaBD, QStringLiteral("/srv/a.dat")) << "the takeover's path is the one read";
    EXPECT_EQ(Presentacion::cargada(), nullptr);
}

TEST_F(Startup, TheResourcesWindowIsHiddenAndHoldsTheVersionAndLetter) {
    ASSERT_TRUE(Arrancar());
    const Recursos* resources = Recursos::cargado();
    ASSERT_NE(resources, nullptr);
    EXPECT_FALSE(resources->isVisible());
    EXPECT_EQ(resources->windowTitle(), QStringLiteral("Recursos"));
    EXPECT_EQ(resources->Version, QStringLiteral("1.00"));
    EXPECT_EQ(resources->Compatibilidad, QStringLiteral("A"));
    EXPECT_EQ(resources->strFuncGrupos, QStringLiteral("GRH_GRU"));
    EXPECT_FALSE(resources->imgTitulo->pixmap().isNull());
    Recursos* loaded = Recursos::cargado();
    EXPECT_FALSE(loaded->fondoTitulo(0).isNull());
    EXPECT_FALSE(loaded->fondoTitulo(1).isNull());
}

TEST_F(Startup, TheSplashFillsItsWindowWithThePicture) {
    // The splash is measured inside the login step, a point at which it is still loaded.
    startupSteps().showLogin = [] {
        const Presentacion* splash = Presentacion::cargada();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->size(), QSize(twips(8085), twips(4455)));
        EXPECT_EQ(splash->imgPresentacion->geometry(), splash->rect());
        // The picture is as large as the frame's inside: painting it scales nothing.
        EXPECT_EQ(splash->imgPresentacion->pixmap().size(), splash->imgPresentacion->contentsRect().size());
        EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    };
    ASSERT_TRUE(Arrancar());
}

TEST_F(Startup, ASecondStartEndsAndShowsTheFirst) {
    int shown = 0;
    startupSteps().showRunningInstance = [&] { ++shown; };
    ASSERT_TRUE(Arrancar());
    int loads = 0;
    // Set only after the first start has finished, so the counter can only count loads made by the
    // second one.
    startupSteps().loadMainWindow = [&] { ++loads; };
    EXPECT_FALSE(Arrancar());
    EXPECT_EQ(loads, 0) << "the second start loads nothing";
    // The knock reaches the first instance through the event loop, after the second Arrancar has
    // already returned, so the test has to wait for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, dovra::test::kPatienceMs));
}

TEST_F(Startup, WithoutAStepTheWindowNamedAfterTheProgramComesBack) {
    ASSERT_TRUE(Arrancar());
    QWidget mainWindow;
    // No showRunningInstance step is set here, so the title is the only link: the window must
    // carry the program's name to be found. It is never shown by the test, so becoming visible is
    // the proof.
    mainWindow.setWindowTitle(program::name());
    EXPECT_FALSE(Arrancar());
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow.isVisible(); }, dovra::test::kPatienceMs));
}

// A socket of the test's own in the temporary folder.
QString uniqueSocket() {
    // With an absolute path as the key, the socket file lies exactly there, and tests can check
    // the file through the same string.
    return QDir(QDir::tempPath()).filePath(uniqueKey());
}

TEST(SingleInstance, TheFirstClaimWinsAndHearsTheOthers) {
    const QString key = uniqueSocket();
    dovra::SingleInstance first(key);
    // Creating an instance claims nothing; only claim() decides, so the order of the calls below
    // matters and not the order of construction.
    dovra::SingleInstance second(key);
    QSignalSpy knocks(&first, &dovra::SingleInstance::activationRequested);
    ASSERT_TRUE(first.claim());
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(knocks.wait(dovra::test::kPatienceMs));
}

// Instances of earlier versions listened and knocked through Qt's local sockets: each kind hears the other.
TEST(SingleInstance, MeetsAnInstanceOfAnEarlierVersion) {
    const QString key = uniqueSocket();
    QLocalServer earlier;
    ASSERT_TRUE(earlier.listen(key));
    QSignalSpy earlierKnocks(&earlier, &QLocalServer::newConnection);
    dovra::SingleInstance later(key);
    EXPECT_FALSE(later.claim());
    // wait() notices only signals sent while it waits, so the count is checked first in case the
    // connection was already reported.
    EXPECT_TRUE(earlierKnocks.count() > 0 || earlierKnocks.wait(dovra::test::kPatienceMs));
    // Closing the server frees the key, so that the next instance can claim it.
    earlier.close();

    dovra::SingleInstance running(key);
    QSignalSpy knocks(&running, &dovra::SingleInstance::activationRequested);
    ASSERT_TRUE(running.claim());
    // Qt reports the owner's rights a second time as those of the current user, so both sets are
    // listed. The exact comparison fails if the group or others have any right.
    EXPECT_TRUE(QFileInfo(key).permissions() == (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
        << "no other user reaches the socket";
    QLocalSocket knock;
    // Nothing is sent over this socket: connecting is already the whole knock.
    knock.connectToServer(key);
    EXPECT_TRUE(knock.waitForConnected(dovra::test::kPatienceMs));
    EXPECT_TRUE(knocks.wait(dovra::test::kPatienceMs));
}

// An instance that ends removes its socket, and the next start listens.
TEST(SingleInstance, TheSocketGoesWithItsInstance) {
    const QString key = uniqueSocket();
    {
        dovra::SingleInstance first(key);
        ASSERT_TRUE(first.claim());
        EXPECT_TRUE(QFileInfo::exists(key));
    }
    EXPECT_FALSE(QFileInfo::exists(key));
    dovra::SingleInstance next(key);
    EXPECT_TRUE(next.claim());
}

// A crash leaves the socket file behind; the next start must not take it for a running instance.
TEST(SingleInstance, ASocketLeftByACrashDoesNotBlock) {
    const QString key = uniqueSocket();
    // An ordinary file is enough here: the path is taken, but nobody answers behind it.
    QFile leftOver(key);
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    dovra::SingleInstance instance(key);
    EXPECT_TRUE(instance.claim());
    // A successful claim alone would not show that the socket works, so a second instance has to
    // find the first one listening.
    dovra::SingleInstance later(key);
    EXPECT_FALSE(later.claim()) << "the new instance listens in place of the dead one";
}

} // namespace
