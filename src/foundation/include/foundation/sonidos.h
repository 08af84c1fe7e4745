#pragma once

#include <sound/player.h>

#include <QString>

// The event sounds: short wave files in the folder Sonidos of the program's data (program::dataFile), each
// switched on or off by the settings. Playing never waits and never reports anything.
namespace dovra::Sonidos {

inline bool booSonidoMensaje = false;
inline bool booSonidoClic = false;
inline bool booSonidoError = false;
inline bool booSonidoAgenda = false;
inline bool booSonidoIniciar = false;

// Plays the wave file at path; a file that cannot be played gives the desktop's default sound.
void ReproducirSonido(const QString& path);

void SonidoNuevoMensaje();
void SonidoClic();
void SonidoError();
void SonidoNuevaAnotacion();
void SonidoIniciarSesion();

// Loads what plays the sounds ahead of the first one, when any sound is switched on; it otherwise loads
// when the first sound plays. Run once the first window has painted.
void prepare();

// Every sound goes through this player; tests put a recorder in its place. nullptr restores the
// program's own player.
void setPlayer(sound::Player* player);

// Switches every sound off, as at program start.
void reset();

} // namespace dovra::Sonidos
