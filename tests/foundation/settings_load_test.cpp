/*
 * These tests pin down how the settings file becomes the static fields of Parametros and Sonidos.
 * Most of them write file content with writeSettings, call CargarParametrosIni and compare the
 * fields afterwards; the parameterised suites run one such check over a table of inputs. The
 * fields are static and outlive a load, so some tests load twice to see what a second load
 * replaces and what it keeps. The program's name is tested as well, because it decides the debug
 * flag.
 */
#include <dovra/build_config.h>
#include <foundation/parametros.h>
#include <foundation/sonidos.h>
#include <support/foundation_test.h>

using namespace dovra;

namespace {

class SettingsLoad : public test::FoundationTest {
protected:
    // The order here is the order of the expected arrays: Iniciar, Mensaje, Agenda, Error, Clic. A
    // new switch has to be added here and to each array compared with it.
    std::array<bool, 5> soundSwitches() const {
        return {Sonidos::booSonidoIniciar, Sonidos::booSonidoMensaje, Sonidos::booSonidoAgenda,
                Sonidos::booSonidoError, Sonidos::booSonidoClic};
    }
    // The state after a load that found nothing usable: no configured path, a database file in the
    // test's folder, a wait of 3 and all five sounds on.
    void expectDefaults() const {
        EXPECT_FALSE(Parametros::booRutaConfigurada);
        EXPECT_EQ(Parametros::strRutaBD, path(QStringLiteral("DovraPrueba.dat")));
        EXPECT_EQ(Parametros::intEspera, 3);
        EXPECT_EQ(soundSwitches(), (std::array<bool, 5>{true, true, true, true, true}));
        EXPECT_EQ(Parametros::strContrasenaBD, QString::fromLatin1(build::kDefaultDatabasePassword));
    }
};

TEST_F(SettingsLoad, AMissingFileGivesTheDefaults) {
    Parametros::CargarParametrosIni();
    expectDefaults();
}

// A case's content is made when the case runs, not when the program starts: every run of this program,
// whichever suite it is started for, would otherwise build the 10 MB line.
struct BrokenFile {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    QByteArray (*content)();
};

// GoogleTest finds PrintTo through the type's namespace, so it must stay beside BrokenFile;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const BrokenFile& c, std::ostream* out) {
    *out << c.name;
}

class BrokenSettingsFile : public SettingsLoad, public testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenSettingsFile, GivesTheDefaults) {
    writeSettings(GetParam().content());
    Parametros::CargarParametrosIni();
    expectDefaults();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSettingsFile,
    testing::Values(BrokenFile{"empty", [] { return QByteArray(); }},
                    BrokenFile{"cut short", [] { return QByteArray("[CONEXION]\nCA"); }},
                    BrokenFile{"binary garbage",
                               [] {
                                   // The length is passed because the content holds zero bytes,
                                   // and a constructor given only the pointer would stop at the
                                   // first one. The literal is split after \x7F since the E that
                                   // follows is a hex digit and would be read as part of the
                                   // escape.
                                   return QByteArray("\x7F"
                                                     "ELF\x02\x01\x01\x00\x00[\xFF\xFE=\x00\n\x80=\x81",
                                                     19);
                               }},
                    BrokenFile{
                        "empty values",
                        [] { return QByteArray("[CONEXION]\nCAD=\n[ACCESO]\nEspera=\n[SONIDOS]\nClic=\n"); }},
                    BrokenFile{"a 10 MB line",
                               [] { return "[CONEXION]\nX=" + QByteArray(10 * 1024 * 1024, 'x') + "\n"; }}));

TEST_F(SettingsLoad, ReadsEveryKey) {
    // The lower-case section and key show that names match in any case. Agenda=si ends up off,
    // because a filled-in switch counts as on only when its value is 1.
    writeSettings("[conexion]\ncad=/srv/calidad/Dovra.dat\nCLA=otra-clave\nRED=1\n[ACCESO]\nEspera=-1\n"
                  "[SONIDOS]\nIniciar=0\nMensaje=1\nAgenda=si\nError=1\nClic=0\n");
    Parametros::CargarParametrosIni();
    EXPECT_TRUE(Parametros::booRutaConfigurada);
    EXPECT_EQ(Parametros::strRutaBD, QStringLiteral("/srv/calidad/Dovra.dat"));
    EXPECT_EQ(Parametros::strContrasenaBD, QStringLiteral("otra-clave"));
    EXPECT_EQ(Parametros::journalMode(), db::JournalMode::Network);
    EXPECT_EQ(Parametros::intEspera, -1);
    EXPECT_EQ(soundSwitches(), (std::array<bool, 5>{false, true, false, true, false}));
}

