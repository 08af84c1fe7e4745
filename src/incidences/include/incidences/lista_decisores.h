#pragma once

#include <QStringList>

class QWidget;

namespace dovra {

struct Session;
class RegisterList;

// The deciders of one incidence as an editing window lists them: a row per decider, his code as the
// row's code, his name shown (the code when he has none) and the picture "D".
namespace ListaDecisores {

void Mostrar(RegisterList& lista, const QStringList& codigos, const QStringList& nombres);
QStringList Codigos(const RegisterList& lista);

// Shows DecisoresSel over owner and adds the chosen deciders the list lacks; answers whether the user
// accepted (the window then counts as changed, even when every one was listed already). A chosen code no
// employee has any longer stops the additions with its message.
bool Anadir(Session& session, QWidget* owner, RegisterList& lista);

// Removes the selected rows and selects the row now at the last removed place (the last row past the
// end); answers whether any row went.
bool Quitar(RegisterList& lista);

} // namespace ListaDecisores
} // namespace dovra
