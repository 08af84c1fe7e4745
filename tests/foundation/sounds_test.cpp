/*
 * Each sound routine plays its file only while its switch in Sonidos is on. The fixture's
 * sounds.played lists the paths that were played, so the tests call the routines and look at that
 * list. One suite sets the switches directly; the other gets them from a settings file.
 */
#include <foundation/parametros.h>
#include <foundation/sonidos.h>
#include <support/foundation_test.h>

using namespace dovra;

namespace {

struct SoundCase {
    const char* name;
    bool* flag;
    void (*routine)();
    const char* file;
};

void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.name;
}

class EventSound : public test::FoundationTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(EventSound, PlaysItsFileOnlyWhileSwitchedOn) {
    const SoundCase& c = GetParam();
    // No settings are loaded here, so the switch is still off and this call must leave the list
    // empty.
    c.routine();
    EXPECT_TRUE(sounds.played.isEmpty());
    *c.flag = true;
    c.routine();
    // Comparing the whole list also proves that the file was played once. The names are decoded as
    // UTF-8 because two of them contain an accented letter.
    EXPECT_EQ(sounds.played, QStringList{path(QStringLiteral("Sonidos/") + QString::fromUtf8(c.file))});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventSound,
    testing::Values(
        SoundCase{"message", &Sonidos::booSonidoMensaje, &Sonidos::SonidoNuevoMensaje, "NuevoMensaje.wav"},
        SoundCase{"click", &Sonidos::booSonidoClic, &Sonidos::SonidoClic, "Clic.wav"},
        SoundCase{"error", &Sonidos::booSonidoError, &Sonidos::SonidoError, "Error.wav"},
        SoundCase{"agenda", &Sonidos::booSonidoAgenda, &Sonidos::SonidoNuevaAnotacion, "NuevaAnotación.wav"},
        SoundCase{"login", &Sonidos::booSonidoIniciar, &Sonidos::SonidoIniciarSesion, "IniciarSesión.wav"}));

class SoundSettings : public test::FoundationTest {
protected:
    void playAll() {
        Sonidos::SonidoNuevoMensaje();
        Sonidos::SonidoClic();
        Sonidos::SonidoError();
        Sonidos::SonidoNuevaAnotacion();
        Sonidos::SonidoIniciarSesion();
    }
};

TEST_F(SoundSettings, ClickSwitchedOffSilencesOnlyTheClick) {
    writeSettings("[SONIDOS]\nClic=0\n");
    Parametros::CargarParametrosIni();
    playAll();
    // Five routines run and one is silent, which leaves four entries; the next check makes sure
    // the missing one is the click.
    EXPECT_EQ(sounds.played.size(), 4);
    EXPECT_FALSE(sounds.played.contains(path(QStringLiteral("Sonidos/Clic.wav"))));
}

TEST_F(SoundSettings, WithoutTheSoundsSectionEverySoundPlays) {
    // The file exists and has another section, so it is the missing SONIDOS section alone that
    // leaves the switches on.
    writeSettings("[ACCESO]\nEspera=3\n");
    Parametros::CargarParametrosIni();
    playAll();
    EXPECT_EQ(sounds.played.size(), 5);
}

} // namespace
