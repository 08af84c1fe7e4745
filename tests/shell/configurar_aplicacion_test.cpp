/*
 * Checks the application settings window against a settings file, an autostart folder and a
 * program location that belong to the test. A window reads the stored values when it is built and
 * writes on accepting, so the tests prepare the file first, act on the controls, and then look at
 * the file, the switches in memory and the autostart entry. Where a stored result has to be seen
 * in the controls, a second window is built. The tests also cover what may be typed as seconds,
 * how the executable's path is quoted and how the help opens over the window.
 */
#include <dovra/build_config.h>
#include <foundation/funcionalidades.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <foundation/session.h>
#include <foundation/sonidos.h>
#include <shell/configurar_aplicacion.h>
#include <shell/funcionalidades_ayuda.h>
#include <shell/inicio_sesion.h>
#include <support/ayuda_registrada.h>
#include <support/patience.h>
#include <support/scoped_home.h>
#include <support/scripted_responder.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

// The window works on a settings file and an autostart folder of the test's own.
class ApplicationSettings : public testing::Test {
protected:
    // Replaces the whole file, so a test lists every entry it relies on. The file is closed when
    // the function returns, and a window built after that reads the complete content.
    void writeSettings(const QByteArray& content) {
        QFile file(Parametros::settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QString setting(const char* section, const char* key) {
        return Parametros::readSetting(QString::fromLatin1(section), QString::fromLatin1(key));
    }
    // A missing entry reads as an empty string, so a search in it fails without a separate check
    // that the file exists.
    static QString autostartEntry() {
        QFile file(RutaInicioSesion());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The option the window shows selected.
    static QString selectedOption(const ConfigurarAplicacion& window) {
        for (const QRadioButton* option : {window.optNoEsperar, window.optEsperar, window.optIndefinido}) {
            if (option->isChecked()) {
                return option->objectName();
            }
        }
        return {};
    }
    // The order is that of the settings keys Iniciar, Mensaje, Agenda, Error and Clic; chkMenu is
    // the box that goes with Clic.
    static QList<bool> soundBoxes(const ConfigurarAplicacion& window) {
        return {window.chkIniciar->isChecked(), window.chkMensaje->isChecked(), window.chkAgenda->isChecked(),
                window.chkError->isChecked(), window.chkMenu->isChecked()};
    }

    test::ScopedHome home;
    // Declared before the location, which takes its path: members are built in this order and
    // destroyed in the reverse one.
    QTemporaryDir folder;
    program::ScopedLocation location{folder.path(), QStringLiteral("Dovra")};
    ScriptedResponder responder;
};

// A value of Espera in the file, with the option and the seconds the window must show for it.
struct StoredWait {
    const char* stored;
    const char* option;
    const char* seconds;
};

void PrintTo(const StoredWait& wait, std::ostream* out) {
    *out << '"' << wait.stored << '"';
}

class LoadedWait : public ApplicationSettings, public testing::WithParamInterface<StoredWait> {};

TEST_P(LoadedWait, SelectsTheOptionOfTheStoredNumber) {
    // An empty value writes no file at all, which makes that case the one for the defaults.
    if (*GetParam().stored) {
        writeSettings(QByteArray("[ACCESO]\nEspera=") + GetParam().stored + '\n');
    }
    ConfigurarAplicacion window;
    EXPECT_EQ(selectedOption(window), QString::fromLatin1(GetParam().option));
    EXPECT_EQ(window.txtSegundos->text(), QString::fromLatin1(GetParam().seconds));
}

// Leading digits count, so "12s" is 12, while "abc" counts as 0 and so as not waiting. Any
// negative number means waiting without limit. Where the number is not a wait in seconds, the box
// falls back to 3.
INSTANTIATE_TEST_SUITE_P(
    Waits, LoadedWait,
    testing::Values(StoredWait{"", "optEsperar", "3"}, StoredWait{"7", "optEsperar", "7"},
                    StoredWait{"12s", "optEsperar", "12"}, StoredWait{"0", "optNoEsperar", "3"},
                    StoredWait{"abc", "optNoEsperar", "3"}, StoredWait{"-1", "optIndefinido", "3"},
                    StoredWait{"-30", "optIndefinido", "3"}));

TEST_F(ApplicationSettings, SoundBoxesAreTickedByOneOrByAMissingEntry) {
    // Error is missing and Clic is there without a value, and both leave their boxes ticked. Of
    // the values given, just 1 ticks a box: "si" counts as unticked, as 0 does.
    writeSettings("[SONIDOS]\nIniciar=1\nMensaje=0\nAgenda=si\nClic=\n");
    ConfigurarAplicacion window;
    EXPECT_EQ(soundBoxes(window), (QList<bool>{true, false, false, true, true}));
    EXPECT_FALSE(window.chkWindows->isChecked()) << "no autostart entry";

    // The first window read the autostart state when it was built, so a new one is needed to see
    // the entry.
    RegistrarInicioWindows();
    ConfigurarAplicacion again;
    EXPECT_TRUE(again.chkWindows->isChecked());
}

// An option and the seconds beside it, with the text expected in the file and the number expected
// in memory, where -1 stands for waiting without limit.
struct Choice {
    const char* option;
    const char* seconds;
    const char* stored;
    qint16 wait;
};

void PrintTo(const Choice& choice, std::ostream* out) {
    *out << choice.option;
}

class Accepting : public ApplicationSettings, public testing::WithParamInterface<Choice> {};

TEST_P(Accepting, StoresEveryChoiceAndSetsTheSwitchesAtOnce) {
    ConfigurarAplicacion window;
    window.txtSegundos->setText(QString::fromLatin1(GetParam().seconds));
    // Chosen after the seconds are set, so that the option under test has the last word whatever a
    // change in the box does to the options.
    window.findChild<QRadioButton*>(QString::fromLatin1(GetParam().option))->setChecked(true);
    window.chkMensaje->setChecked(false);
    window.chkMenu->setChecked(false);
    window.chkWindows->setChecked(true);
    window.botAceptar->click();

    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(setting("ACCESO", "Espera"), QString::fromLatin1(GetParam().stored));
    EXPECT_EQ(Parametros::intEspera, GetParam().wait);
    const QStringList sounds = {setting("SONIDOS", "Iniciar"), setting("SONIDOS", "Mensaje"),
                                setting("SONIDOS", "Agenda"), setting("SONIDOS", "Error"),
                                setting("SONIDOS", "Clic")};
    EXPECT_EQ(sounds, (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                                   QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_TRUE(Sonidos::booSonidoIniciar && Sonidos::booSonidoAgenda && Sonidos::booSonidoError);
    EXPECT_FALSE(Sonidos::booSonidoMensaje || Sonidos::booSonidoClic);
    // The expected line carries its line breaks, so it must be a complete line, with the path in
    // quotes and nothing after it.
    EXPECT_TRUE(
        autostartEntry().contains(QStringLiteral("\nExec=\"") + folder.path() + QStringLiteral("/Dovra\"\n")))
        << autostartEntry().toStdString();
}

// The seconds count just for optEsperar: the other two options store 0 and -1 although the box
// holds 3. "2.5", set without typing, is stored as its whole part, 2.
INSTANTIATE_TEST_SUITE_P(Options, Accepting,
                         testing::Values(Choice{"optNoEsperar", "3", "0", 0},
                                         Choice{"optEsperar", "15", "15", 15},
                                         Choice{"optEsperar", "2.5", "2", 2},
                                         Choice{"optIndefinido", "3", "-1", -1}));

TEST_F(ApplicationSettings, AcceptingWithTheBoxUntickedRemovesTheAutostartEntry) {
    RegistrarInicioWindows();
    ConfigurarAplicacion window;
    ASSERT_TRUE(window.chkWindows->isChecked());
    window.chkWindows->setChecked(false);
    window.botAceptar->click();
    EXPECT_FALSE(InicioWindowsRegistrado());
}

TEST_F(ApplicationSettings, CancelAndEscStoreNothing) {
    for (const bool escape : {false, true}) {
        ConfigurarAplicacion window;
        window.show();
        // The tabs are switched on the way, so changes made on both pages are pending when the
        // window is left.
        window.tbsConfig->setCurrentIndex(1);
        EXPECT_TRUE(window.fmeConfig[1]->isVisible());
        EXPECT_FALSE(window.fmeConfig[0]->isVisible());
        window.chkIniciar->setChecked(false);
        window.tbsConfig->setCurrentIndex(0);
        window.chkWindows->setChecked(true);
        window.optIndefinido->setChecked(true);
        escape ? QTest::keyClick(&window, Qt::Key_Escape) : window.botCancelar->click();
        EXPECT_FALSE(window.isVisible());
    }
    // No settings file existed at the start, so its absence shows that leaving did not write even
    // the defaults.
    EXPECT_FALSE(QFile::exists(Parametros::settingsFilePath()));
    EXPECT_FALSE(InicioWindowsRegistrado());
    EXPECT_FALSE(Sonidos::booSonidoIniciar);
}

TEST_F(ApplicationSettings, TypingSecondsChoosesToWaitAndLeavingTheBoxKeepsTheNumber) {
    writeSettings("[ACCESO]\nEspera=0\n");
    ConfigurarAplicacion window;
    window.show();
    window.activateWindow();
    // Focus changes reach the boxes just in an active window, and the checks on entering and
    // leaving the box depend on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, dovra::test::kPatienceMs));
    window.txtSegundos->setFocus();
    // The box shows 3 because the stored wait is 0, and the key goes in after it, which gives 35.
    QTest::keyClicks(window.txtSegundos, QStringLiteral("5"));
    EXPECT_TRUE(window.optEsperar->isChecked());
    EXPECT_EQ(window.txtSegundos->text(), QStringLiteral("35"));

    window.chkWindows->setFocus();
    EXPECT_EQ(window.txtSegundos->text(), QStringLiteral("35"));
    window.txtSegundos->setFocus();
    // An emptied box turns into 0 when the focus leaves it, so there is a number to store on
    // accepting.
    window.txtSegundos->clear();
    window.chkWindows->setFocus();
    EXPECT_EQ(window.txtSegundos->text(), QStringLiteral("0"));

    window.botAceptar->click();
    ConfigurarAplicacion again;
    // The option was still optEsperar when 0 was accepted, but the file keeps the number alone,
    // and 0 loads as not waiting.
    EXPECT_TRUE(again.optNoEsperar->isChecked()) << "waiting 0 seconds is not waiting";
}

struct Typed {
    const char* keys;
    const char* shown;
};

void PrintTo(const Typed& typed, std::ostream* out) {
    *out << '"' << typed.keys << '"';
}

class TypedSeconds : public ApplicationSettings, public testing::WithParamInterface<Typed> {};

// Letters, signs and numbers the settings file cannot keep are refused as they are typed.
TEST_P(TypedSeconds, OnlyWholeNumbersUpToTheLimitGetIn) {
    ConfigurarAplicacion window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, dovra::test::kPatienceMs));
    window.txtSegundos->setFocus();
    window.txtSegundos->clear();
    QTest::keyClicks(window.txtSegundos, QString::fromUtf8(GetParam().keys));
    EXPECT_EQ(window.txtSegundos->text(), QString::fromUtf8(GetParam().shown));
}

// A refused key is dropped and typing goes on, so "2.5" becomes 25. The limit is tested at each
// key: 9999 would grow to 99999 and 3276 to 32768, both above 32767, so their fifth digit is
// refused, while 32767 fits.
INSTANTIATE_TEST_SUITE_P(Keys, TypedSeconds,
                         testing::Values(Typed{"12abc", "12"}, Typed{"x7", "7"}, Typed{"-5", "5"},
                                         Typed{"2.5", "25"}, Typed{"2,5", "25"}, Typed{"99999", "9999"},
                                         Typed{"32768", "3276"}, Typed{"32767", "32767"}, Typed{"+3", "3"}));

TEST_F(ApplicationSettings, ARefusedNumberKeepsTheWindowOpenWithEveryChoice) {
    writeSettings("[ACCESO]\nEspera=5\n[SONIDOS]\nClic=1\n");
    ConfigurarAplicacion window;
    window.show();
    // What reaches the box without typing: set by the program, or read from an older settings file.
    window.txtSegundos->setText(QStringLiteral("99999"));
    window.chkMenu->setChecked(false);
    window.chkWindows->setChecked(true);
    // The seconds are tested before anything is stored or registered; a later test would leave
    // some choices applied and others not.
    window.botAceptar->click();

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Los segundos de espera deben ser un número entero entre 0 y 32767."));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.chkMenu->isChecked()) << "the other changes are kept";
    EXPECT_FALSE(InicioWindowsRegistrado()) << "nothing is applied";
    EXPECT_EQ(setting("ACCESO", "Espera"), QStringLiteral("5"));
    EXPECT_EQ(setting("SONIDOS", "Clic"), QStringLiteral("1"));

    window.txtSegundos->setText(QStringLiteral("20"));
    // The second attempt also applies what was changed before the refusal: the autostart entry
    // appears and Clic goes from 1 to 0.
    window.botAceptar->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(InicioWindowsRegistrado());
    EXPECT_EQ(setting("ACCESO", "Espera"), QStringLiteral("20"));
    EXPECT_EQ(setting("SONIDOS", "Clic"), QStringLiteral("0"));
}

TEST_F(ApplicationSettings, TheMakersWebAddressIsASettingOfItsOwn) {
    EXPECT_EQ(direccionWeb(), QString::fromUtf8(build::kMakerWebAddress)) << "the build's default";
    // The address is looked up again on the next call, so the new entry counts without a restart.
    writeSettings("[CONFIG]\nWEB=calidad.ejemplo.example/dovra\n");
    EXPECT_EQ(direccionWeb(), QStringLiteral("calidad.ejemplo.example/dovra"));
}

struct ProgramPlace {
    const char* folder;
    const char* exec;
};

void PrintTo(const ProgramPlace& place, std::ostream* out) {
    *out << place.folder;
}

class AutostartEntry : public ApplicationSettings, public testing::WithParamInterface<ProgramPlace> {};

// The path reaches the session as one argument, whatever it holds.
TEST_P(AutostartEntry, QuotesTheExecutablesPath) {
    // Takes the place of the fixture's location until the test ends, so the entry is written for
    // the folder of this case.
    program::ScopedLocation place(QString::fromUtf8(GetParam().folder), QStringLiteral("Dovra"));
    RegistrarInicioWindows();
    EXPECT_EQ(RutaInicioSesion(), home.path() + QStringLiteral("/.config/autostart/Dovra.desktop"));
    const QStringList lines = autostartEntry().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
    // The filter must find exactly one line: a path with a line break in it must not start a
    // second Exec line.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Exec="))),
              QStringList{QStringLiteral("Exec=") + QString::fromUtf8(GetParam().exec)});
    QuitarInicioWindows();
    // The second call finds no entry and has to leave things as they are.
    QuitarInicioWindows();
    EXPECT_FALSE(InicioWindowsRegistrado());
}

// Inside the quotes a quote, dollar, backslash or backtick gets a backslash before it, and then
// every backslash is doubled for the desktop file. So a dollar is written with two backslashes and
// a lone backslash becomes four. A percent sign is doubled, since a single one starts a field
// code, and a line break is written as a backslash and an n.
INSTANTIATE_TEST_SUITE_P(
    Paths, AutostartEntry,
    testing::Values(ProgramPlace{"/opt/dovra", R"("/opt/dovra/Dovra")"},
                    ProgramPlace{"/home/ana lópez/Mis programas", R"("/home/ana lópez/Mis programas/Dovra")"},
                    ProgramPlace{R"(/tmp/a"b$c\d%e`f)", R"("/tmp/a\\"b\\$c\\\\d%%e\\`f/Dovra")"},
                    ProgramPlace{"/tmp/a\nExec=x", R"("/tmp/a\nExec=x/Dovra")"}));

TEST_F(ApplicationSettings, OpensModallyForItsCodeAndF1OpensTheHelpOverIt) {
    registrarAyuda();
    test::AyudaRegistrada ayuda;
    const FunctionalityAction* abrir = funcionalidadRegistrada(QStringLiteral("CON_APL"));
    ASSERT_NE(abrir, nullptr);
    // Answers are used in the order in which dialogs open. This one runs for the settings window
    // and opens the help twice from inside it, and the two closing answers queued after it serve
    // those help windows before it reaches its cancel button.
    responder.answer([](QDialog& dialog) {
        QTest::keyClick(dialog.findChild<QCheckBox*>(QStringLiteral("chkWindows")), Qt::Key_F1);
        QTest::mouseClick(dialog.findChild<QLabel*>(QStringLiteral("imgAyuda")), Qt::LeftButton);
        static_cast<ConfigurarAplicacion&>(dialog).botCancelar->click();
    });
    responder.answer(ScriptedResponder::closeBox());
    responder.answer(ScriptedResponder::closeBox());
    Session session;
    (*abrir)(session);

    // The settings window and the help opened twice make three dialogs.
    ASSERT_EQ(responder.shown().size(), 3);
    EXPECT_EQ(responder.shown()[0].window, QStringLiteral("ConfigurarAplicacion"));
    EXPECT_EQ(responder.shown()[1].window, QStringLiteral("Ayuda")) << "modal over the modal window";
    EXPECT_EQ(ayuda.claves, (QStringList{QStringLiteral("CON_APL"), QStringLiteral("CON_APL")}));
    EXPECT_EQ(responder.leftOpen(), 0);
}

} // namespace
