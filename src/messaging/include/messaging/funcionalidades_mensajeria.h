#pragma once

namespace dovra::Mensajeria {

// Registers the messaging functionalities with the dispatcher, the message poll with the main window's
// Timer3, and the alert kinds "M" (a new message) and "P" (a planned pick-up).
void registrarMensajeria();

} // namespace dovra::Mensajeria