TEST_F(SettingsLoad, ADatabasePathIsKeptWhenALaterLoadFindsNone) {
    writeSettings("[CONEXION]\nCAD=/srv/a.dat\n");
    Parametros::CargarParametrosIni();
    // The second load finds CAD empty: the flag drops to false, since it describes the latest
    // load, while the path from the first load stays in use.
    writeSettings("[CONEXION]\nCAD=\n");
    Parametros::CargarParametrosIni();
    EXPECT_FALSE(Parametros::booRutaConfigurada);
    EXPECT_EQ(Parametros::strRutaBD, QStringLiteral("/srv/a.dat"));
}

TEST_F(SettingsLoad, ALongDatabasePathIsCutTo254Characters) {
    // One slash and 300 letters make 301 characters, so the path kept is the slash and the first
    // 253 letters.
    const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('d'));
    writeSettings("[CONEXION]\nCAD=" + longPath.toUtf8() + "\n");
    Parametros::CargarParametrosIni();
    EXPECT_EQ(Parametros::strRutaBD, longPath.left(254));
}

// The wait was the one key whose bad value stopped the whole load; here it only loses its own value.
TEST_F(SettingsLoad, AWaitOutOfRangeLeavesTheRestLoaded) {
    // 99999 is above 32767, the largest wait accepted, so the result is 0 and not the default of
    // 3, which is for a missing or empty value. The keys before and after it must still take
    // effect.
    writeSettings("[CONEXION]\nCAD=/srv/a.dat\n[ACCESO]\nEspera=99999\n[SONIDOS]\nClic=0\n");
    Parametros::CargarParametrosIni();
    EXPECT_EQ(Parametros::intEspera, 0);
    EXPECT_TRUE(Parametros::booRutaConfigurada);
    EXPECT_FALSE(Sonidos::booSonidoClic);
    EXPECT_TRUE(Sonidos::booSonidoError);
}

// The location setting only makes a workstation safer: "1" always works as over the network; anything else,
// "0" included, leaves it to the file system and the file's mark, so no setting puts a shared file in WAL.
TEST_F(SettingsLoad, TheJournalFollowsTheLocationSettingOnlyTowardsTheNetwork) {
    // RED=1 comes first, so the case after it also shows that a new load takes the mode back from
    // Network to Detect.
    const std::pair<QByteArray, db::JournalMode> cases[] = {{"RED=1\n", db::JournalMode::Network},
                                                            {"RED=0\n", db::JournalMode::Detect},
                                                            {"RED=\n", db::JournalMode::Detect},
                                                            {"RED=2\n", db::JournalMode::Detect},
                                                            {"", db::JournalMode::Detect}};
    for (const auto& [line, mode] : cases) {
        writeSettings("[CONEXION]\nCAD=" + path(QStringLiteral("a.dat")).toUtf8() + "\n" + line);
        Parametros::CargarParametrosIni();
        EXPECT_EQ(Parametros::journalMode(), mode) << line.constData();
    }
}

struct WaitCase {
    const char* value;
    int expected;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << '"' << c.value << '"';
}

class WaitValue : public SettingsLoad, public testing::WithParamInterface<WaitCase> {};

TEST_P(WaitValue, ReadsTheNumberTheTextBeginsWith) {
    // The left side has to be a QByteArray, because two C strings cannot be joined with +.
    writeSettings(QByteArray("[ACCESO]\nEspera=") + GetParam().value + "\n");
    Parametros::CargarParametrosIni();
    EXPECT_EQ(Parametros::intEspera, GetParam().expected);
}

