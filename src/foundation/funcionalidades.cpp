/*
 * Keeps program-wide tables of actions by code and poll handlers by kind, plus the shared timers
 * and current module, in function-local statics, so registration can run during static
 * initialisation.
 */
#include <foundation/funcionalidades.h>

#include <QHash>
#include <array>

namespace dovra {
namespace {
QHash<QString, FunctionalityAction>& registry() {
    static QHash<QString, FunctionalityAction> actions;
    return actions;
}
} // namespace

void registrarFuncionalidad(const QString& code, FunctionalityAction action) {
    registry().insert(code, std::move(action));
}

// Null for an unknown code; the pointer holds only until the table next changes.
const FunctionalityAction* funcionalidadRegistrada(const QString& code) {
    const auto found = registry().constFind(code);
    return found == registry().constEnd() ? nullptr : &found.value();
}

namespace {
std::array<PollHandler, 3>& polls() {
    static std::array<PollHandler, 3> handlers;
    return handlers;
}
} // namespace

void registrarSondeo(Sondeo sondeo, PollHandler handler) {
    polls()[static_cast<std::size_t>(sondeo)] = std::move(handler);
}

const PollHandler* sondeoRegistrado(Sondeo sondeo) {
    const PollHandler& handler = polls()[static_cast<std::size_t>(sondeo)];
    // A slot nobody registered holds an empty handler, which tests false and gives null.
    return handler ? &handler : nullptr;
}

MainWindowTimers& mainWindowTimers() {
    static MainWindowTimers timers;
    return timers;
}

int& moduloActual() {
    static int module = 0;
    return module;
}

} // namespace dovra
