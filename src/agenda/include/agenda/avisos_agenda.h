#pragma once

namespace dovra {
struct Session;
}

namespace dovra::Mensajeria {
class Avisos;
struct Aviso;
} // namespace dovra::Mensajeria

namespace dovra::Agenda {

// An annotation of the user's that is due ("A") or whose advance alert has come ("V"): its category's
// picture, its day and time, its text and voice note; the detail opens it in an editor, writable as the
// grant of the day view allows. Nothing shows for another user's annotation or one that is gone.
void RellenarAvisoAnotacion(Mensajeria::Avisos& ventana, Session& session, const Mensajeria::Aviso& aviso);

} // namespace dovra::Agenda
