#include <foundation/funcionalidades.h>

#include <QHash>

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

const FunctionalityAction* funcionalidadRegistrada(const QString& code) {
    const auto found = registry().constFind(code);
    return found == registry().constEnd() ? nullptr : &found.value();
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
