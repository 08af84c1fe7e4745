/*
 * Plays the program's sound effects, each event behind its own switch. The Sonido functions pass
 * their switch and file name to playIf, which hands the full path to ReproducirSonido and so to
 * the player in use: the replacement if one is set, else an own player built at first use.
 */
#include <foundation/sonidos.h>

#include <foundation/program.h>
#include <sound/effect_player.h>
#include <sound/sound_module.h>

#include <QApplication>
#include <memory>

namespace dovra::Sonidos {

namespace {

std::unique_ptr<sound::EffectPlayer> ownPlayer;
sound::Player* replacement = nullptr;

sound::Player& player() {
    if (replacement) {
        return *replacement;
    }
    if (!ownPlayer) {
        ownPlayer = std::make_unique<sound::EffectPlayer>(&QApplication::beep);
        // The sound effects must go before the application object that they play through.
        qAddPostRoutine([] { ownPlayer.reset(); });
    }
    return *ownPlayer;
}

void playIf(bool on, const QString& fileName) {
    if (on) {
        ReproducirSonido(program::dataFile(QStringLiteral("Sonidos/") + fileName));
    }
}

} // namespace

// Plays regardless of the switches, which playIf checks beforehand.
void ReproducirSonido(const QString& path) {
    player().play(path);
}

void SonidoNuevoMensaje() {
    playIf(booSonidoMensaje, QStringLiteral("NuevoMensaje.wav"));
}

void SonidoClic() {
    playIf(booSonidoClic, QStringLiteral("Clic.wav"));
}

void SonidoError() {
    playIf(booSonidoError, QStringLiteral("Error.wav"));
}

void SonidoNuevaAnotacion() {
    playIf(booSonidoAgenda, QStringLiteral("NuevaAnotación.wav"));
}

void SonidoIniciarSesion() {
    playIf(booSonidoIniciar, QStringLiteral("IniciarSesión.wav"));
}

// Skips the load when playIf could not reach the own player: all switches off, or a replacement
// set.
void prepare() {
    const bool anyOn =
        booSonidoMensaje || booSonidoClic || booSonidoError || booSonidoAgenda || booSonidoIniciar;
    if (anyOn && !replacement) {
        sound::prepareModule();
    }
}

// The pointer is not owned, so the player must outlive its use here; null brings back the own
// player.
void setPlayer(sound::Player* player) {
    replacement = player;
}

void reset() {
    booSonidoMensaje = false;
    booSonidoClic = false;
    booSonidoError = false;
    booSonidoAgenda = false;
    booSonidoIniciar = false;
}

} // namespace dovra::Sonidos
