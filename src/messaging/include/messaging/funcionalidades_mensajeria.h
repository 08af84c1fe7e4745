#pragma once

namespace dovra::Mensajeria {

// Registers the messaging functionalities with the dispatcher, the message poll with the main window's
// Timer3, and the alert kinds "M" (a new message) and "P" (a planned pick-up).
void registrarMensajeria();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (the predefined messages; messages and folders refer to their users); registrarMensajeria() calls it, and
// so may a test.
void declararReferenciasMensajeria();

} // namespace dovra::Mensajeria
