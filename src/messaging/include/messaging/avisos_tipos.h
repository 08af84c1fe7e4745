#pragma once

namespace dovra {
struct Session;
}

namespace dovra::Mensajeria {

class Avisos;
struct Aviso;

// A new message: its sender, text and voice note; the detail opens the message, the reply answers its
// sender. Nothing shows for a message the user did not receive.
void RellenarAvisoMensaje(Avisos& ventana, Session& session, const Aviso& aviso);
// A planned pick-up of the user's: its date, customer and description; no action beyond closing.
void RellenarAvisoRecogida(Avisos& ventana, Session& session, const Aviso& aviso);

} // namespace dovra::Mensajeria