// Empty text keeps the default 3, while text that starts with no number gives 0. Halves round to
// the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2. Blanks between digits are
// skipped, so "1 2" is 12, and an exponent without digits is ignored, so "1e" is 1. The range is
// checked after rounding: 32767.5 would become 32768, which does not fit, and gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, WaitValue,
                         testing::Values(WaitCase{"", 3}, WaitCase{"abc", 0}, WaitCase{"2.5", 2},
                                         WaitCase{"3.5", 4}, WaitCase{"0.5", 0}, WaitCase{"1.5", 2},
                                         WaitCase{"-1", -1}, WaitCase{"-2.5", -2}, WaitCase{"5 segundos", 5},
                                         WaitCase{"1 2", 12}, WaitCase{".75", 1}, WaitCase{"1e2", 100},
                                         WaitCase{"1e", 1}, WaitCase{"32767", 32767},
                                         WaitCase{"-32768", -32768}, WaitCase{"32767.5", 0},
                                         WaitCase{"1e400", 0}, WaitCase{"x5", 0}));

struct SwitchCase {
    const char* line;
    bool on;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class SoundSwitch : public SettingsLoad, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitch, IsOnForOneOrNothing) {
    writeSettings(QByteArray("[SONIDOS]\n") + GetParam().line + "\n");
    Parametros::CargarParametrosIni();
    EXPECT_EQ(Sonidos::booSonidoIniciar, GetParam().on);
    // Mensaje is absent from the section in every case, so it must stay on whatever happens to
    // Iniciar.
    EXPECT_TRUE(Sonidos::booSonidoMensaje);
}

// The value is compared as text once the blanks around it are gone: " 1 " is on, but "01" is off
// although it is the same number. An empty value or a missing key leaves the switch on.
INSTANTIATE_TEST_SUITE_P(Cases, SoundSwitch,
                         testing::Values(SwitchCase{"Iniciar=1", true}, SwitchCase{"Iniciar=", true},
                                         SwitchCase{"Otro=0", true}, SwitchCase{"iniciar = 1 ", true},
                                         SwitchCase{"Iniciar=0", false}, SwitchCase{"Iniciar=si", false},
                                         SwitchCase{"Iniciar=01", false}));

struct DebugCase {
    const char* name;
    bool debug;
};

void PrintTo(const DebugCase& c, std::ostream* out) {
    *out << c.name;
}

class DebugName : public testing::TestWithParam<DebugCase> {};

TEST_P(DebugName, EndsInCapitalBug) {
    EXPECT_EQ(Parametros::isDebugName(QString::fromLatin1(GetParam().name)), GetParam().debug);
}

// The match is case-sensitive and only at the end of the name: "BUG" alone passes, "DovraBUG2"
// does not, and "UG" covers a name shorter than the ending.
INSTANTIATE_TEST_SUITE_P(Cases, DebugName,
                         testing::Values(DebugCase{"DovraBUG", true}, DebugCase{"BUG", true},
                                         DebugCase{"Dovrabug", false}, DebugCase{"DovraBug", false},
                                         DebugCase{"DovraBUG2", false}, DebugCase{"Dovra", false},
                                         DebugCase{"UG", false}));

TEST(DebugFlag, IsSetByEverySettingsLoad) {
    const QTemporaryDir folder;
    // This test runs without the fixture, so it resets the static settings itself, before its
    // first load and again at the end, to leave nothing behind for tests that follow in the same
    // process.
    Parametros::reset();
    {
        const program::ScopedLocation debugName(folder.path(), QStringLiteral("DovraBUG"));
        Parametros::CargarParametrosIni();
        EXPECT_TRUE(Parametros::booDepuracion);
    }
    // The first location has ended with its block, so this load sees only the plain name and has
    // to clear the flag the previous load set.
    const program::ScopedLocation plainName(folder.path(), QStringLiteral("Dovra"));
    Parametros::CargarParametrosIni();
    EXPECT_FALSE(Parametros::booDepuracion);
    Parametros::reset();
}

TEST_F(SettingsLoad, WritesGoToTheProgramsSettingsFile) {
    // The file starts without a CONFIG section, so the write has to add one and still leave the
    // existing USUARIO entry readable.
    writeSettings("[USUARIO]\r\nCOD=ana\r\n");
    ASSERT_TRUE(
        Parametros::writeSetting(QStringLiteral("CONFIG"), QStringLiteral("AVC"), QStringLiteral("NO")));
    EXPECT_EQ(Parametros::settingsFilePath(), path(QStringLiteral("DovraPrueba.ini")));
    EXPECT_EQ(Parametros::readSetting(QStringLiteral("config"), QStringLiteral("avc")), QStringLiteral("NO"));
    EXPECT_EQ(Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("COD")),
              QStringLiteral("ana"));
}

} // namespace
